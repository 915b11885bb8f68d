#pragma once

namespace Quofen {

struct SongDataModel;

// Song loading and previews of the sound manager.
class ISongLoader {
public:
    virtual ~ISongLoader() = default;

    // The loading actions of the play routes: audio and chart from the
    // resources, the persistent folder or a download; posts LoadSongSuccess.
    virtual void LoadSongMode(const SongDataModel& song) {}
    virtual void LoadSong(const SongDataModel& song) {}

    virtual bool IsListening(int songID) const { return false; }
    virtual void LoadSongListening(const SongDataModel& song, bool forced) {}
    virtual void PlaySongListen() {}
};

} // namespace Quofen
