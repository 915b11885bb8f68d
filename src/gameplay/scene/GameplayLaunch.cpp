/*
 * Readies a game of a song by id and answers whether a catalogue lists it. PrepareCommandLineGame
 * builds a local session, fills it through PrepareBundledSong, and only then installs it in the
 * gameplay ports and sets the scene builder's options. A failure therefore leaves both global
 * settings as they were.
 */
#include "gameplay/scene/GameplayLaunch.h"

#include "engine/resources/Resources.h"
#include "framework/ports/ISaveFiles.h"
#include "framework/ports/Port.h"
#include "gamedata/catalogue/ListSongServersConfig.h"
#include "gameplay/chart/SongChart.h"
#include "gameplay/ports/GameplayPorts.h"
#include "gameplay/ports/LocalGameSession.h"
#include "gameplay/scene/GameSceneBuilder.h"

namespace Quofen::Brevani {

namespace {
// Returns false so that a caller can report and leave in one statement. A null error pointer just
// drops the message.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}
} // namespace

bool GameplayLaunch::PrepareBundledSong(int songId, LocalGameSession& session, std::string* error) {
    const auto catalogueText = engine::Resources::LoadText("ListSongServers");
    if (!catalogueText) return Fail(error, "the shipped song catalogue is missing");
    const auto catalogue = ListSongServersConfig::Parse(*catalogueText);
    if (!catalogue) return Fail(error, "the shipped song catalogue cannot be read");
    const auto song = catalogue->Tessiro_GetSongData(songId);
    if (!song) return Fail(error, "no song with id " + std::to_string(songId));
    const auto chart = engine::Resources::LoadText("Music/" + song->SongNameDownload);
    if (!chart) return Fail(error, "no chart for song " + std::to_string(songId));
    std::string why;
    std::any parsed;
    // The check also hands back the chart it parsed, so the text is not parsed a second time. The
    // any_cast below throws unless it holds exactly a SongChart::Shared.
    if (!SongChart::IsPlayable(*chart, &why, &parsed)) return Fail(error, "the chart of song " + std::to_string(songId) + " is refused: " + why);
    // The session is written only after all checks have passed, so a refused song leaves it
    // unchanged.
    session.Song = *song;
    session.SetChart(*chart, std::any_cast<SongChart::Shared>(parsed));
    return true;
}

bool GameplayLaunch::IsInShippedCatalogue(int songId) {
    const auto catalogueText = engine::Resources::LoadText("ListSongServers");
    // A missing or unreadable catalogue counts as not listing the song.
    const auto catalogue = catalogueText ? ListSongServersConfig::Parse(*catalogueText) : std::nullopt;
    return catalogue && catalogue->Tessiro_GetSongData(songId).has_value();
}

bool GameplayLaunch::IsInStoredCatalogue(int songId, const std::filesystem::path& dataFolder) {
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop and the
    // answer false instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, error)) {
        const std::string name = entry.path().filename().string();
        // Searching from position 0 makes this a prefix test, so a name such as
        // ListSongServers_2.json also qualifies.
        if (name.rfind("ListSongServers", 0) != 0 || entry.path().extension() != ".json") continue;
        // The folder serves only for listing names; the text itself is read by bare file name
        // through the save port.
        const auto text = Port<ISaveFiles>::Get().Load(name);
        const auto catalogue = text ? ListSongServersConfig::Parse(*text) : std::nullopt;
        if (catalogue && catalogue->Tessiro_GetSongData(songId)) return true;
    }
    return false;
}

std::shared_ptr<LocalGameSession> GameplayLaunch::PrepareCommandLineGame(int songId, bool autoplay,
                                                                         std::function<void()> onGameEnd,
                                                                         std::string* error) {
    auto session = std::make_shared<LocalGameSession>();
    if (!PrepareBundledSong(songId, *session, error)) return nullptr;
    session->OnLoadResultScene = onGameEnd;
    session->OnReturnToHome = onGameEnd;
    // Works on a copy of the current ports, so all but the session keep their present values.
    GameplayPorts ports = GameplayPorts::Current();
    ports.Session = session;
    GameplayPorts::Set(std::move(ports));
    GameSceneBuilder::DefaultOptions().autoplay = autoplay;
    return session;
}

} // namespace Quofen::Brevani
