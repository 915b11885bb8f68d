/*
 * Builds the loading screen as a tree of UI objects under one canvas: backdrop and mark first,
 * then the progress and failure panels. The controller is added before the panels because their
 * button callbacks capture it, and it receives its references once the parts exist. The cancel
 * button and the failure panel start hidden, and the controller shows them when its state calls
 * for it. Positions are offsets from an anchor in the parent, where {0, 0} is the bottom left and
 * {1, 1} the top right.
 */
#include "framework/scenes/LoadingSceneView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "framework/scenes/LoadingSceneController.h"

namespace Quofen {
namespace {
using engine::Color;
using engine::Vector2;
using engine::ui::ButtonStyle;
using engine::ui::FontStyle;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

// A soft, tinted circle for the backdrop. It takes no raycasts, so it cannot catch touches meant
// for the controls.
void Glow(RectTransform* parent, Vector2 anchor, Vector2 pos, float size, Color color) {
    auto* glow = UiFactory::CreateImage("Glow", parent, UiArt::SOFT_CIRCLE, color, {size, size});
    glow->rectTransform()->Place(anchor, pos, {size, size});
    glow->raycastTarget = false;
}

void BuildMark(RectTransform* root) {
    // High on the screen, so the failure panel and any popup leave it in view.
    RectTransform* mark = UiFactory::CreateRect("Mark", root);
    // The box is 460 high around a point 600 above the centre, so it spans 370 to 830 above it.
    mark->Place({0.5f, 0.5f}, {0, 600}, {600, 460});
    auto* halo = UiFactory::CreateImage("Halo", mark, UiArt::RING, Color::Hex(0xFFFFFF, 0.18f), {300, 300});
    halo->rectTransform()->Place({0.5f, 1}, {0, 10}, {300, 300});
    halo->raycastTarget = false;
    auto* disc = UiFactory::CreateImage("Disc", mark, UiArt::CIRCLE, UiStyle::PRIMARY, {240, 240});
    // Disc and ring share one centre, 140 below the top of the mark: the ring runs from +10 to
    // -290 and the disc from -20 to -260. Changing one size means moving its offset too.
    disc->rectTransform()->Place({0.5f, 1}, {0, -20}, {240, 240});
    disc->raycastTarget = false;
    // A child of the disc, so the note follows when the disc is moved.
    auto* note = UiFactory::CreateIcon("Note", disc->rectTransform(), engine::ui::IconGlyph::Music, 128,
                                       UiStyle::TEXT_ON_DARK);
    note->raycastTarget = false;
    auto* name = UiFactory::CreateText("GameName", mark, "Tessiro", 88, UiStyle::TEXT_ON_DARK, FontStyle::Bold,
                                       TextAnchor::MiddleCenter, {600, 110});
    // The name fills 90 to 200 above the bottom of the mark, ending where the disc begins (460 -
    // 260 = 200). The tagline below it takes 20 to 80.
    name->rectTransform()->Place({0.5f, 0}, {0, 90}, {600, 110});
    auto* tagline = UiFactory::CreateText("Tagline", mark, "Tap to the beat", UiStyle::BODY,
                                          UiStyle::TEXT_ON_DARK_SECONDARY, FontStyle::Normal,
                                          TextAnchor::MiddleCenter, {600, 60});
    tagline->rectTransform()->Place({0.5f, 0}, {0, 20}, {600, 60});
}

}  // namespace

// Kept apart from the canvas so that the demo scenes can use the same camera with screens of their
// own.
void LoadingSceneView::BuildCamera() {
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = 9.6f;
    cam->backgroundColor = UiStyle::BACKGROUND_BOTTOM;
    camGo->transform()->localPosition = {0, 0, -10};
}

LoadingSceneController* LoadingSceneView::BuildView(engine::Transform* canvasRoot) {
    // The shared art registers when a canvas wakes; screens built before that need it now.
    UiArt::EnsureRegistered();
    // canvasRoot has to be a RectTransform: the cast gives null for a plain Transform, and
    // everything below hangs from root.
    auto* root = dynamic_cast<RectTransform*>(canvasRoot);
    auto* bg = UiFactory::CreateImage("Background", root, UiArt::GRADIENT_HOME, Color::white());
    bg->rectTransform()->Stretch();
    bg->raycastTarget = false;
    // The two glows sit in opposite corners, pink at the top left and teal at the bottom right.
    Glow(root, {0, 1}, {120, -260}, 720, Color::Hex(0xFF4F8B, 0.22f));
    Glow(root, {1, 0}, {-80, 420}, 820, Color::Hex(0x2EC4B6, 0.16f));
    BuildMark(root);

    // On the canvas object itself, so the controller stays active when either panel below is
    // switched off.
    auto* controller = canvasRoot->gameObject()->AddComponent<LoadingSceneController>();

    // Progress: caption, bar and percent low on the screen, clear of the safe area.
    RectTransform* loading = UiFactory::CreateRect("Loading", root);
    // Everything in this box disappears together when a load fails, since LoadingFailed switches
    // off the whole object, the cancel button included.
    loading->Place({0.5f, 0}, {0, 300}, {840, 360});
    auto* caption = UiFactory::CreateText("Caption", loading, "Loading song", UiStyle::BODY,
                                          UiStyle::TEXT_ON_DARK_SECONDARY, FontStyle::Normal, TextAnchor::MiddleLeft,
                                          {560, 64});
    caption->rectTransform()->Place({0, 1}, {40, -40}, {560, 64});
    auto* percent = UiFactory::CreateText("Percent", loading, "0%", UiStyle::BUTTON_TEXT, UiStyle::TEXT_ON_DARK,
                                          FontStyle::Bold, TextAnchor::MiddleRight, {240, 64});
    // Caption and percent are inset 40 from the left and right edges. Their boxes overlap by 40 in
    // the middle (560 to 600), but the texts are aligned to opposite sides.
    percent->rectTransform()->Place({1, 1}, {-40, -40}, {240, 64});
    engine::ui::ProgressBar bar = UiFactory::CreateProgressBar("Bar", loading, {760, 36}, UiStyle::PRIMARY,
                                                               Color::Hex(0xFFFFFF, 0.16f));
    // The width of 760 is the panel's 840 less 40 on each side, so the bar ends line up with the
    // caption and the percent. The text row ends 104 below the top, which leaves a gap of 32 above
    // the bar.
    bar.root->Place({0.5f, 1}, {0, -136}, {760, 36});
    engine::ui::Button* cancel = UiFactory::CreateButton("ButtonCancelDownload", loading, "Cancel",
                                                         ButtonStyle::Light, {320, UiStyle::BUTTON_SMALL});
    cancel->rectTransform()->Place({0.5f, 0}, {0, 24}, {320, UiStyle::BUTTON_SMALL});
    // The callback holds a bare pointer to the controller, which lives on the canvas object above
    // this button.
    cancel->onClick.AddListener(controller, [controller] { controller->OnButtonCancelDownload(); });
    // Update shows it once an action is running; a plain scene change never needs it.
    cancel->gameObject()->SetActive(false);

    // Failure: a dialog in the house look with reload and back.
    RectTransform* failed = UiFactory::CreateRect("LoadingFailed", root);
    // With its centre 180 below the middle and a height of 600, the dialog reaches from 120 above
    // the middle to 480 below, which stays 250 clear of the mark.
    failed->Place({0.5f, 0.5f}, {0, -180}, {UiStyle::POPUP_WIDTH, 600});
    // The zero size does not matter, because Stretch fits the panel to its parent.
    RectTransform* panel = UiFactory::CreatePanel("Panel", failed, {0, 0});
    panel->Stretch();
    // The text width that leaves one margin free on either side.
    const float inner = UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN;
    auto* title = UiFactory::CreateText("Title", panel, "Song Unavailable", UiStyle::POPUP_TITLE,
                                        UiStyle::TEXT_ON_PANEL, FontStyle::Bold, TextAnchor::MiddleCenter,
                                        {inner, 80});
    title->rectTransform()->Place({0.5f, 1}, {0, -56}, {inner, 80});
    auto* message = UiFactory::CreateText("Message", panel,
                                          "The song could not be loaded.\nCheck your connection and try again.",
                                          UiStyle::BODY, UiStyle::TEXT_ON_PANEL_SECONDARY, FontStyle::Normal,
                                          TextAnchor::MiddleCenter, {inner, 200});
    // The title ends 136 below the top edge, so the message starts 24 under it and ends at 360,
    // leaving the lower part to the buttons.
    message->rectTransform()->Place({0.5f, 1}, {0, -160}, {inner, 200});
    message->lineSpacing = 1.15f;
    engine::ui::Button* back =
        UiFactory::CreateButton("ButtonBack", panel, "Back", ButtonStyle::Light, {380, UiStyle::BUTTON_LARGE});
    // The two buttons share one row, each a margin away from its corner. POPUP_WIDTH must be at
    // least 760 plus two margins, or they overlap.
    back->rectTransform()->Place({0, 0}, {UiStyle::MARGIN, UiStyle::MARGIN}, {380, UiStyle::BUTTON_LARGE});
    back->onClick.AddListener(controller, [controller] { controller->OnButtonBack(); });
    engine::ui::Button* reload =
        UiFactory::CreateButton("ButtonReload", panel, "Reload", ButtonStyle::Primary, {380, UiStyle::BUTTON_LARGE});
    // Measured from the right edge, so the horizontal offset is negative.
    reload->rectTransform()->Place({1, 0}, {-UiStyle::MARGIN, UiStyle::MARGIN}, {380, UiStyle::BUTTON_LARGE});
    reload->onClick.AddListener(controller, [controller] { controller->OnButtonReload(); });
    failed->gameObject()->SetActive(false);

    controller->m_objLoading = loading->gameObject();
    // The fill, not the bar's root, because Update writes fillAmount to it.
    controller->m_imgLoadingPercent = bar.fill;
    controller->m_txtLoadingPercent = percent;
    controller->m_objLoadingFailed = failed->gameObject();
    // The controller skips empty references, so a part not handed over here would simply stay as
    // built.
    controller->m_objCancelDownload = cancel->gameObject();
    return controller;
}

// The scene argument is not needed: the objects are created without naming a scene.
void LoadingSceneView::BuildLoadingScene(engine::Scene&) {
    BuildCamera();
    engine::ui::Canvas* canvas = UiFactory::CreateCanvas("Canvas", 0, 0);
    BuildView(canvas->rectTransform());
}

}  // namespace Quofen
