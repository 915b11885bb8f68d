/*
 * Counts ad views towards a free song and shows the count as ticks, a bar and a Claim button.
 * SetUp does the real work: it reads the stored count, advances it, unlocks the song when the
 * round is full, saves the new count and draws the progress. Claim therefore only closes the
 * popup, as the unlock has been handled before the button appears. BuildFreeSong creates the
 * widgets and fills the fields that Start, SetUp and ShowProgress read, and RegisterTemplate files
 * it under the popup's path.
 */
#include "gameplay/result/UIPopUpFreeSong.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/result/ZD_ResultController.h"
#include "gameplay/songlist/SongArt.h"
#include "gameplay/songlist/SongListViews.h"
#include "gameplay/songlist/ZD_UISongListItem.h"
#include "gameplay/ui/GameplayUi.h"

namespace Quofen::Tessiro::UI {

// Turns the stored count into the one to show and the one to save. With three views per song, a
// stored 0 shows and saves 1, a stored 1 shows and saves 2, and a stored 2 shows 3, unlocks and
// saves 0 for the next round.
UIPopUpFreeSong::Progress UIPopUpFreeSong::Advance(int storedCount) {
    // A value outside the range 0 to VIEWS_PER_SONG - 1 restarts the round, which keeps the shown
    // count between 1 and VIEWS_PER_SONG.
    if (storedCount < 0 || storedCount >= VIEWS_PER_SONG) storedCount = 0;
    Progress progress;
    progress.shown = storedCount + 1;
    progress.unlocks = progress.shown >= VIEWS_PER_SONG;
    progress.stored = progress.unlocks ? 0 : progress.shown;
    return progress;
}

// Returns a fraction for the bar's fill. One view gives 0, two give 0.5 and three give 1, so the
// bar ends at the tick reached last.
float UIPopUpFreeSong::PercentFor(int timeWatchAd) { return static_cast<float>(timeWatchAd - 1) * 0.5f; }

// Close and Claim share one handler, and a button the template did not set is skipped.
void UIPopUpFreeSong::Start() {
    UIPopUp::Start();
    for (engine::ui::Button* button : {m_btnClose.Get(), m_btnClaim.Get()})
        if (button) button->onClick.AddListener(this, [this] { OnButtonClosePopUp(); });
}

// Every call counts as one more view, so it should run once per opening. Calling it again just to
// redraw would advance the saved count and could unlock another song; redrawing is ShowProgress's
// part.
void UIPopUpFreeSong::SetUp(ZD_ResultController* resultController, const SongDataModel& songData) {
    m_resultController = resultController;
    const Progress progress = Advance(engine::Prefs::GetInt(QFPlayerPrefsDefine::COUNT_VIEW_INTERSTITIAL, 0));
    m_timeWatchAd = progress.shown;
    if (progress.unlocks) {
        // The unlock comes before the list update and before the popup's own row is set up, so
        // both can already find the song owned.
        if (ProfileManager* profile = ProfileManager::TryGetInstance()) profile->UnlockSongPremium(songData);
        if (resultController) resultController->UpdateListSong(songData);
    }
    // Saves the count for the next round, not the one on display: on the unlocking view the ticks
    // show a full round while the stored value returns to 0.
    engine::Prefs::SetInt(QFPlayerPrefsDefine::COUNT_VIEW_INTERSTITIAL, progress.stored);
    if (ZD_UISongListItem* row = m_songItem.Get()) row->SetUp(&songData, m_sprSongDefault, 0);
    ShowProgress();
}

void UIPopUpFreeSong::ShowProgress() {
    // Ticks with an index below the view count get sprite 1, the others sprite 0. After two views,
    // ticks 0 and 1 are checked and tick 2 is still a ring.
    for (std::size_t i = 0; i < m_imgTicks.size(); ++i)
        if (engine::ui::Image* tick = m_imgTicks[i].Get())
            tick->sprite = m_sprTick[static_cast<int>(i) < m_timeWatchAd ? 1 : 0];
    if (engine::ui::Image* bar = m_imgPercent.Get()) bar->fillAmount = PercentFor(m_timeWatchAd);
    // Equality is enough here, because Advance never shows more than VIEWS_PER_SONG.
    if (engine::ui::Button* claim = m_btnClaim.Get()) claim->gameObject()->SetActive(m_timeWatchAd == VIEWS_PER_SONG);
}

void UIPopUpFreeSong::OnButtonClosePopUp() {
    // The result screen hears of the close before the popup goes. If the controller no longer
    // exists, the popup still closes.
    if (ZD_ResultController* result = m_resultController.Get()) result->CloseFreeSong();
    ClosePopUp(true, false);
}

void UIPopUpFreeSong::TrackingShowPopup() { Port<ITrackingService>::Get().LogEvent(EVENT_SHOW); }

void UIPopUpFreeSong::TrackingClosePopup() { Port<ITrackingService>::Get().LogEvent(EVENT_CLOSE); }

namespace {

using engine::Color;
using engine::GameObject;
using engine::ui::IconGlyph;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::UiArt;
using engine::ui::UiFactory;
using engine::ui::UiStyle;

constexpr float HEIGHT = 940;
constexpr float TICK = 96;

void BuildFreeSong(GameObject* root) {
    auto* rt = root->GetComponent<RectTransform>();
    rt->Place({0.5f, 0.5f}, {0, 0}, {UiStyle::POPUP_WIDTH, HEIGHT});
    auto* popup = root->AddComponent<UIPopUpFreeSong>();
    RectTransform* panel = UiFactory::CreatePanel("Panel", rt, {0, 0}, Color::white());
    panel->Stretch();
    const auto label = [panel](const char* name, const std::string& text, int size, Color color, float y,
                               float height, engine::ui::FontStyle style) {
        return Brevani::GameplayUi::Label(name, panel, text, size, color, {0.5f, 1}, {0, y},
                                          {UiStyle::POPUP_WIDTH - 2 * UiStyle::MARGIN, height}, style,
                                          engine::ui::TextAnchor::MiddleCenter);
    };
    label("Title", "Free Song", UiStyle::POPUP_TITLE, UiStyle::TEXT_ON_PANEL, -90, 90, engine::ui::FontStyle::Bold);
    label("Info", "Every third ad gives you a locked song for free", UiStyle::BODY, UiStyle::TEXT_ON_PANEL_SECONDARY,
          -190, 110, engine::ui::FontStyle::Normal);

    // The song row, in the list's own look.
    SongListViews::RegisterTemplates();
    SongArt::EnsureRegistered();
    // Needs the row template registered just above. If no row can be made, m_songItem stays empty
    // and SetUp skips it.
    if (GameObject* row = engine::Templates::Instantiate(SongListViews::ROW, panel)) {
        auto* rowRect = row->transformAs<RectTransform>();
        // Anchor and pivot both sit at the top centre, so the -290 below is the distance from the
        // panel's top to the row's top edge.
        rowRect->anchorMin = rowRect->anchorMax = {0.5f, 1};
        rowRect->pivot = {0.5f, 1};
        rowRect->SetAnchoredPosition({0, -290});
        popup->m_songItem = row->GetComponent<ZD_UISongListItem>();
        // One song on its own: its place in a list means nothing here.
        if (auto* index = popup->m_songItem ? popup->m_songItem->m_txtIndex.Get() : nullptr)
            index->gameObject()->SetActive(false);
    }
    popup->m_sprSongDefault = engine::Resources::LoadSprite(SongArt::DiskPath(0));

    // Three ticks over the bar that fills with them.
    engine::ui::ProgressBar bar = UiFactory::CreateProgressBar("Progress", panel, {560, 28}, UiStyle::GOLD, UiStyle::TRACK);
    bar.root->Place({0.5f, 1}, {0, -620}, {560, 28});
    popup->m_imgPercent = bar.fill;
    // The order matters, because ShowProgress picks by index: 0 is the ring of an ad still to
    // watch, 1 the check of a watched one.
    popup->m_sprTick = {engine::Resources::LoadSprite(UiArt::RING), engine::Resources::LoadSprite(UiArt::IconPath(IconGlyph::Check))};
    for (int i = 0; i < UIPopUpFreeSong::VIEWS_PER_SONG; ++i) {
        // Gives x = -280, 0 and 280, the two ends and the middle of the 560 wide bar, which
        // matches the fill steps of PercentFor.
        const float x = (static_cast<float>(i) - 1.0f) * 280.0f;
        Image* disk = UiFactory::CreateImage("TickBack", panel, UiArt::CIRCLE, UiStyle::SECONDARY, {TICK, TICK});
        disk->rectTransform()->Place({0.5f, 1}, {x, -586}, {TICK, TICK});
        disk->raycastTarget = false;
        Image* tick = UiFactory::CreateImage("Tick", disk->rectTransform(), UiArt::RING, Color::white(), {56, 56});
        tick->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {56, 56});
        tick->raycastTarget = false;
        popup->m_imgTicks[static_cast<std::size_t>(i)] = tick;
    }
    label("Views", "Ads watched", UiStyle::CAPTION, UiStyle::TEXT_ON_PANEL_SECONDARY, -668, 50,
          engine::ui::FontStyle::Normal);

    engine::ui::Button* claim =
        UiFactory::CreateButton("ButtonClaim", panel, "Claim", engine::ui::ButtonStyle::Primary, {520, UiStyle::BUTTON_LARGE});
    claim->rectTransform()->Place({0.5f, 0}, {0, 80}, {520, UiStyle::BUTTON_LARGE});
    // Hidden until ShowProgress finds the round full.
    claim->gameObject()->SetActive(false);
    popup->m_btnClaim = claim;

    engine::ui::Button* close = UiFactory::CreateIconButton("ButtonClose", panel, IconGlyph::Close, UiStyle::BUTTON_SMALL,
                                                            UiStyle::PANEL, UiStyle::TEXT_ON_PANEL);
    close->rectTransform()->Place({1, 1}, {-24, -24}, {UiStyle::BUTTON_SMALL, UiStyle::BUTTON_SMALL});
    popup->m_btnClose = close;
}

} // namespace

void UIPopUpFreeSong::RegisterTemplate() {
    // A repeated call returns here, so the template is registered once.
    if (engine::Templates::Has(TEMPLATE_PATH)) return;
    engine::Templates::Register(TEMPLATE_PATH, BuildFreeSong, [](const std::string& name, engine::Transform* parent) {
        // The root has to be created with a RectTransform, since BuildFreeSong fetches and places
        // it first.
        return engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
    });
}

} // namespace Quofen::Tessiro::UI
