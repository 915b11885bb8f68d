/*
 * Plays the game's music and effects, and gets each song's audio and chart from the app's
 * resources, the data folder or a download. A load request records the song as wanted, then
 * LoadAudio and LoadChart look for their files and end in AudioReady or ChartReady; CheckLoadSong
 * posts LoadSongSuccess once both flags are up. A finished download goes back through LoadAudio or
 * LoadChart, which look on disk again. Download callbacks compare their song with the wanted one,
 * so a late file cannot replace a newer choice. Initialize must run before sound can play, and
 * SetupPath before data-folder files are looked up.
 */
#include "framework/sound/SoundManager.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/EventInstance.h"
#include "engine/audio/EventSystem.h"
#include "engine/audio/OggDecoder.h"
#include "engine/core/App.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/config/QFGameConfig.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/QFLog.h"
#include "framework/sound/SongFilePath.h"
#include "framework/sound/SoundHooks.h"
#include "framework/sound/StorageManager.h"

namespace Quofen {
namespace fs = std::filesystem;

namespace {
// The static is built on the first call, so handing in a system early does not depend on the
// initialisation order of other globals. It belongs to no single manager, so one made later plays
// through the same system.
std::shared_ptr<engine::audio::AudioSystem>& SharedAudio() {
    static std::shared_ptr<engine::audio::AudioSystem> system;
    return system;
}
}  // namespace

std::string SoundManager::ZD_STAR(int star) { return std::string(ZD_STAR_PREFIX) + std::to_string(star); }

// Has to run before a manager's Initialize, which copies the pointer into m_audio once; a system
// set afterwards does not reach that manager.
void SoundManager::UseAudioSystem(std::shared_ptr<engine::audio::AudioSystem> system) {
    SharedAudio() = std::move(system);
}

std::shared_ptr<engine::audio::AudioSystem> SoundManager::GetAudioSystem() { return SharedAudio(); }

void SoundManager::Post(QFEventID eventID) { EventDispatcher::Instance()->PostEvent(eventID); }

// ---------------------------------------------------------------- playback

void SoundManager::Initialize() {
    if (m_isInit) return;
    // Raised before the work and not lowered again, so the methods that call Initialize first cost
    // nothing later, and an audio system that could not be made is not tried again.
    m_isInit = true;
    if (!SharedAudio()) {
        engine::audio::AudioSettings settings;
        // The silent device, if it comes to that, follows the engine's clock.
        settings.Clock = [] {
            engine::App* app = engine::App::TryCurrent();
            return app ? app->clock().Now() : 0.0;
        };
        SharedAudio() = engine::audio::AudioSystem::Create(settings);
    }
    m_audio = SharedAudio();
    if (m_audio) {
        m_fmodHelper.Initialize(*m_audio);
        if (auto manifest = engine::Resources::FindFile(BANKS_RESOURCE, {".json"}))
            m_audio->GetEventSystem().LoadBankManifest(*manifest);
    }
    SONG_MP3_PATH = (engine::platform::DataFolder() / GameDataFilePath::MUSIC_PATH).string();
    // Only a stored 1 means on; with nothing stored the default of 1 leaves effects on.
    m_isSoundOn = engine::Prefs::GetInt(QFPlayerPrefsDefine::SOUND_STATUS, 1) == 1;
}

// LoadAudio and LoadChart build their file paths from m_musicPathLocal with no fallback, so each
// request runs this before calling them.
void SoundManager::SetupPath() {
    m_musicPath = GameDataFilePath::MUSIC_PATH;
    m_musicPathLocal = (engine::platform::DataFolder() / GameDataFilePath::MUSIC_PATH).string();
}

void SoundManager::Update() {
    if (m_audio) m_audio->Update();
}

// Releases the kept effect instances and the music helper. The shared audio system is left alone
// for the next manager.
void SoundManager::OnDestroy() {
    for (auto& [path, instance] : m_dicEventInstance)
        if (instance) instance->Release();
    m_dicEventInstance.clear();
    m_fmodHelper.Release();
}

// Turns a song time in seconds into a position in milliseconds with the latency added: latency
// 0.25 and time 1.5 give 1750. Latency -0.25 with time 0 gives -250, which leaves the position at
// 0. A NaN fails both comparisons and also starts at 0.
void SoundManager::PlayAt(float time) {
    // A negative remote latency could take the sum below zero, which as an
    // unsigned position would seek near the end of the song.
    const float ms = (m_musicLatency + time) * 1000.0f;
    constexpr float LIMIT = static_cast<float>(std::numeric_limits<std::uint32_t>::max());
    std::uint32_t position = 0;
    // As a float the largest 32-bit value rounds up to 4294967296, and casting a float that high
    // to uint32_t is undefined. The >= test catches it before the cast, and the positive floats
    // below it fit.
    if (ms >= LIMIT) position = std::numeric_limits<std::uint32_t>::max();
    else if (ms > 0.0f) position = static_cast<std::uint32_t>(ms);
    m_fmodHelper.PlaySound(position);
}

void SoundManager::PlaySong(float time) { PlayAt(time); }

void SoundManager::ResumeSong(float time) { PlayAt(time); }

void SoundManager::SetPauseSong(bool isPause) { m_fmodHelper.SetPaused(isPause); }

void SoundManager::StopSong() {
    Initialize();
    m_fmodHelper.Stop();
}

void SoundManager::ChangeSpeed(float pitch) { m_fmodHelper.ChangeSpeed(pitch); }

// The new latency counts from the next PlayAt on; a song already playing is not shifted.
void SoundManager::UpdateMusicLatency() { m_musicLatency = SoundHooks::CallMusicTimeLatency(); }

// CheckLoadSong lowers the audio flag when it posts LoadSongSuccess, so a song loaded together
// with its chart reads false here even while it sounds. A preview loads no chart and keeps the
// flag up.
bool SoundManager::IsPlayingSong(int songID) const {
    return songID == m_currentSongLoaded && m_fmodHelper.IsPlaying && m_isLoadSongMp3Success;
}

bool SoundManager::IsListeningSong(int songID) const { return m_isListening && songID == m_currentSongLoaded; }

// Does nothing while the helper is playing, so repeated calls do not restart a preview.
void SoundManager::PlaySongListen() {
    if (!m_fmodHelper.IsPlaying && m_isLoadSongMp3Success) PlaySong(0);
}

void SoundManager::CheckToPlayListeningSong() {
    if (m_isListening && m_lastSongListeningID == m_currentSongLoaded) PlaySongListen();
}

// Lowering the flag also covers a preview still downloading: when its audio arrives, AudioReady
// installs it but does not start it.
void SoundManager::StopSongListening() {
    m_isListening = false;
    StopSong();
}

void SoundManager::ListenLastSong(bool isForce) {
    Initialize();
    int id = -1;
    bool chosen = false;
    // The daily song is considered only when no current song is reported and the daily hook
    // agrees. A pick of 0 or less falls back to the saved song ID, or to FirstSongID when none is
    // saved.
    if (!SoundHooks::CallCurrentSong() && SoundHooks::CallIsSongDailyFreeOnHome()) {
        const int daily = SoundHooks::CallRandomDailySong();
        if (daily > 0) {
            id = daily;
            chosen = true;
        }
    }
    if (!chosen) id = engine::Prefs::GetInt(QFPlayerPrefsDefine::LAST_SONG_ID, QFGameConfig::Instance()->FirstSongID);
    if (!isForce && id == m_lastSongListeningID) return;
    // Recorded before the lookup, so an ID without song data is not tried again by the next
    // unforced call.
    m_lastSongListeningID = id;
    if (auto song = SoundHooks::CallGetSongData(id)) LoadSongListeningZindle(*song, {}, false);
}

// A preview that starts by itself. The listening flag and ID are set before loading because
// AudioReady tests both to decide whether to play, and it does so only for the Mode form.
void SoundManager::LoadSongListeningZindle(const SongDataModel& songData, ProgressCallback onDownloadProgress,
                                           bool forcePlay) {
    m_isListening = true;
    m_lastSongListeningID = songData.ID;
    SetupPath();
    Want(songData);
    if (songData.ID == m_currentSongLoaded && m_fmodHelper.IsPlaying && m_isLoadSongMp3Success) {
        if (forcePlay) {
            PlaySong(0);
        } else {
            // PlaySongListen refuses to start while the helper is playing, so the stop has to come
            // before the check.
            StopSong();
            CheckToPlayListeningSong();
        }
        Post(QFEventID::LoadSongMP3Success);
        return;
    }
    LoadAudio(songData, std::move(onDownloadProgress), false, true, LoadForm::Mode);
}

// forceSound overrides the player's switch but not a missing audio system, in which case nothing
// plays.
void SoundManager::PlaySound(const std::string& path, bool forceSound) {
    if (!(m_isSoundOn || forceSound) || !m_audio) return;
    m_audio->GetEventSystem().PlayOneShot(path);
}

void SoundManager::PlayButtonSound() { PlaySound(BUTTON_SOUND, false); }

// Keeps one instance per path and starts that same one again on a repeated call. StopSound finds
// it by the same path, which PlaySound's one-shots do not allow.
void SoundManager::PlaySoundInstance(const std::string& soundPath, bool forceSound) {
    if (!(m_isSoundOn || forceSound) || !m_audio) return;
    auto& instance = m_dicEventInstance[soundPath];
    if (!instance) instance = m_audio->GetEventSystem().CreateInstance(soundPath);
    instance->Start();
}

void SoundManager::StopSound(const std::string& path) {
    auto it = m_dicEventInstance.find(path);
    if (it == m_dicEventInstance.end()) return;
    if (it->second) {
        it->second->Stop();
        it->second->Release();
    }
    m_dicEventInstance.erase(it);
}

// Saves the new state at once and returns it. The switch is read only when an effect is started,
// so instances already running are not stopped.
bool SoundManager::ChangeSoundSetting() {
    m_isSoundOn = !m_isSoundOn;
    engine::Prefs::SetInt(QFPlayerPrefsDefine::SOUND_STATUS, m_isSoundOn ? 1 : 0);
    return m_isSoundOn;
}

// Converts the helper's milliseconds to seconds, so 1750 gives 1.75. The latency PlayAt added is
// not taken out again.
float SoundManager::GetCurrentSongTime() const {
    return static_cast<float>(m_fmodHelper.CurrentSongPosition()) / 1000.0f;
}

// ---------------------------------------------------------------- song files

void SoundManager::Want(const SongDataModel& song) {
    // A chart made ready for a load that was left behind belongs to that
    // song: kept, it would let the next song's audio alone post
    // LoadSongSuccess (and clear the audio flag a preview relies on).
    if (song.ID != m_wantedSongID) m_isLoadSongDataSuccess = false;
    m_wantedSongID = song.ID;
}

// May run twice within one load, as when LoadSong calls LoadSongMp3: Initialize returns early, and
// Want drops the chart flag only when the song ID changes.
void SoundManager::BeginRequest(const SongDataModel& song) {
    Initialize();
    SetupPath();
    Want(song);
}

// The download name becomes part of paths that are read, written and deleted, so both the audio
// and the chart path must stay within the music folder. The other folder expression serves calls
// made before SetupPath.
bool SoundManager::IsSafeSong(const SongDataModel& song) const {
    if (!SongFilePath::IsSafeDownloadName(song.SongNameDownload)) return false;
    const fs::path folder = m_musicPathLocal.empty()
                                ? engine::platform::DataFolder() / GameDataFilePath::MUSIC_PATH
                                : fs::path(m_musicPathLocal);
    return SongFilePath::IsInside(folder, folder / (song.SongNameDownload + SONG_EXTENSION)) &&
           SongFilePath::IsInside(folder, folder / (song.SongNameDownload + SONG_DATA_EXTENSION));
}

// Loads a song for play. Listening ends first, or AudioReady could start the song by itself. Both
// flags drop before either load begins because each can finish within its call: with both files at
// hand, LoadAudio raises the audio flag, LoadChart raises the chart flag, and the second
// CheckLoadSong posts LoadSongSuccess.
void SoundManager::LoadSongMode(const SongDataModel& songData, ProgressCallback onDownloadProgress) {
    Initialize();
    m_isListening = false;
    StopSong();
    m_isLoadSongMp3Success = false;
    m_isLoadSongDataSuccess = false;
    SetupPath();
    Want(songData);
    // Names the audio file as the one a cancel ends, so it must be set before the download can
    // begin.
    StorageManager::Instance()->SetLoadingFile(SongFilePath::AudioPath(songData.SongNameDownload));
    LoadAudio(songData, std::move(onDownloadProgress), true, false, LoadForm::Mode);
    LoadChart(songData, LoadForm::Mode);
}

// Like LoadSongMode, but audio already loaded is reused. If song 7 is loaded, LoadSongMp3 raises
// the audio flag at once and CheckLoadSong finds no chart yet; LoadChart then supplies it and
// LoadSongSuccess goes out.
void SoundManager::LoadSong(const SongDataModel& songData, ProgressCallback onDownloadProgress) {
    Initialize();
    m_isLoadSongMp3Success = false;
    m_isLoadSongDataSuccess = false;
    SetupPath();
    Want(songData);
    StorageManager::Instance()->SetLoadingFile(SongFilePath::AudioPath(songData.SongNameDownload));
    LoadSongMp3(songData, std::move(onDownloadProgress), true);
    LoadChart(songData, LoadForm::Plain);
}

void SoundManager::LoadSongMp3Mode(const SongDataModel& songData, ProgressCallback onDownloadProgress, bool reset,
                                   bool isLoop) {
    BeginRequest(songData);
    LoadAudio(songData, std::move(onDownloadProgress), reset, isLoop, LoadForm::Mode);
}

void SoundManager::LoadSongDataMode(const SongDataModel& songData) {
    BeginRequest(songData);
    LoadChart(songData, LoadForm::Mode);
}

void SoundManager::LoadSongMp3(const SongDataModel& songData, ProgressCallback onDownloadProgress, bool reset) {
    BeginRequest(songData);
    if (songData.ID == m_currentSongLoaded) {
        m_isLoadSongMp3Success = true;
        if (reset) StopSong();
        Post(QFEventID::LoadSongMP3Success);
        CheckLoadSong();
        return;
    }
    LoadAudio(songData, std::move(onDownloadProgress), reset, true, LoadForm::Plain);
}

void SoundManager::LoadSongData(const SongDataModel& songData) {
    BeginRequest(songData);
    LoadChart(songData, LoadForm::Plain);
}

// Unlike LoadSongListeningZindle this leaves m_isListening alone, and the Plain form does not
// start playback, so the caller follows with PlaySongListen. For a song already playing it acts as
// a toggle: forcePlay restarts it from 0, otherwise it stops.
void SoundManager::LoadSongListening(const SongDataModel& songData, ProgressCallback onDownloadProgress,
                                     bool forcePlay) {
    Initialize();
    if (songData.ID == m_currentSongLoaded && m_fmodHelper.IsPlaying && m_isLoadSongMp3Success) {
        Want(songData);
        if (forcePlay) PlaySong(0);
        else StopSong();
        Post(QFEventID::LoadSongMP3Success);
        return;
    }
    LoadSongMp3(songData, std::move(onDownloadProgress), false);
}

void SoundManager::CheckLoadSong() {
    if (!(m_isLoadSongMp3Success && m_isLoadSongDataSuccess)) return;
    // Both flags drop before the event goes out, so one pair is announced once and a handler that
    // begins another load does not have its new flags wiped afterwards.
    m_isLoadSongMp3Success = false;
    m_isLoadSongDataSuccess = false;
    Post(QFEventID::LoadSongSuccess);
}

bool SoundManager::IsDownloadSong(int songID) const {
    return std::find(m_listSongDownloading.begin(), m_listSongDownloading.end(), songID) !=
           m_listSongDownloading.end();
}

void SoundManager::LoadAudio(const SongDataModel& song, ProgressCallback progress, bool reset, bool isLoop,
                             LoadForm form) {
    if (!IsSafeSong(song)) {
        QFLog::LogErrorTag(LOG_TAG, "refused song " + std::to_string(song.ID) + ": its file name is not safe");
        Post(QFEventID::LoadSongFailed);
        return;
    }
    if (form == LoadForm::Mode && song.ID == m_currentSongLoaded) {
        m_isLoadSongMp3Success = true;
        if (reset) StopSong();
    }
    // No song counts as loaded until AudioReady sets the ID again, so a failed load leaves -1 and
    // the next request does not take the old ID for a match.
    m_currentSongLoaded = -1;
    const bool loopAlways = form == LoadForm::Plain;

    // A bundled copy that is missing or cannot be read falls through to the data folder and then
    // to a download. One that reads but does not play fails the load here.
    if (song.IsLocal) {
        const auto file = engine::Resources::FindFile(SongFilePath::ChartResource(song.SongNameDownload), {SONG_EXTENSION});
        if (file) {
            const auto bytes = engine::platform::AtomicFile::Read(*file, engine::audio::AudioSystem::MAX_FILE_BYTES);
            if (bytes) {
                const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
                if (!m_fmodHelper.LoadSound(std::span<const std::uint8_t>(data, bytes->size()), true,
                                            loopAlways || isLoop)) {
                    QFLog::LogErrorTag(LOG_TAG, "the bundled audio of song " + std::to_string(song.ID) + " does not play");
                    Post(QFEventID::LoadSongFailed);
                    return;
                }
                AudioReady(song, form);
                return;
            }
        }
    }

    std::error_code error;
    fs::create_directories(m_musicPathLocal, error);
    const fs::path file = fs::path(m_musicPathLocal) / (song.SongNameDownload + SONG_EXTENSION);
    if (fs::is_regular_file(file, error)) {
        // For a file in the data folder, looping comes from the Plain form or an online battle;
        // isLoop counts only for bundled audio.
        const bool loop = loopAlways || SoundHooks::CallIsBattleOnline();
        if (!m_fmodHelper.LoadSound(file.string(), true, loop)) {
            // A damaged download would otherwise fail the same way forever;
            // without it the next load fetches the file again.
            QFLog::LogErrorTag(LOG_TAG, "deleted the unplayable audio of song " + std::to_string(song.ID));
            fs::remove(file, error);
            Post(QFEventID::LoadSongFailed);
            return;
        }
        AudioReady(song, form);
        return;
    }
    DownloadAudio(song, std::move(progress), reset, isLoop, form);
}

void SoundManager::DownloadAudio(const SongDataModel& song, ProgressCallback progress, bool reset, bool isLoop,
                                 LoadForm form) {
    // A second request for a song already downloading adds nothing: its callback and options are
    // dropped, and the running download finishes with its own. Asking for song 3, then 5, then 3
    // again still loads 3, since it is the wanted song when its file arrives.
    if (IsDownloadSong(song.ID)) return;
    // Listed before DownloadFile is called, because without a storage controller the failure
    // callback runs inside that call and has to find the ID to remove.
    m_listSongDownloading.push_back(song.ID);
    Post(QFEventID::LoadSongDownloadStart);
    CurrentDownloadProcess = 0.0f;
    // The callbacks may run long after this call, so they reach the manager through the Ref and do
    // nothing when Get returns null.
    engine::Ref<SoundManager> self(this);
    if (!progress) {
        progress = [self](float value) {
            if (SoundManager* manager = self.Get()) manager->OnDownloadProgress(value);
        };
    }
    auto onSuccess = [self, song, reset, isLoop, form] {
        SoundManager* manager = self.Get();
        if (!manager) return;
        // Removed before LoadAudio runs again; if the file is still not found there, a listed ID
        // would make DownloadAudio return without doing anything.
        std::erase(manager->m_listSongDownloading, song.ID);
        if (!manager->IsWanted(song.ID)) {
            // The player moved on: the file stays for next time and nothing
            // is installed, but the rows that showed the download refresh.
            Post(QFEventID::LoadSongMP3Success);
            return;
        }
        if (form == LoadForm::Mode) manager->LoadAudio(song, {}, reset, isLoop, form);
        else manager->LoadAudio(song, {}, false, true, form);
    };
    auto onFailure = [self, song] {
        SoundManager* manager = self.Get();
        if (!manager) return;
        std::erase(manager->m_listSongDownloading, song.ID);
        if (!manager->IsWanted(song.ID)) return;
        Post(QFEventID::LoadSongFailed);
    };
    // Audio is checked before it is stored: a body cut short (the transfer
    // cannot always tell) would otherwise be kept and played as the song.
    auto whole = [](std::string_view body, std::string* why) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(body.data());
        return engine::audio::OggDecoder::IsComplete({bytes, body.size()}, why);
    };
    StorageManager::Instance()->DownloadFile(SongFilePath::AudioPath(song.SongNameDownload), false,
                                             std::move(onSuccess), std::move(onFailure), std::move(progress), true,
                                             std::move(whole));
}

// The flag and the ID are set before PlaySongListen, which starts nothing while the audio flag is
// down.
void SoundManager::AudioReady(const SongDataModel& song, LoadForm form) {
    m_isLoadSongMp3Success = true;
    m_currentSongLoaded = song.ID;
    if (form == LoadForm::Mode && m_isListening && m_lastSongListeningID == song.ID) PlaySongListen();
    Post(QFEventID::LoadSongMP3Success);
    CheckLoadSong();
}

void SoundManager::ChartReady(std::string text, const fs::path& downloaded) {
    // A chart is outside input: one the game cannot play fails the load here,
    // so the loading scene shows its failure panel instead of opening a
    // game that would have to turn back.
    std::string why;
    std::any parsed;
    if (!SoundHooks::CallIsChartPlayable(text, &why, &parsed)) {
        QFLog::LogErrorTag(LOG_TAG, "refused chart: " + why);
        // Kept, a refused download would fail the same way at every Reload;
        // without it the next load fetches the chart again.
        std::error_code error;
        // With an error code, remove returns true only when a file was really deleted, so the log
        // line is written only then. The path is empty for charts from the app's resources.
        if (!downloaded.empty() && fs::remove(downloaded, error))
            QFLog::LogErrorTag(LOG_TAG, "deleted the refused chart " + downloaded.filename().string());
        m_isLoadSongDataSuccess = false;
        Post(QFEventID::LoadSongFailed);
        return;
    }
    // Text and parsed form are replaced together and only after the check passes, so they keep
    // describing the same chart; a refused one leaves the previous pair in place.
    SongDataString = std::move(text);
    SongDataParsed = std::move(parsed);
    m_isLoadSongDataSuccess = true;
    CheckLoadSong();
}

// Tries the app's resources for a local song, then the data folder, then a download. Each text
// found goes through ChartReady, which decides whether the load goes on.
void SoundManager::LoadChart(const SongDataModel& song, LoadForm form) {
    if (!IsSafeSong(song)) {
        QFLog::LogErrorTag(LOG_TAG, "refused song " + std::to_string(song.ID) + ": its file name is not safe");
        Post(QFEventID::LoadSongFailed);
        return;
    }
    const std::string chartPath = SongFilePath::ChartPath(song.SongNameDownload);
    const std::string chartResource = SongFilePath::ChartResource(song.SongNameDownload);
    if (song.IsLocal) {
        if (form == LoadForm::Mode) {
            engine::SaveSettings resource;
            resource.Location = engine::SaveLocation::Resource;
            std::string text;
            // The Mode form tries the sealed chart first and plain text second, while the Plain
            // form reads only plain text. An empty result falls through to the data folder.
            if (auto sealed = engine::SaveStore::LoadString(chartPath, resource)) text = std::move(*sealed);
            else if (auto plain = engine::Resources::LoadText(chartResource)) text = std::move(*plain);
            if (!text.empty()) {
                ChartReady(std::move(text));
                return;
            }
        } else if (auto plain = engine::Resources::LoadText(chartResource)) {
            ChartReady(std::move(*plain));
            return;
        }
    }

    const fs::path file = fs::path(m_musicPathLocal) / (song.SongNameDownload + SONG_DATA_EXTENSION);
    std::error_code error;
    if (fs::is_regular_file(file, error)) {
        std::string text;
        if (auto sealed = engine::SaveStore::LoadString(file.string(), QFGameConfig::SaveSetting()))
            text = std::move(*sealed);
        else if (auto plain = engine::platform::AtomicFile::Read(file))
            text = std::move(*plain);
        if (!text.empty()) {
            ChartReady(std::move(text), file);
            return;
        }
        // An empty or unreadable chart is no chart: fetch it again.
        QFLog::LogErrorTag(LOG_TAG, "deleted the unreadable chart of song " + std::to_string(song.ID));
        fs::remove(file, error);
    }

    engine::Ref<SoundManager> self(this);
    // Runs LoadChart again so the stored file passes the same reading and checks as one found on
    // disk. For a song no longer wanted it stays silent, unlike the audio download, and the file
    // is kept for a later load.
    auto onSuccess = [self, song, form] {
        SoundManager* manager = self.Get();
        if (!manager || !manager->IsWanted(song.ID)) return;
        manager->LoadChart(song, form);
    };
    auto onFailure = [self, song] {
        SoundManager* manager = self.Get();
        if (!manager || !manager->IsWanted(song.ID)) return;
        Post(QFEventID::LoadSongFailed);
    };
    // No content check is handed over, unlike for audio: a bad chart is stored first and then
    // deleted by ChartReady or by the unreadable-file branch.
    StorageManager::Instance()->DownloadFile(chartPath, false, std::move(onSuccess), std::move(onFailure), {}, false);
}

}  // namespace Quofen
