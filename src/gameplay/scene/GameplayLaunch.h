#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Quofen::Brevani {

class LocalGameSession;

// Gets a game of a bundled song ready without the song-loading flow: the
// song from the shipped catalogue, its chart from the app's resources,
// checked before the game scene is asked for.
class GameplayLaunch {
public:
    static bool PrepareBundledSong(int songId, LocalGameSession& session, std::string* error = nullptr);
    // Whether the shipped catalogue lists the song.
    static bool IsInShippedCatalogue(int songId);
    // Whether a catalogue downloaded earlier into the data folder lists it.
    static bool IsInStoredCatalogue(int songId, const std::filesystem::path& dataFolder);

    // The game scene on its own, without the game's managers (tests and
    // tools; the app's `--song` goes through start-up instead): a local
    // session playing the bundled song is made the gameplay's session, the game scene's builder is told
    // whether the built-in player plays, and onGameEnd runs when the game
    // ends (where the result screen would open). Null when the song cannot
    // be played; the game scene can then be loaded.
    static std::shared_ptr<LocalGameSession> PrepareCommandLineGame(int songId, bool autoplay,
                                                                   std::function<void()> onGameEnd,
                                                                   std::string* error = nullptr);
};

} // namespace Quofen::Brevani
