/*
 * Keeps a list of enabled canvases, lays out the root ones and draws those that draw themselves. A
 * hook before rendering calls ForceUpdateCanvases, which sizes each root to the screen and runs
 * the layout controllers below it when their inputs changed. Drawing comes separately through an
 * overlay registered with RenderSystem, which calls Draw and walks the tree with DrawNode. Both
 * the list and the overlay are set up by Register and undone by Unregister, so the two have to
 * change together.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/art/UiArt.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
std::vector<Canvas*>& Registered() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t g_sequence = 0;
// The layout hook belongs to its App (the hook owns the token).
std::weak_ptr<char> g_layoutHook;

// Adds the hook once per App. The lambda owns the token, so when an App drops its hooks the weak
// pointer expires and the next canvas to wake installs a new one. Without an App nothing is added.
void EnsureLayoutHook() {
    if (!g_layoutHook.expired()) return;
    App* app = App::TryCurrent();
    if (!app) return;
    auto token = std::make_shared<char>(0);
    g_layoutHook = token;
    // Every frame, rendered or not, so positions read by game code and tests
    // follow the screen.
    app->AddFrameHook(FramePhase::BeforeRender, [token] { Canvas::ForceUpdateCanvases(); });
}

// No clip yet means unlimited, so the first mask's rectangle becomes the clip as it is.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    return a ? Rect::Intersection(*a, b) : b;
}

// Children go before their parent, so a controller can measure itself from sizes its children have
// already worked out. SetLayouts runs the other way, parent first.
void CalculateInputs(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    for (auto& child : go->children()) CalculateInputs(child.get());
    for (auto& c : go->components())
        if (auto* lc = dynamic_cast<ILayoutController*>(c.get()))
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); !b || b->enabled()) lc->CalculateLayoutInput();
}

// Writes the state that layout depends on into a flat list, which Layout compares with the
// previous one. Whatever a controller or element reads must be added here or through its own
// Add...Inputs method, or a change to it will not cause a new layout.
void AddInputs(GameObject* go, LayoutInputs& in) {
    in.Add(go);
    in.Add(static_cast<uint64_t>(go->activeInHierarchy()));
    // The flag is recorded before leaving, so switching an object on or off changes the list even
    // though the contents of an inactive subtree are left out.
    if (!go->activeInHierarchy()) return;
    if (auto* rt = go->transformAs<RectTransform>()) {
        in.Add(rt->anchorMin);
        in.Add(rt->anchorMax);
        in.Add(rt->pivot);
        in.Add(rt->sizeDelta);
        in.Add(Vector2{rt->localPosition.x, rt->localPosition.y});
        in.Add(Vector2{rt->localScale.x, rt->localScale.y});
        in.Add(rt->localRotation);
    }
    for (auto& c : go->components()) {
        auto* controller = dynamic_cast<ILayoutController*>(c.get());
        auto* element = dynamic_cast<ILayoutElement*>(c.get());
        if (!controller && !element) continue;
        in.Add(c.get());
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) in.Add(static_cast<uint64_t>(b->enabled()));
        if (controller) controller->AddControllerInputs(in);
        if (element) element->AddElementInputs(in);
    }
    in.Add(static_cast<uint64_t>(go->children().size()));
    for (auto& child : go->children()) AddInputs(child.get(), in);
}

void SetLayouts(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    if (auto* rt = go->transformAs<RectTransform>()) rt->SyncUp();
    // Controllers on one object run by LayoutOrder, 0 and then 1; one that returns another number
    // is never run here.
    for (int order = 0; order < 2; ++order)
        for (auto& c : go->components())
            if (auto* lc = dynamic_cast<ILayoutController*>(c.get()); lc && lc->LayoutOrder() == order)
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); !b || b->enabled()) lc->SetLayout();
    for (size_t i = 0; i < go->children().size(); ++i) SetLayouts(go->children()[i].get());
}
}  // namespace

RectTransform* Canvas::rectTransform() const { return gameObject()->transformAs<RectTransform>(); }

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject()->parentObject();
    // The search starts at the parent, so the canvas does not find itself.
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* top = this;
    // Goes on to the top instead of stopping at the nearest canvas, so with canvases nested three
    // deep the innermost gets the outermost.
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>()) top = c;
    return const_cast<Canvas*>(top);
}

int Canvas::effectiveSortingOrder() const {
    if (drawsItself()) return sortingOrder;
    return rootCanvas()->sortingOrder;
}

Camera* Canvas::projectionCamera() const {
    const Canvas* root = rootCanvas();
    // The root's mode and camera decide; the same fields on a nested canvas are not read.
    if (root->renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    return root->worldCamera ? root->worldCamera.Get() : Camera::main();
}

Vector2 DrawContext::WorldToScreen(Vector3 world) const {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    // Borrows a DrawContext so that points are projected exactly as they are when drawing.
    DrawContext projection;
    projection.camera = projectionCamera();
    return projection.WorldToScreen(world);
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    if (Camera* cam = projectionCamera()) {
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        // A screen point has no depth of its own, so the result is put on the root canvas's z.
        w.z = rootCanvas()->transform()->position().z;
        return w;
    }
    return {screen.x, screen.y, 0};
}

float Canvas::pixelsPerCanvasUnit() const { return rootCanvas()->scaleFactor; }

void Canvas::Layout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (isRootCanvas()) {
        // The scaler has to run first, because the size and scale below are computed from
        // scaleFactor.
        if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Handle();
        float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // A minimised window has no size: keep the last layout rather than
        // collapsing every rectangle to nothing.
        if (w > 0 && h > 0 && scaleFactor > 0 && std::isfinite(scaleFactor)) {
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
            // The size is divided by the scale and localScale multiplies it back: a 1080x1920
            // screen at scale 0.5 gives a 2160x3840 rectangle that still covers 1080x1920 pixels.
            rt->sizeDelta = {w / scaleFactor, h / scaleFactor};
            rt->localRotation = 0;
            Camera* cam = renderMode == RenderMode::ScreenSpaceCamera
                              ? (worldCamera ? worldCamera.Get() : Camera::main())
                              : nullptr;
            if (cam) {
                float unitsPerPixel = 1.0f / cam->pixelsPerUnit();
                Vector3 c = cam->transform()->position();
                // Centred on the camera in world units. With scaleFactor 2 and 100 pixels per
                // unit, localScale is 0.02.
                rt->localPosition = {c.x, c.y, 0};
                rt->localScale = {scaleFactor * unitsPerPixel, scaleFactor * unitsPerPixel, 1};
            } else {
                rt->localPosition = {w / 2, h / 2, 0};
                rt->localScale = {scaleFactor, scaleFactor, 1};
            }
        }
    }
    // Laid out again only when something it depends on changed since the
    // last pass, and that pass left everything as it found it (a layout
    // that settles over two passes gets both).
    LayoutInputs before;
    AddInputs(gameObject(), before);
    // Both tests are needed: equal inputs alone would skip the second pass of a layout whose first
    // pass changed its own inputs.
    if (m_layoutSettled && before.values == m_layoutInputs.values) return;
    CalculateInputs(gameObject());
    SetLayouts(gameObject());
    m_layoutInputs.values.clear();
    AddInputs(gameObject(), m_layoutInputs);
    // Compares the state after the pass with the state before it; a difference means the pass
    // moved something, so the next call runs again.
    m_layoutSettled = m_layoutInputs.values == before.values;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : DrawOrder())
        if (c->isRootCanvas()) c->Layout();
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registered())
        if (c && c->isActiveAndEnabled() && c->drawsItself()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Equal orders fall back to registration order, so the canvas enabled last is drawn on
        // top.
        return a->m_sequence < b->m_sequence;
    });
    return out;
}

void Canvas::Awake() {
    if (!rectTransform()) Log::Warning("Canvas '" + gameObject()->name + "' needs a RectTransform");
    EventSystem::EnsureRunning();
    UiArt::EnsureRegistered();
    EnsureLayoutHook();
}

void Canvas::OnEnable() {
    Register();
    // Sized at once, so a screen built in code reads real rectangles before
    // its first frame.
    if (isRootCanvas()) Layout();
}
void Canvas::OnDisable() { Unregister(); }
void Canvas::OnDestroy() { Unregister(); }

void Canvas::Register() {
    // Clears an earlier registration first, so the canvas is never listed twice when Draw
    // registers it again for a new sortingOrder.
    Unregister();
    m_sequence = ++g_sequence;
    Registered().push_back(this);
    m_registeredOrder = sortingOrder;
    m_overlayId = RenderSystem::AddOverlay(this, sortingOrder, [this](Renderer& r) { Draw(r); });
}

void Canvas::Unregister() {
    std::erase(Registered(), this);
    if (m_overlayId) RenderSystem::RemoveOverlay(m_overlayId);
    // Zero stands for no overlay, which lets OnDisable and OnDestroy both call this.
    m_overlayId = 0;
}

void Canvas::Draw(Renderer& r) {
    // Nested canvases register an overlay too, so one without overrideSorting returns here and is
    // drawn by the canvas above it.
    if (!isActiveAndEnabled() || !drawsItself()) return;
    if (sortingOrder != m_registeredOrder) {
        // Takes effect next frame: this frame's overlay list is already sorted.
        Register();
    }
    DrawContext ctx;
    ctx.renderer = &r;
    ctx.camera = projectionCamera();
    ctx.pixelsPerCanvasUnit = pixelsPerCanvasUnit();
    DrawNode(gameObject(), ctx, true);
    // Clears the last mask's clip so that it does not cut whatever is drawn next.
    r.SetClip(std::nullopt);
}

// ctx is passed by value: alpha and clip changes reach the children but not the siblings. isRoot
// keeps the starting canvas from being taken for a nested one that draws itself.
void Canvas::DrawNode(GameObject* go, DrawContext ctx, bool isRoot) {
    if (!go->activeInHierarchy()) return;
    if (!isRoot)
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->drawsItself()) return;
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Group alphas multiply, so 0.5 inside 0.5 gives 0.25; with ignoreParentGroups the inner
        // group stays at 0.5.
        ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
    }
    if (ctx.alpha <= 0.001f) return;
    if (ctx.clip && (ctx.clip->width <= 0 || ctx.clip->height <= 0)) return;
    for (auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled() || g->IsDestroyRequested()) continue;
        if (ctx.renderer->clip() != ctx.clip) ctx.renderer->SetClip(ctx.clip);
        g->Draw(ctx);
    }
    // Masks are applied after the object's own graphics, so a mask clips its children and not the
    // graphic beside it.
    for (RectMask* m : go->GetComponents<RectMask>())
        if (m->enabled()) ctx.clip = Intersect(ctx.clip, m->ScreenRect());
    for (size_t i = 0; i < go->children().size(); ++i) DrawNode(go->children()[i].get(), ctx, false);
}

}  // namespace engine::ui
