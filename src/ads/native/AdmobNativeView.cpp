/*
 * Builds the objects of both native ad kinds in code and connects them to their controllers.
 * Install is the entry point and can be called repeatedly, since each half is built only when its
 * controller does not exist yet. Both halves share the canvas helper and the close corner, survive
 * scene changes and start with their canvas hidden. The controllers show that canvas when an ad is
 * to be displayed, and their close buttons lead back into them.
 */
#include "ads/native/AdmobNativeView.h"

#include "ads/native/AdmobNativeAdsController.h"
#include "ads/native/AdmobNativeGameObject.h"
#include "ads/native/AdmobNativeOverlayController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/art/UiArt.h"

namespace Quofen::Ads {

using namespace engine::ui;
using engine::Transform;

namespace {

// Hanging the canvas under the controller's object lets it share that object's life across scene
// loads.
Canvas* ChildCanvas(const char* name, engine::GameObject* owner) {
    Canvas* canvas = UiFactory::CreateCanvas(name, AdmobNativeView::CANVAS_ORDER, 0.5f);
    canvas->transform()->SetParent(owner->transform(), false);
    return canvas;
}

// The countdown number and, in its place once it ran out, the close button.
void BuildCloseCorner(Transform* parent, Text*& countdown, Button*& close) {
    // Both widgets take the same 120 by 120 spot in the top right corner, so one has to be hidden
    // while the other shows.
    countdown = UiFactory::CreateText("Countdown", parent, "3", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_DARK,
                                      FontStyle::Bold, TextAnchor::MiddleCenter, {120, 120});
    countdown->rectTransform()->Place({1, 1}, {-UiStyle::MARGIN, -UiStyle::SAFE_TOP}, {120, 120});
    close = UiFactory::CreateIconButton("Close", parent, IconGlyph::Close, UiStyle::BUTTON_LARGE, UiStyle::PANEL,
                                        UiStyle::TEXT_ON_PANEL);
    close->rectTransform()->Place({1, 1}, {-UiStyle::MARGIN, -UiStyle::SAFE_TOP}, {120, 120});
    // Hidden from the start; the countdown code receives this object and reveals it at the end.
    close->gameObject()->SetActive(false);
}

void BuildNativePanel(AdmobNativeAdsController* controller) {
    Canvas* canvas = ChildCanvas("NativeAdsCanvas", controller->gameObject());
    Transform* root = canvas->transform();
    // The veil is a sibling of the ad panel, not its parent, so the controller can switch it off
    // and leave the panel visible.
    Image* black = UiFactory::CreateVeil(root, engine::Color::Hex(0x000000, 0.92f));

    // The panel is laid out with margins of 40: the 840 wide image leaves 40 on each side of 920.
    // Downwards, the image ends at 40 + 440 = 480, the icon row runs from 520 to 648 and the body
    // from 690 to 930. The call-to-action is placed from the bottom edge instead.
    RectTransform* panel = UiFactory::CreatePanel("NativeAd", root, {920, 1240});
    panel->Place({0.5f, 0.5f}, {0, 0}, {920, 1240});
    Image* image = UiFactory::CreateImage("MainImage", panel, UiArt::WHITE, UiStyle::SECONDARY, {840, 440});
    image->rectTransform()->Place({0.5f, 1}, {0, -40}, {840, 440});
    // At 48 from the panel's edges, this mark lies 8 inside the image's top right corner; the
    // badge below mirrors it on the left.
    Image* choices = UiFactory::CreateImage("AdChoices", panel, UiArt::WHITE, UiStyle::SILVER, {40, 40});
    choices->rectTransform()->Place({1, 1}, {-48, -48}, {40, 40});
    Image* icon = UiFactory::CreateImage("Icon", panel, UiArt::WHITE, UiStyle::GOLD, {128, 128});
    icon->rectTransform()->Place({0, 1}, {40, -520}, {128, 128});
    Text* headline = UiFactory::CreateText("Headline", panel, "", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL,
                                           FontStyle::Bold, TextAnchor::MiddleLeft, {680, 128});
    // Starts 32 after the icon's right edge at 168 and ends at 880, level with the image.
    headline->rectTransform()->Place({0, 1}, {200, -520}, {680, 128});
    Text* body = UiFactory::CreateText("Body", panel, "", UiStyle::BODY, UiStyle::TEXT_ON_PANEL_SECONDARY,
                                       FontStyle::Normal, TextAnchor::UpperLeft, {840, 240});
    body->rectTransform()->Place({0.5f, 1}, {0, -690}, {840, 240});
    Image* cta = UiFactory::CreateSliced("CallToAction", panel, UiArt::PILL, UiStyle::PRIMARY, {480, 120});
    cta->rectTransform()->Place({0.5f, 0}, {0, 64}, {480, 120});
    Text* ctaText = UiFactory::CreateText("Label", cta->rectTransform(), "", UiStyle::BUTTON_TEXT,
                                          UiStyle::TEXT_ON_DARK, FontStyle::Bold, TextAnchor::MiddleCenter, {480, 120});
    Image* badge = UiFactory::CreateSliced("AdBadge", panel, UiArt::PILL, UiStyle::GOLD, {96, 56});
    badge->rectTransform()->Place({0, 1}, {48, -48}, {96, 56});
    UiFactory::CreateText("Label", badge->rectTransform(), "Ad", UiStyle::SMALL, UiStyle::TEXT_ON_PANEL,
                          FontStyle::Bold, TextAnchor::MiddleCenter, {96, 56});

    Text* countdown = nullptr;
    Button* close = nullptr;
    BuildCloseCorner(root, countdown, close);

    // The component sits on the canvas object itself, so its Update, and with it the countdown,
    // runs only while the canvas is active.
    auto* native = canvas->gameObject()->AddComponent<AdmobNativeGameObject>();
    native->m_btnClose = close->gameObject();
    native->m_txtCountdown = countdown;
    native->m_objCountdown = countdown->gameObject();
    native->m_mainText = image;
    native->m_adIcon = icon;
    native->m_adChoices = choices;
    native->m_adHeadline = headline;
    native->m_txtDescription = body;
    native->m_adCallToAction = ctaText;
    engine::Ref<AdmobNativeGameObject> self(native);
    // The listener checks its reference at each press instead of relying on a captured raw
    // pointer.
    close->onClick.AddListener(native, [self] {
        if (self) self->OnButtonClose();
    });

    controller->m_uiCanvas = canvas->gameObject();
    controller->m_imgBackgroundBlack = black->gameObject();
    // Show does nothing until this reference is set.
    controller->m_nativeObject = native;
    canvas->gameObject()->SetActive(false);
}

// This object stays active while it is built, unlike the native one, because the overlay
// controller reads its unit id only when the ads SDK reports ready.
void BuildOverlay() {
    if (AdmobNativeOverlayController::TryGetInstance()) return;
    engine::GameObject* go = engine::GameObject::Create(AdmobNativeOverlayController::TYPE_NAME);
    engine::Object::DontDestroyOnLoad(go);
    auto* overlay = go->AddComponent<AdmobNativeOverlayController>();
    overlay->m_androidID = AdmobNativeView::OVERLAY_UNIT_ANDROID;
    overlay->m_iosID = AdmobNativeView::OVERLAY_UNIT_IOS;
    Canvas* canvas = ChildCanvas("NativeOverlayCanvas", go);
    Text* countdown = nullptr;
    Button* close = nullptr;
    BuildCloseCorner(canvas->transform(), countdown, close);
    engine::Ref<AdmobNativeOverlayController> self(overlay);
    close->onClick.AddListener(overlay, [self] {
        if (self) self->HandleCloseAd();
    });
    // The controller reaches its widgets through these references alone; RenderAd passes the last
    // three to the countdown.
    overlay->m_uiCanvas = canvas->gameObject();
    overlay->m_btnClose = close->gameObject();
    overlay->m_txtCountdown = countdown;
    overlay->m_objCountdown = countdown->gameObject();
    canvas->gameObject()->SetActive(false);
}

}  // namespace

AdmobNativeAdsController* AdmobNativeView::Install() {
    // Comes before the early return below, so the overlay is also ensured when the native
    // controller already exists.
    BuildOverlay();
    if (AdmobNativeAdsController* live = AdmobNativeAdsController::TryGetInstance()) return live;
    engine::GameObject* go = engine::GameObject::Create(AdmobNativeAdsController::TYPE_NAME);
    engine::Object::DontDestroyOnLoad(go);
    // Unit ids first: enabling the controller takes the Android one.
    go->SetActive(false);
    auto* controller = go->AddComponent<AdmobNativeAdsController>();
    controller->m_adIDAndroid = NATIVE_UNIT_ANDROID;
    controller->m_adIDIOS = NATIVE_UNIT_IOS;
    // The panel is connected while the object is still inactive, so the controller is complete by
    // the time OnEnable runs.
    BuildNativePanel(controller);
    // Triggers OnEnable, which copies the unit id and registers for the ready event.
    go->SetActive(true);
    return controller;
}

}  // namespace Quofen::Ads
