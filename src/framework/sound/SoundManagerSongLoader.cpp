/*
 * Passes the song-loading port's calls on to SoundManager, holding no state of its own. Install
 * must run before anything asks the port for a loader.
 */
#include "framework/sound/SoundManagerSongLoader.h"

#include <memory>

#include "framework/sound/SoundManager.h"
#include "framework/ports/Port.h"

namespace Quofen {

void SoundManagerSongLoader::Install() { Port<ISongLoader>::Set(std::make_shared<SoundManagerSongLoader>()); }

void SoundManagerSongLoader::LoadSongMode(const SongDataModel& song) { SoundManager::Instance()->LoadSongMode(song); }

void SoundManagerSongLoader::LoadSong(const SongDataModel& song) { SoundManager::Instance()->LoadSong(song); }

bool SoundManagerSongLoader::IsListening(int songID) const {
    // A query must cope with there being no manager, so a null instance simply counts as not
    // listening.
    const SoundManager* manager = SoundManager::TryGetInstance();
    return manager && manager->IsListeningSong(songID);
}

void SoundManagerSongLoader::LoadSongListening(const SongDataModel& song, bool forced) {
    SoundManager::Instance()->LoadSongListening(song, {}, forced);
}

void SoundManagerSongLoader::PlaySongListen() { SoundManager::Instance()->PlaySongListen(); }

}  // namespace Quofen
