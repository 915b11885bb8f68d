/*
 * Builds the two ad-wait overlays in code, under one canvas parented to the manager. Build makes
 * the canvas, then each builder lays out a full-size root with a veil, adds the screen component,
 * and sets the references that component needs to its parts. Each root is switched off at the end,
 * so both overlays start hidden until the manager's Show activates one.
 */
#include "framework/ui/loading/LoadingScreenViews.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "framework/ui/loading/LoadingScreenManager.h"
#include "framework/ui/loading/UILoadingScreenBreakAds.h"
#include "framework/ui/loading/UILoadingScreenDefault.h"

namespace Quofen {
namespace {
using engine::Color;
using engine::ui::FontStyle;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

// The veil is created before any other child, so the content added to the returned root comes
// after it.
RectTransform* Overlay(const char* name, RectTransform* parent, float veilAlpha) {
    RectTransform* root = UiFactory::CreateFill(name, parent);
    // The veil takes every press, so nothing under the overlay reacts.
    UiFactory::CreateVeil(root, Color::Hex(0x000000, veilAlpha));
    return root;
}

// Draws a ring from two images of the same size and place: a faint full track and, created after
// it, the coloured arc. The arc is returned because its fillAmount sets how much of the ring
// shows; the track needs no further handling.
engine::ui::Image* Spinner(RectTransform* parent, float size, engine::Vector2 pos, Color color) {
    auto* track = UiFactory::CreateImage("Track", parent, UiArt::RING, Color::Hex(0xFFFFFF, 0.15f), {size, size});
    track->rectTransform()->Place({0.5f, 0.5f}, pos, {size, size});
    // Neither ring takes presses; they are left to the veil.
    track->raycastTarget = false;
    auto* arc = UiFactory::CreateImage("Arc", parent, UiArt::RING, color, {size, size});
    arc->rectTransform()->Place({0.5f, 0.5f}, pos, {size, size});
    arc->type = engine::ui::ImageType::Filled;
    arc->fillMethod = engine::ui::FillMethod::Radial360;
    arc->fillOrigin = 2;
    arc->raycastTarget = false;
    return arc;
}

UILoadingScreenDefault* BuildDefault(RectTransform* parent) {
    // A veil of 0.7 lets some of the covered screen through; the ad break's 0.92 hides nearly all
    // of it.
    RectTransform* root = Overlay("LoadingScreenDefault", parent, 0.7f);
    auto* screen = root->gameObject()->AddComponent<UILoadingScreenDefault>();
    // A card of its own keeps the wait legible over any screen.
    auto* card = UiFactory::CreateSliced("Card", root, UiArt::PANEL, Color::Hex(0x15172E, 0.94f), {440, 380});
    card->rectTransform()->Place({0.5f, 0.5f}, {0, -20}, {440, 380});
    card->raycastTarget = false;
    engine::ui::Image* arc = Spinner(root, 160, {0, 60}, UiStyle::PRIMARY);
    // Three tenths of the ring, an arc of 108 degrees.
    arc->fillAmount = 0.3f;
    screen->m_loadingCircle = arc;
    auto* text = UiFactory::CreateText("TextLoading", root, UILoadingScreenDefault::TEXT_LOADING,
                                       UiStyle::BUTTON_TEXT, UiStyle::TEXT_ON_DARK, FontStyle::Bold,
                                       TextAnchor::MiddleLeft, {300, 80});
    // Left-aligned from a fixed start, so the dots grow without moving the word.
    text->rectTransform()->Place({0.5f, 0.5f}, {-82, -110}, {300, 80});
    // With the pivot on the left edge, x is where the text begins, so the position is set again
    // after the change. The box runs from -82 to 218, just inside the card's right edge at 220.
    text->rectTransform()->pivot = {0, 0.5f};
    text->rectTransform()->SetAnchoredPosition({-82, -110});
    screen->m_txtLoading = text;
    // Hidden once all references are set.
    root->gameObject()->SetActive(false);
    return screen;
}

UILoadingScreenBreakAds* BuildBreakAds(RectTransform* parent) {
    RectTransform* root = Overlay("LoadingScreenBreakAds", parent, 0.92f);
    auto* screen = root->gameObject()->AddComponent<UILoadingScreenBreakAds>();
    auto* badge = UiFactory::CreateImage("Badge", root, UiArt::CIRCLE, UiStyle::SECONDARY, {200, 200});
    badge->rectTransform()->Place({0.5f, 0.5f}, {0, 220}, {200, 200});
    // The badge and its icon are decoration and leave presses to the veil.
    badge->raycastTarget = false;
    UiFactory::CreateIcon("Icon", badge->rectTransform(), engine::ui::IconGlyph::Video, 110, UiStyle::TEXT_ON_DARK)
        ->raycastTarget = false;
    auto* text = UiFactory::CreateText("TextAdsBreak", root, UILoadingScreenBreakAds::DES_AD_BREAK,
                                       UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_DARK, FontStyle::Bold,
                                       TextAnchor::MiddleCenter, {900, 100});
    text->rectTransform()->Place({0.5f, 0.5f}, {0, 40}, {900, 100});
    screen->m_txtAdsBreak = text;

    // Ring and number share a parent, so the screen can show or hide the countdown through one
    // object.
    RectTransform* group = UiFactory::CreateRect("GroupCountdownClose", root);
    group->Place({0.5f, 0.5f}, {0, -160}, {180, 180});
    engine::ui::Image* arc = Spinner(group, 180, {0, 0}, UiStyle::GOLD);
    // Starts as a full ring, unlike the default overlay's partial arc.
    arc->fillAmount = 1;
    screen->m_imgLoadingPercent = arc;
    auto* count = UiFactory::CreateText("TextCountdownClose", group, "5", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_DARK,
                                        FontStyle::Bold, TextAnchor::MiddleCenter, {180, 180});
    // Fills the 180 by 180 group, which the ring fills too, so the centred number sits in the
    // middle of the ring.
    count->rectTransform()->Stretch();
    screen->m_txtCountdownClose = count;
    screen->m_groupCountdownClose = group->gameObject();
    // Hidden apart from the root, so activating the overlay does not by itself bring up the
    // countdown.
    group->gameObject()->SetActive(false);
    root->gameObject()->SetActive(false);
    return screen;
}

}  // namespace

void LoadingScreenViews::Build(LoadingScreenManager* manager) {
    // The shared art registers when a canvas wakes; screens built before that need it now.
    UiArt::EnsureRegistered();
    // Created with a RectTransform from the start, which transformAs below relies on.
    auto* canvasGo = engine::GameObject::CreateWith<RectTransform>("LoadingScreenCanvas", manager->transform());
    auto* canvas = canvasGo->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = OVERLAY_CANVAS_ORDER;
    canvas->overrideSorting = true;
    canvasGo->AddComponent<engine::ui::CanvasScaler>();
    auto* root = canvasGo->transformAs<RectTransform>();
    // These are the two references InitSingleton checks; anything they held before is replaced.
    manager->m_loadingScreen = BuildDefault(root);
    manager->m_breakAdsScreen = BuildBreakAds(root);
}

}  // namespace Quofen
