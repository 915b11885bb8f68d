/*
 * Makes room for an ad by moving one edge of the board and sizing the matching ad strip.
 * ResizeBoard gathers the answers from UISeams and DoResizeBoard applies them; an ads status event
 * later undoes both edges once ads are removed. The listener lives from OnEnable to OnDisable.
 */
#include "framework/ui/layout/UIBannerAutoResize.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/EventDispatcher.h"
#include "framework/ui/UISeams.h"
#include "framework/ui/layout/UIExtensions.h"

namespace Quofen {

void UIBannerAutoResize::Start() {
    if (m_isAutoResize) ResizeBoard();
}

void UIBannerAutoResize::OnEnable() {
    EventDispatcher::Instance()->RegisterListener(QFEventID::AdsStatusChange, this,
                                                  &UIBannerAutoResize::OnAdsStatusChange);
}

void UIBannerAutoResize::OnDisable() {
    // The dispatcher may be gone by now, so it is looked up with a check.
    if (EventDispatcher* bus = EventDispatcher::TryGetInstance())
        bus->RemoveListener(QFEventID::AdsStatusChange, this, &UIBannerAutoResize::OnAdsStatusChange);
}

void UIBannerAutoResize::ResizeBoard() {
    DoResizeBoard(UISeams::GetIsRemoveAds(), UISeams::GetBannerPosition(), m_isMREC);
    // Runs even when DoResizeBoard returned early.
    SetupTopOptional();
}

void UIBannerAutoResize::DoResizeBoard(bool isRemoveAds, int bannerPosition, bool isMrec) {
    // Stored before the early returns, so a later ResizeBoard uses the same ad kind.
    m_isMREC = isMrec;
    if (bannerPosition == 0 || isRemoveAds) return;
    const engine::ui::Canvas* canvas = m_mainCanvas.Get();
    const float scale = UIExtensions::GetScaleFactor(canvas ? canvas->GetComponent<engine::ui::CanvasScaler>() : nullptr);
    // No usable screen (a minimised window): keep the board as it is.
    if (!(scale > 0) || !std::isfinite(scale)) return;
    // Screen pixels to canvas units: 150 pixels at scale 1.5 give 100.
    const float h = UISeams::GetAdHeightPixels(isMrec) / scale;
    if (!std::isfinite(h)) return;
    engine::ui::RectTransform* board = m_boardResizer.Get();
    if (bannerPosition == BANNER_TOP) {
        if (engine::ui::RectTransform* top = m_topAd.Get()) top->sizeDelta.y = h;
        // Negative, because the top edge moves down from its anchor; the bottom edge below moves
        // up by a positive h.
        if (board) board->SetOffsetMax({board->offsetMax().x, -h});
    } else {
        // Every position other than 0 and BANNER_TOP lands here as a bottom banner.
        if (engine::ui::RectTransform* bottom = m_bottomAd.Get()) bottom->sizeDelta.y = h;
        if (board) board->SetOffsetMin({board->offsetMin().x, h});
    }
}

void UIBannerAutoResize::SetupTopOptional() {
    if (UISeams::GetHasBanner()) return;
    if (engine::GameObject* top = m_topSafeArea.Get()) top->SetActive(false);
}

void UIBannerAutoResize::OnAdsStatusChange() {
    if (!UISeams::GetIsRemoveAds()) return;
    if (engine::ui::RectTransform* board = m_boardResizer.Get()) {
        // Both edges are reset, so the side the banner was on need not be known.
        board->SetOffsetMax({board->offsetMax().x, 0});
        board->SetOffsetMin({board->offsetMin().x, 0});
    }
    if (engine::ui::RectTransform* top = m_topAd.Get()) top->sizeDelta = {0, 0};
    if (engine::ui::RectTransform* bottom = m_bottomAd.Get()) bottom->sizeDelta = {0, 0};
}

}  // namespace Quofen
