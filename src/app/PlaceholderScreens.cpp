/*
 * Decides where a run goes after start-up and builds a simple home screen to play from. Route
 * waits briefly, then tries the song asked for, the tutorial on a first launch and finally the
 * home scene. BuildHomePlaceholder creates its screen in code and picks the song once, from the
 * last one played, so the name shown and the song behind Play are the same. It also adds a
 * HomeArrival, whose counter, kept for the whole run, decides when the rate-us popup may open.
 */
#include "app/PlaceholderScreens.h"

#include "backend/NakamaManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/config/QFGameConfig.h"
#include "framework/config/UIButtonGMTool.h"
#include "framework/ui/popup/GMManager.h"
#include "framework/ui/popup/UIPopUpManager.h"
#include "framework/ui/popup/UIPopUpRateUs.h"
#include "gamedata/profile/ProfileManager.h"
#include "engine/ui/UiStyle.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/scenes/QFSceneManager.h"
#include "framework/scenes/SceneID.h"
#include "framework/ui/popup/PopUpTemplates.h"
#include "gamedata/game/GameManager.h"
#include "gamedata/profile/ProfileManager.h"

#include <utility>

namespace tessiro::app {
namespace {

// The song after the last one played, in catalogue order (the first song
// when nothing was played yet).
std::optional<Quofen::SongDataModel> NextSong() {
    auto* game = Quofen::GameManager::Instance();
    const auto& songs = game->ListSong().GetAllSong();
    if (songs.empty()) return std::nullopt;
    const int last = engine::Prefs::GetInt(Quofen::QFPlayerPrefsDefine::LAST_SONG_ID, 0);
    // The remainder wraps the end of the list to its start: with three songs, index 2 gives (2 +
    // 1) % 3 = 0. A catalogue of one song gives that song again.
    for (size_t i = 0; i < songs.size(); ++i)
        if (songs[i].ID == last) return songs[(i + 1) % songs.size()];
    // Reached when the last song is not in the catalogue, be it because nothing was played or
    // because the song is no longer listed. The front of the list is the last resort; the list is
    // known to have one by now.
    if (auto first = game->GetSongData(Quofen::QFGameConfig::Instance()->FirstSongID)) return first;
    return songs.front();
}

}  // namespace

void StartupRouter::Start() { StartRoutine(Route()); }

engine::Routine StartupRouter::Route() {
    // The start-up's own pause once the data is in.
    co_await engine::WaitForSeconds(0.3);
    const char* firstJoin = Quofen::QFPlayerPrefsDefine::FIRST_TIME_JOIN_GAME;
    auto* game = Quofen::GameManager::Instance();
    // The exchange clears the request as it is read, so it is honoured once and a later router in
    // the same run takes the usual way. This branch leaves the first-launch flag alone, so asking
    // for a song does not use up the tutorial.
    if (const int requested = std::exchange(s_requestedSong, 0); requested > 0) {
        if (auto song = game->GetSongData(requested)) {
            game->PlaySongWithMode(*song);
            co_return;
        }
        // The handler takes over completely: home is not loaded after it. Without a handler the
        // code goes on to home, passing by the tutorial even on a first launch.
        if (auto onMissing = std::exchange(s_onMissing, nullptr)) {
            onMissing(requested);
            co_return;
        }
        engine::Log::Warning("[StartupRouter] song " + std::to_string(requested) +
                             " is not in the catalogue; opening home");
    } else if (engine::Prefs::GetInt(firstJoin, 0) == 0) {
        // The flag is set only when the song was found. A catalogue without it sends the player
        // home, and the tutorial is tried again at the next launch.
        if (auto first = game->GetSongData(Quofen::QFGameConfig::Instance()->FirstSongID)) {
            engine::Prefs::SetInt(firstJoin, 1);
            game->PlaySongTutorial(*first);
            co_return;
        }
    }
    // The backend only once the player may use it: the client signs in and
    // the profile's avatar and frame are mirrored to the account.
    if (game->NakamaAvailable()) {
        Quofen::NakamaClient::NakamaManager::Instance()->SetupSDK();
        Quofen::ProfileManager::Instance()->Nakama_FetchProfile();
    }
    Quofen::QFSceneManager::Instance()->LoadScene(Quofen::SceneID::MenuHome);
}

void HomeArrival::Start() {
    // Read before the count goes up: the first home of a run sees 0 and opens nothing, the second
    // sees 1 and asks the profile.
    const bool later = s_countOpenHomeScene > 0;
    ++s_countOpenHomeScene;
    auto* profile = Quofen::ProfileManager::Instance();
    if (!later || !profile->PC_CanShowPopupRate()) return;
    // Without a popup manager the rate check is not updated either, since nothing was put on
    // screen.
    if (auto* popups = Quofen::UIPopUpManager::Instance()) {
        popups->CreatePopUp(Quofen::UIPopUpRateUs::TEMPLATE_PATH, Quofen::PopUpAppearType::None, 0.4f, {}, true, true);
        profile->UpdateRateUsCheck();
    }
}

void BuildHomePlaceholder(engine::Scene&) {
    using namespace engine;
    auto* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 9.6f;
    cam->backgroundColor = Color::Hex(0x1B1F3B);

    auto* canvas = ui::UiFactory::CreateCanvas("Home", 0, 0.5f);
    Transform* root = canvas->transform();
    ui::UiFactory::CreateImage("Background", root, "UI/bg_home", Color::white(), {1080, 1920})
        ->rectTransform()
        ->Stretch(0, 0, 0, 0);
    auto* title = ui::UiFactory::CreateText("Title", root, "Tessiro", 96, Color::white(), ui::FontStyle::Bold,
                                            ui::TextAnchor::MiddleCenter, {900, 140});
    // The texts and Play form one column around the middle of the canvas: 420, 120 and 40 up, then
    // 160 down.
    title->rectTransform()->Place({0.5f, 0.5f}, {0, 420}, {900, 140});

    auto song = NextSong();
    auto* name = ui::UiFactory::CreateText("Song", root, song ? song->Name : std::string("No songs"), 56,
                                           Color::white(), ui::FontStyle::Bold, ui::TextAnchor::MiddleCenter,
                                           {900, 90});
    name->rectTransform()->Place({0.5f, 0.5f}, {0, 120}, {900, 90});
    auto* author = ui::UiFactory::CreateText("Author", root, song ? song->Author : std::string(), 40,
                                             Color::Hex(0xB8B9D6), ui::FontStyle::Normal,
                                             ui::TextAnchor::MiddleCenter, {900, 70});
    author->rectTransform()->Place({0.5f, 0.5f}, {0, 40}, {900, 70});

    // Notices (a save that failed) open over the home screen too.
    Quofen::PopUpTemplates::BuildPopupLayer();

    // The debug button, top right; it shows itself only in debug mode.
    auto* debug = ui::UiFactory::CreateIconButton("ButtonGMTool", root, ui::IconGlyph::Gear, 104,
                                                  Color::Hex(0xFFFFFF, 0.16f), Color::white());
    // Placed from the corner {1, 1}, so both offsets are negative to bring the button inside the
    // canvas.
    debug->rectTransform()->Place({1, 1}, {-48, -96}, {104, 104});
    auto* gmTool = debug->gameObject()->AddComponent<Quofen::UIButtonGMTool>();
    // The popup manager is looked up when the callback runs, not while the screen is being built;
    // without one the callback does nothing.
    gmTool->m_prefabGMTool = [] {
        if (auto* popups = Quofen::UIPopUpManager::Instance())
            popups->CreatePopUp(Quofen::GMManager::TEMPLATE_PATH, Quofen::PopUpAppearType::None, 0.4f, {}, true, false);
    };
    debug->onClick.AddListener(debug, [gmTool] { gmTool->OnButtonGMTool(); });
    GameObject::Create("HomeArrival")->AddComponent<HomeArrival>();

    auto* play = ui::UiFactory::CreateButton("Play", root, "PLAY", ui::ButtonStyle::Primary, {480, 120});
    play->rectTransform()->Place({0.5f, 0.5f}, {0, -160}, {480, 120});
    // Play is built without a song too, but then gets no listener here.
    if (song) {
        // The click comes after this function has returned, so the listener holds its own copy; a
        // reference to the local song would dangle.
        Quofen::SongDataModel chosen = *song;
        play->onClick.AddListener(play, [chosen] { Quofen::GameManager::Instance()->PlaySongWithMode(chosen); });
    }
}

}  // namespace tessiro::app
