#include "app/SubsystemWiring.h"
#include "app/UISeamsWiring.h"
#include "backend/NakamaBackendClient.h"

#include <memory>

#include "engine/core/Log.h"

#include "ads/ports/AdsPorts.h"
#include "framework/analytics/IProfileHooks.h"
#include "framework/analytics/TrackingManager.h"
#include "app/GameManagerRemoteConfigHost.h"
#include "framework/config/IRemoteConfigHost.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/platform/FrameworkPlatformServices.h"
#include "framework/sound/SoundHooks.h"
#include "framework/ui/UIFrameworkSetup.h"
#include "home/leaderboard/LeaderboardTemplates.h"
#include "home/shop/ShopTemplates.h"
#include "gameplay/result/UIPopUpFreeSong.h"
#include "home/profile/ProfileTemplates.h"
#include "framework/sound/SoundManagerSongLoader.h"
#include "framework/sound/StorageManager.h"
#include "framework/config/LocalizationTable.h"
#include "gamedata/game/GameManager.h"
#include "framework/ports/IDateSource.h"
#include "home/eventseason/EventSeasonViews.h"
#include "home/xmas/XMasViews.h"
#include "framework/ports/IPlatformServices.h"
#include "framework/ports/ISaveFiles.h"
#include "framework/ports/Port.h"
#include "gameplay/chart/SongChart.h"
#include "gamedata/profile/ProfileManager.h"
#include "gameplay/theme/ThemesInGameDatabase.h"
#include "pvp/battle/BattleManager.h"
#include "pvp/bot/AdaptiveBot.h"
#include "pvp/matching/MatchingTemplates.h"
#include "pvp/battlepage/BattlePageTemplates.h"
#include "pvp/network/RoomService.h"
#include "home/search/BoardSearchView.h"
#include "home/user/UserBarView.h"
#include "pvp/matching/LauncherManager.h"
#include "framework/ports/IBattleLauncher.h"
#include "framework/ports/IHomeScreen.h"
#include "home/scene/UIMenuHomeController.h"
#include "engine/core/GameObject.h"

namespace tessiro::app {
namespace {

// The phone facilities the game data asks for: the framework's (remote
// configuration start, country, reachability, locale, haptics) plus the
// song storage's backup addresses and the in-game themes' prices.
class GamePlatformServices : public Quofen::FrameworkPlatformServices {
public:
    void SetupStorageUrlBackup(const std::vector<std::string>& urls) override {
        Quofen::StorageManager::Instance()->SetupURLBackup(urls);
    }
    bool IsThemeFree(int themeID) const override {
        const auto& themes = Quofen::Tessiro::ThemesInGameDatabase::Instance();
        return themes.Contains(themeID) && themes.GetThemes(themeID).IsFree();
    }
    void RecordBotGameResult() override { Quofen::AdaptiveBot::RecordGameResult(); }
};

// The battle page's room launcher as the home pages see it.
class BattleLauncherPort : public Quofen::IBattleLauncher {
public:
    bool CarriesLauncher(engine::GameObject* page) const override { return Launcher(page) != nullptr; }
    void LeaveRoom(engine::GameObject* page) override {
        if (auto* launcher = Launcher(page)) launcher->LeaveRoom();
    }
    bool IsMatchingFailed() const override { return Quofen::LauncherManager::IsMatchingFailed; }
    void ShowMatchingFailed(engine::GameObject* page, const std::string& reason) override {
        if (auto* launcher = Launcher(page)) launcher->ShowMatchingFailed(reason);
    }

private:
    static Quofen::LauncherManager* Launcher(engine::GameObject* page) {
        return page ? page->GetComponentInChildren<Quofen::LauncherManager>(true) : nullptr;
    }
};

// The home screen as the battle layer asks for it.
class HomeScreenPort : public Quofen::IHomeScreen {
public:
    void OpenOnBattleTab() override {
        Quofen::Tessiro::UI::UIMenuHomeController::FirstTabShow = Quofen::Tessiro::UI::HomeTab::PK;
    }
};

// The player profile as the framework's analytics and rating code sees it.
class ProfileManagerHooks : public Quofen::IProfileHooks {
public:
    int32_t Level() override { return Quofen::ProfileManager::Instance()->Level(); }
    void OnLevelStart() override { Quofen::ProfileManager::Instance()->OnLevelStart(); }
    bool IsRated() const override { return Quofen::ProfileManager::Instance()->IsRated(); }
    void SetIsRated(bool value) override { Quofen::ProfileManager::Instance()->SetIsRated(value); }
};


}  // namespace

void WireSubsystems(const WiringOptions& options) {
    using Quofen::GameManager;
    Quofen::Port<Quofen::IPlatformServices>::Set(std::make_shared<GamePlatformServices>());
    // The engine's encrypted save store and the system clock are the shipped ones.
    Quofen::Port<Quofen::ISaveFiles>::Set(std::make_shared<Quofen::ISaveFiles>());
    Quofen::Port<Quofen::IDateSource>::Set(std::make_shared<Quofen::IDateSource>());
    // The ads façade over the simulated ads SDKs, behind the game's ads
    // seams; offscreen nobody presses close, so full-screen ads close by
    // themselves when their countdown ends.
    Quofen::Ads::AdsPorts::Install({.AutoCloseFullScreen = options.offscreen});
    Quofen::Port<Quofen::IBackendClient>::Set(std::make_shared<Quofen::NakamaClient::NakamaBackendClient>());
    Quofen::IRemoteConfigHost::Set(std::make_shared<Quofen::GameManagerRemoteConfigHost>());
    Quofen::IProfileHooks::Set(std::make_shared<ProfileManagerHooks>());
    Quofen::SoundManagerSongLoader::Install();
    if (auto texts = Quofen::LocalizationTable::Load()) Quofen::LocalizationTable::InstallAsTranslator(std::move(*texts));
    else engine::Log::Error("The English texts (Localization/English) are missing; terms show their keys");
    // The Christmas theme follows the remote switch; reading it loads the
    // stored remote configuration first when none is in memory yet.
    Quofen::QFPlayerPrefsDefine::SetRemoteXMasSwitch(
        [] { return Quofen::IRemoteConfigHost::Get().RemoteConfigData().EventXMasEnable; });
    Quofen::UIFrameworkSetup::Install();
    // The search page, its tiles and the album popups, opened by path.
    Quofen::Tessiro::UI::BoardSearchView::RegisterTemplates();
    // The user bar, placed by the result screen as well as the home screen.
    Quofen::Tessiro::UI::UserBarView::RegisterTemplate();
    // The season popup, opened by the home's season button and the arrival popups.
    Quofen::Brevani::EventSeason::EventSeasonViews::RegisterTemplates();
    // The Christmas event's popups, opened by the home's and the result
    // screen's Christmas buttons and the daily candy arrival popup.
    Quofen::Tessiro::XMasViews::RegisterTemplates();
    InstallUISeams();
    Quofen::Tessiro::UI::LeaderboardTemplates::RegisterAll();
    // The SHOP page: the theme shop and the season cards.
    Quofen::Tessiro::UI::ShopTemplates::RegisterAll();
    // The result screen's free-song offer.
    Quofen::Tessiro::UI::UIPopUpFreeSong::RegisterTemplate();
    // The profile popup (opened from the user bar's avatar) and its edit-name dialog.
    Quofen::Tessiro::UI::ProfileTemplates::RegisterAll();

    auto& hooks = Quofen::SoundHooks::Current();
    hooks.CurrentSong = []() -> std::optional<Quofen::SongDataModel> {
        auto* game = GameManager::TryGetInstance();
        if (!game || game->CurrentSong.ID == 0) return std::nullopt;
        return game->CurrentSong;
    };
    hooks.GetSongData = [](int id) -> std::optional<Quofen::SongDataModel> {
        auto* game = GameManager::TryGetInstance();
        return game ? game->GetSongData(id) : std::nullopt;
    };
    hooks.RandomDailySong = [] {
        auto* game = GameManager::TryGetInstance();
        return game ? game->Music_GetRandomDailySong() : -1;
    };
    hooks.IsSongDailyFreeOnHome = [] {
        auto* game = GameManager::TryGetInstance();
        return game && game->RemoteConfigData().GetBool("MenuHome_SongDailyFree", false);
    };
    // A number in the remote configuration; read through its typed record.
    hooks.MusicTimeLatency = [] {
        return GameManager::TryGetInstance() ? Quofen::IRemoteConfigHost::Get().RemoteConfigData().MusicTimeLatency
                                             : 0.0f;
    };
    const bool offline = options.offline;
    hooks.IsNetworkAvailable = [offline] { return !offline; };
    hooks.IsBattleOnline = [] { return Quofen::BattleManager::IsBattleOnline; };
    Quofen::RoomService::Install(options.roomsUrl);
    // The battle scene's popups (the header the game scene opens, its intro
    // and the already-won notice) and the matching lobby.
    Quofen::MatchingTemplates::RegisterAll();
    // The home's battle page with its launcher, the mode choice and the rules.
    Quofen::BattlePageTemplates::RegisterAll();
    Quofen::Port<Quofen::IBattleLauncher>::Set(std::make_shared<BattleLauncherPort>());
    Quofen::Port<Quofen::IHomeScreen>::Set(std::make_shared<HomeScreenPort>());
    hooks.IsChartPlayable = [](const std::string& text, std::string* why, std::any* parsed) {
        return Quofen::Brevani::SongChart::IsPlayable(text, why, parsed);
    };
    hooks.LogEvent = [](const std::string& name, const std::string& value) {
        if (value.empty()) Quofen::TrackingManager::Instance()->LogEvent(name);
        else Quofen::TrackingManager::Instance()->LogEvent(name, value);
    };
}

}  // namespace tessiro::app
