#pragma once
// The persistent manager of the game's one music channel and its sound
// effects: the game scene's song (play from a time, pause, resume, pitch),
// previews on the home screen, one-shot effects by event path and the
// player's sound switch, which silences effects only. It also finds, loads
// and downloads each song's two files (audio and chart) and tells the
// waiting scene through the event bus: LoadSongSuccess once both are
// ready, LoadSongFailed when either cannot be had.
//
// Only the song asked for last (to play or to preview) is ever installed:
// an audio download that ends after another song was asked for keeps its
// file on disk, leaves its downloading state and posts LoadSongMP3Success
// (song rows refresh on it), but loads nothing; its failure posts nothing.
// Downloads of the wanted song that were merged into a running one still
// finish its load. Downloaded audio is checked whole before it is stored,
// and a downloaded chart the game refuses is deleted, so the next load
// fetches it again.
#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/QFEventID.h"
#include "framework/core/SingletonMono.h"
#include "framework/sound/FMODHelper.h"
#include "framework/records/SongDataModel.h"

namespace engine::audio {
class AudioSystem;
class ChannelGroup;
class EventInstance;
}  // namespace engine::audio

namespace Quofen {

class SoundManager : public SingletonMono<SoundManager> {
public:
    static constexpr const char* TYPE_NAME = "SoundManager";
    static constexpr const char* LOG_TAG = "[SoundManager] ";

    using ProgressCallback = std::function<void(float)>;

    static constexpr const char* ERROR_RIVER = "event:/SoundFX/error_river";
    static constexpr const char* HAND_CLAP = "event:/SoundFX/handclap";
    static constexpr const char* ZD_STAR_TAKE = "event:/MiniGame/zd_star_take";
    static constexpr const char* ZD_STAR_PREFIX = "event:/MiniGame/zd_star_";
    static constexpr const char* EC_TAKENOTE = "event:/Mewbite/eat_";
    static constexpr const char* EC_TAKE_FULL = "event:/Mewbite/eat_full";
    static constexpr const char* BUTTON_SOUND = "event:/Master/button_sound";
    static constexpr const char* SONG_EXTENSION = ".ogg";
    static constexpr const char* SONG_DATA_EXTENSION = ".json";
    // The bank manifest among the resources.
    static constexpr const char* BANKS_RESOURCE = "Audio/Banks";

    // "event:/MiniGame/zd_star_" followed by the star number.
    static std::string ZD_STAR(int star);

    // The data folder joined with "Music", once Initialize has run.
    static inline std::string SONG_MP3_PATH;

    // The audio system every SoundManager plays through. Tests hand in one on
    // the silent device; otherwise Initialize makes one (OpenAL, or silent
    // with a log line when no device opens).
    static void UseAudioSystem(std::shared_ptr<engine::audio::AudioSystem> system);
    static std::shared_ptr<engine::audio::AudioSystem> GetAudioSystem();

    // ---- playback ----
    void Initialize();
    void SetupPath();
    void PlaySong(float time);
    void ResumeSong(float time);
    void SetPauseSong(bool isPause);
    void StopSong();
    void ChangeSpeed(float pitch);
    void UpdateMusicLatency();
    bool IsPlayingSong(int songID) const;
    bool IsListeningSong(int songID) const;
    void PlaySongListen();
    void CheckToPlayListeningSong();
    void StopSongListening();
    void ListenLastSong(bool isForce);
    void LoadSongListeningZindle(const SongDataModel& songData, ProgressCallback onDownloadProgress, bool forcePlay);

    void PlaySound(const std::string& path, bool forceSound = false);
    void PlayButtonSound();
    void PlaySoundInstance(const std::string& soundPath, bool forceSound = false);
    void StopSound(const std::string& path);
    bool ChangeSoundSetting();
    bool IsSoundOn() const { return m_isSoundOn; }
    float GetCurrentSongTime() const;
    int CurrentSongLoaded() const { return m_currentSongLoaded; }
    std::shared_ptr<engine::audio::ChannelGroup> GetChannelGroup() const { return m_fmodHelper.channelGroup; }

    // Nothing to do on this platform.
    void IOSPauseMusicBackground() {}
    void IOSResumeMusicBackground() {}
    void IOSFixInterruptSound() {}
    void SetAudioSession() {}
    bool IsBluethoothConnected() const { return false; }

    // ---- song files ----
    void LoadSongMode(const SongDataModel& songData, ProgressCallback onDownloadProgress = {});
    void LoadSong(const SongDataModel& songData, ProgressCallback onDownloadProgress = {});
    void LoadSongMp3Mode(const SongDataModel& songData, ProgressCallback onDownloadProgress, bool reset, bool isLoop);
    void LoadSongDataMode(const SongDataModel& songData);
    void LoadSongMp3(const SongDataModel& songData, ProgressCallback onDownloadProgress, bool reset);
    void LoadSongData(const SongDataModel& songData);
    void LoadSongListening(const SongDataModel& songData, ProgressCallback onDownloadProgress, bool forcePlay);
    void CheckLoadSong();
    bool IsDownloadSong(int songID) const;
    void OnDownloadProgress(float value) { CurrentDownloadProcess = value; }

    std::string SongDataString;
    // What the playability check read SongDataString into (empty when the
    // check kept nothing): the game scene takes it instead of reading the
    // text a second time.
    std::any SongDataParsed;
    float CurrentDownloadProcess = 0.0f;

    // ---- state, for the scenes that show it and for tests ----
    bool IsListening() const { return m_isListening; }
    int LastSongListeningID() const { return m_lastSongListeningID; }
    bool IsLoadSongMp3Success() const { return m_isLoadSongMp3Success; }
    bool IsLoadSongDataSuccess() const { return m_isLoadSongDataSuccess; }
    float MusicLatency() const { return m_musicLatency; }
    // The song asked for last; -1 before any request.
    int WantedSongID() const { return m_wantedSongID; }
    const std::string& MusicPathLocal() const { return m_musicPathLocal; }
    FMODHelper& Helper() { return m_fmodHelper; }

    void Update() override;
    void OnDestroy() override;

protected:
    void InitSingleton() override { Initialize(); }

private:
    enum class LoadForm { Mode, Plain };

    void LoadAudio(const SongDataModel& song, ProgressCallback progress, bool reset, bool isLoop, LoadForm form);
    void LoadChart(const SongDataModel& song, LoadForm form);
    void DownloadAudio(const SongDataModel& song, ProgressCallback progress, bool reset, bool isLoop, LoadForm form);
    void AudioReady(const SongDataModel& song, LoadForm form);
    // `downloaded`: the file in the data folder the text came from, deleted
    // when the chart is refused; empty for the app's own resources.
    void ChartReady(std::string text, const std::filesystem::path& downloaded = {});
    bool IsSafeSong(const SongDataModel& song) const;
    bool IsWanted(int songID) const { return songID == m_wantedSongID; }
    void Want(const SongDataModel& song);
    void BeginRequest(const SongDataModel& song);
    static void Post(QFEventID eventID);
    void PlayAt(float time);

    bool m_isListening = false;
    int m_lastSongListeningID = -1;
    std::string m_musicPath;
    std::string m_musicPathLocal;
    bool m_isSoundOn = true;
    std::map<std::string, std::shared_ptr<engine::audio::EventInstance>> m_dicEventInstance;
    bool m_isInit = false;
    bool m_isLoadSongDataSuccess = false;
    bool m_isLoadSongMp3Success = false;
    int m_currentSongLoaded = 0;
    std::vector<int> m_listSongDownloading;
    FMODHelper m_fmodHelper;
    float m_musicLatency = 0.0f;
    int m_wantedSongID = -1;
    std::shared_ptr<engine::audio::AudioSystem> m_audio;
};

}  // namespace Quofen
