#pragma once

#include <string>

namespace Quofen::Brevani {

class LocalGameSession;

// Gets a game of a bundled song ready without the song-loading flow: the
// song from the shipped catalogue, its chart from the app's resources,
// checked before the game scene is asked for.
class GameplayLaunch {
public:
    static bool PrepareBundledSong(int songId, LocalGameSession& session, std::string* error = nullptr);
};

} // namespace Quofen::Brevani
