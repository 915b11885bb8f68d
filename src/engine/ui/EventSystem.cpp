/*
 * Turns touches into pointer events for UI objects. Once per frame, after input, Process matches
 * touches to the stored PointerEventData by finger id and passes each to PressBegan, PressMoved or
 * PressEnded. Those find the object under the finger with RaycastAll and look up its handlers with
 * On and Up. The stored data carries the pressed and dragged objects from one frame to the next,
 * so a press keeps its target when the finger moves away.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {
namespace {
// The hook that drives an App's event system owns it, so it goes with its App.
std::weak_ptr<EventSystem> g_current;

// Handler of type T on go itself.
template <class T>
T* On(GameObject* go) {
    // Takes the first matching component that is neither being destroyed nor, if it is a
    // Behaviour, inactive or disabled.
    if (!go) return nullptr;
    for (auto& c : go->components()) {
        if (c->IsDestroyRequested()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
            return t;
        }
    }
    return nullptr;
}

// The object from go upwards that carries a T handler.
template <class T>
GameObject* Up(GameObject* go) {
    // Lets a press on a child, such as a label, reach the control that holds it.
    for (GameObject* g = go; g; g = g->parentObject())
        if (On<T>(g)) return g;
    return nullptr;
}

// Collect starts afresh at a canvas that overrides sorting, so masks and groups above that canvas
// have to be checked here.
bool AncestorsAllow(GameObject* go, Vector2 screen) {
    for (GameObject* g = go->parentObject(); g; g = g->parentObject())
        for (RectMask* m : g->GetComponents<RectMask>())
            if (m->enabled() && !m->Contains(screen)) return false;
    return !go->parentObject() || CanvasGroup::AllowsRaycasts(go->parentObject());
}

// Walks the tree in the order DrawNode draws it, so later entries in out lie on top. Objects faded
// to nothing are not skipped, since alpha is not looked at.
void Collect(GameObject* go, Vector2 screen, bool blocked, bool isRoot, int order, std::vector<RaycastResult>& out) {
    if (!go->activeInHierarchy()) return;
    if (!isRoot)
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->drawsItself()) return;
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Blocking is inherited by children until a group with ignoreParentGroups replaces it with
        // its own setting.
        blocked = g->ignoreParentGroups ? !g->blocksRaycasts : (blocked || !g->blocksRaycasts);
    }
    if (!blocked)
        for (auto& c : go->components()) {
            auto* gr = dynamic_cast<Graphic*>(c.get());
            if (gr && gr->enabled() && gr->raycastTarget && !gr->IsDestroyRequested() && gr->Raycast(screen))
                out.push_back({gr, go, order});
        }
    // As in drawing, a mask limits the children only; the object's own graphics were tested above.
    for (RectMask* m : go->GetComponents<RectMask>())
        if (m->enabled() && !m->Contains(screen)) return;
    for (size_t i = 0; i < go->children().size(); ++i)
        Collect(go->children()[i].get(), screen, blocked, false, order, out);
}
}  // namespace

void EventSystem::EnsureRunning() {
    if (!g_current.expired()) return;
    App* app = App::TryCurrent();
    if (!app) return;
    auto es = std::make_shared<EventSystem>();
    g_current = es;
    // The hook's copy of es is what keeps the event system alive, as g_current is weak.
    app->AddFrameHook(FramePhase::AfterInput, [es] { es->Process(); });
}

EventSystem* EventSystem::current() {
    EnsureRunning();
    // Null when no App is running, because EnsureRunning then creates nothing.
    return g_current.lock().get();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<RaycastResult> all;
    auto canvases = Canvas::DrawOrder();
    // Canvases come bottom first and so do the hits within each, so both are reversed to put the
    // topmost hit at the front.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        if (!c->isRootCanvas() && !AncestorsAllow(c->gameObject(), screen)) continue;
        std::vector<RaycastResult> hits;
        Collect(c->gameObject(), screen, false, true, c->sortingOrder, hits);
        all.insert(all.end(), hits.rbegin(), hits.rend());
    }
    return all;
}

GameObject* EventSystem::RaycastTopmost(Vector2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // A negative id asks about any pointer.
    for (auto& [id, e] : m_pointers)
        if ((pointerId < 0 || id == pointerId) && e.pointerEnter) return true;
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = m_selected.Get();
    if (old == go) return;
    // Stored before the callbacks, so a handler that reads the selection sees the new object. The
    // old object is told before the new one.
    m_selected = go;
    if (old)
        if (auto* h = On<IDeselectHandler>(old)) h->OnDeselect();
    if (go)
        if (auto* h = On<ISelectHandler>(go)) h->OnSelect();
}

void EventSystem::Process() {
    if (!enabled) return;
    const auto& touches = Input::touches();
    if (touches.empty() && m_pointers.empty()) return;
    // Raycasts need current rectangles, and the regular layout hook runs only later, before
    // rendering.
    Canvas::ForceUpdateCanvases();
    for (const Touch& t : touches) {
        auto it = m_pointers.find(t.fingerId);
        // A finger with no stored entry counts as a new press even if its Began was not seen; a
        // Began for a known finger replaces the old entry.
        if (t.phase == TouchPhase::Began || it == m_pointers.end()) {
            PointerEventData fresh;
            fresh.pointerId = t.fingerId;
            fresh.position = fresh.pressPosition = t.position;
            it = m_pointers.insert_or_assign(t.fingerId, fresh).first;
            PressBegan(it->second);
            // A touch first seen as already ended goes on to PressEnded, so a very quick tap still
            // gets its press and release in one frame.
            if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
        }
        PointerEventData& e = it->second;
        e.delta = t.position - e.position;
        e.position = t.position;
        if (t.phase == TouchPhase::Moved) {
            PressMoved(e);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            PressEnded(e);
            // Destroys the data e refers to, so nothing may use e after this.
            m_pointers.erase(it);
        }
    }
    // Pointers whose touch vanished without an end (input reset) are dropped.
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        bool live = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->first; });
        it = live ? std::next(it) : m_pointers.erase(it);
    }
}

void EventSystem::PressBegan(PointerEventData& e) {
    e.eligibleForClick = true;
    e.delta = {};
    GameObject* hit = RaycastTopmost(e.position);
    e.pointerEnter = hit;
    e.rawPointerPress = hit;
    GameObject* selectable = Up<ISelectHandler>(hit);
    // Pressing anywhere outside the selected control clears the selection. Selecting the pressed
    // control is left to its own handlers.
    if (selectable != m_selected.Get()) SetSelectedGameObject(nullptr);
    GameObject* press = Up<IPointerDownHandler>(hit);
    if (press) On<IPointerDownHandler>(press)->OnPointerDown(e);
    // An object that only handles clicks is remembered as well, since PressEnded clicks nothing
    // but pointerPress.
    if (!press) press = Up<IPointerClickHandler>(hit);
    e.pointerPress = press;
    GameObject* drag = Up<IDragHandler>(hit);
    e.pointerDrag = drag;
    if (drag)
        if (auto* h = On<IInitializePotentialDragHandler>(drag)) h->OnInitializePotentialDrag(e);
}

void EventSystem::PressMoved(PointerEventData& e) {
    GameObject* drag = e.pointerDrag.Get();
    if (!drag) return;
    if (!e.dragging) {
        // Measured from where the press began, not from the last frame: with a threshold of 10,
        // two moves of 6 the same way start the drag at 12.
        if (Vector2::Distance(e.position, e.pressPosition) < pixelDragThreshold) return;
        e.dragging = true;
        if (auto* h = On<IBeginDragHandler>(drag)) h->OnBeginDrag(e);
        // A drag taken by something else than the pressed control cancels the press.
        if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
            if (auto* h = On<IPointerUpHandler>(press)) h->OnPointerUp(e);
            // Forgotten after its pointer-up, so PressEnded does not send a second one.
            e.pointerPress.Reset();
        }
        // Applies even when the pressed object is the one dragged, so a drag never ends in a
        // click.
        e.eligibleForClick = false;
    }
    // Read again because OnBeginDrag receives e and may have changed or cleared the drag target.
    if (GameObject* d = e.pointerDrag.Get())
        if (auto* h = On<IDragHandler>(d)) h->OnDrag(e);
}

void EventSystem::PressEnded(PointerEventData& e) {
    GameObject* hit = RaycastTopmost(e.position);
    e.pointerEnter = hit;
    if (GameObject* press = e.pointerPress.Get()) {
        if (auto* h = On<IPointerUpHandler>(press)) h->OnPointerUp(e);
        // A click needs the release over the same click handler as the press. The last test
        // catches an OnPointerUp that cleared or replaced pointerPress.
        if (e.eligibleForClick && Up<IPointerClickHandler>(hit) == press && press == e.pointerPress.Get()) {
            e.clickCount++;
            if (auto* h = On<IPointerClickHandler>(press)) h->OnPointerClick(e);
        }
    }
    if (e.dragging)
        if (GameObject* d = e.pointerDrag.Get())
            if (auto* h = On<IEndDragHandler>(d)) h->OnEndDrag(e);
    e.pointerPress.Reset();
    e.pointerDrag.Reset();
    e.dragging = false;
}

}  // namespace engine::ui
