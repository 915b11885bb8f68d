#pragma once
// The game data's song-loading port served by the sound manager. Install
// it once at start-up so the play routes reach SoundManager.
#include "framework/ports/ISongLoader.h"

namespace Quofen {

class SoundManagerSongLoader : public ISongLoader {
public:
    static void Install();

    void LoadSongMode(const SongDataModel& song) override;
    void LoadSong(const SongDataModel& song) override;
    bool IsListening(int songID) const override;
    void LoadSongListening(const SongDataModel& song, bool forced) override;
    void PlaySongListen() override;
};

}  // namespace Quofen
