/*
 * Drives the sound manager on a silent audio device whose time comes from the test harness, so
 * playback positions can be checked as numbers. A test loads a bundled song, starts it, moves the
 * clock with RunFor and reads the position back through the helper. Choices that depend on hooks
 * or stored preferences are set up just before the call that should react to them. The last test
 * leaves the manager aside and checks a pool of emitters on a game object.
 */
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "engine/audio/Channel.h"
#include "engine/audio/EventSystem.h"
#include "engine/audio/Sound.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "framework/config/QFPlayerPrefsDefine.h"
#include "framework/sound/SoundIngameController.h"

using soundtest::LocalSong;
using soundtest::Song;
using soundtest::SoundFixture;
using Strings = std::vector<std::string>;

namespace {

class SoundPlayback : public SoundFixture {
protected:
    // The loaded ID is checked straight after the call, so a local load has to finish inside
    // LoadSongMode without any frame being run. ASSERT_EQ returns from this helper only; the
    // calling test carries on after a failure.
    void LoadLocal(int id = 1) {
        Sound->LoadSongMode(LocalSong(id));
        ASSERT_EQ(Sound->CurrentSongLoaded(), id);
    }
    std::uint32_t Position() { return Sound->Helper().CurrentSongPosition(); }
    std::size_t OneShots() { return Quofen::SoundManager::GetAudioSystem()->GetEventSystem().ActiveOneShotCount(); }
};

TEST_F(SoundPlayback, PlayAndResumeSeekToLatencyPlusTimeInWholeMilliseconds) {
    LoadLocal();
    struct Case {
        float latency, time;
        std::uint32_t ms;
    };
    // The expected value is latency plus time, in milliseconds, with the fraction cut off: 0.1 +
    // 1.5 gives 1600, and 2.0009 s is 2000.9 ms, which becomes 2000. The 0.7 row guards the
    // rounding: 0.7f lies slightly below 0.7, so cutting after a multiplication in double would
    // give 699.
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 0},      {0.1f, 1.5f, 1600}, {0.0f, 0.7f, 700},  {0.0f, 2.0009f, 2000},
        {-0.2f, 1.0f, 800},   // a negative remote latency moves the start earlier...
        {-0.5f, 0.2f, 0},     // ...but never before the beginning
        {-3.0f, 0.0f, 0},
    };
    for (const auto& c : cases) {
        Quofen::SoundHooks::Current().MusicTimeLatency = [&c] { return c.latency; };
        // Comes after the hook is replaced, so that this row's latency is the one in force when
        // PlaySong seeks.
        Sound->UpdateMusicLatency();
        Sound->PlaySong(c.time);
        EXPECT_EQ(Position(), c.ms) << c.latency << " + " << c.time;
        EXPECT_TRUE(Sound->Helper().IsPlaying);
        Sound->SetPauseSong(true);
        // Resuming seeks again from the time it is given, so it must apply the latency just as
        // PlaySong does. No clock time passes here, which is why the match can be exact.
        Sound->ResumeSong(c.time);
        EXPECT_EQ(Position(), c.ms) << "resume " << c.latency << " + " << c.time;
    }
}

TEST_F(SoundPlayback, MusicFollowsTheEngineClockAndPitch) {
    LoadLocal();
    Sound->PlaySong(0);
    harness.RunFor(1.0);
    EXPECT_NEAR(Position(), 1000, 20);
    EXPECT_NEAR(Sound->GetCurrentSongTime(), 1.0f, 0.02f);
    Sound->SetPauseSong(true);
    // The clock moves on by half a second but a paused song must stay where it was.
    harness.RunFor(0.5);
    EXPECT_NEAR(Position(), 1000, 20);
    Sound->ChangeSpeed(1.15f);
    // Restarting from zero keeps the first second out of the sum: 2.0 s at pitch 1.15 is 2.3 s of
    // music, or 2300 ms.
    Sound->PlaySong(0);
    harness.RunFor(2.0);
    EXPECT_NEAR(Position(), 2300, 30);
    Sound->StopSong();
    // Stopping rewinds to zero, whereas the pause above kept the position.
    EXPECT_EQ(Position(), 0u);
    EXPECT_FALSE(Sound->IsPlayingSong(1));
}

TEST_F(SoundPlayback, SoundSwitchSilencesEffectsOnly) {
    EXPECT_TRUE(Sound->IsSoundOn());  // nothing stored yet: on
    Sound->PlayButtonSound();
    EXPECT_EQ(OneShots(), 1u);

    EXPECT_FALSE(Sound->ChangeSoundSetting());
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt(Quofen::QFPlayerPrefsDefine::SOUND_STATUS, -1), 0);
    // Three different entry points are tried while the switch is off, and the count must stay at
    // the one shot from before. No harness time is run between these checks, so that first shot is
    // still counted when the forced one makes two.
    Sound->PlayButtonSound();
    Sound->PlaySound(Quofen::SoundManager::ERROR_RIVER);
    Sound->PlaySoundInstance(Quofen::SoundManager::HAND_CLAP);
    EXPECT_EQ(OneShots(), 1u);
    Sound->PlaySound(Quofen::SoundManager::ZD_STAR(2), true);  // forced effects still sound
    EXPECT_EQ(OneShots(), 2u);

    Sound->LoadSongListeningZindle(LocalSong(3), {}, false);  // previews and music play regardless
    EXPECT_TRUE(Sound->IsPlayingSong(3));
    harness.RunFor(0.5);
    EXPECT_GT(Position(), 400u);

    EXPECT_TRUE(Sound->ChangeSoundSetting());
    EXPECT_EQ(engine::Prefs::GetInt(Quofen::QFPlayerPrefsDefine::SOUND_STATUS, -1), 1);
}

TEST_F(SoundPlayback, ListenLastSongLeavesTheRunningPreviewAlone) {
    engine::Prefs::SetInt(Quofen::QFPlayerPrefsDefine::LAST_SONG_ID, 9);
    // Only ID 9 resolves to a song, so the preview can start only if the stored last ID is the one
    // looked up.
    Quofen::SoundHooks::Current().GetSongData = [](int id) -> std::optional<Quofen::SongDataModel> {
        if (id == 9) return LocalSong(9);
        return std::nullopt;
    };
    Sound->ListenLastSong(false);
    EXPECT_TRUE(Sound->IsPlayingSong(9));
    EXPECT_TRUE(Sound->IsListeningSong(9));
    const auto sound = Sound->Helper().sound;
    harness.RunFor(1.0);

    // The first load has already been recorded, so the list is emptied to show what the second
    // call posts by itself.
    Events.clear();
    Sound->ListenLastSong(false);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(Sound->Helper().sound, sound);
    EXPECT_GT(Position(), 900u);

    // Forced, the same song restarts from its beginning without a reload.
    Sound->ListenLastSong(true);
    // The loaded event is posted even though nothing is reloaded; the unchanged sound pointer on
    // the next line shows that the same object was reused.
    EXPECT_EQ(Events, (Strings{"LoadSongMP3Success"}));
    EXPECT_EQ(Sound->Helper().sound, sound);
    EXPECT_EQ(Position(), 0u);
    EXPECT_TRUE(Sound->Helper().IsPlaying);
}

TEST_F(SoundPlayback, HomePreviewPrefersTheDailyFreeSong) {
    Quofen::SoundHooks::Current().GetSongData = [](int id) { return std::optional(LocalSong(id)); };
    Quofen::SoundHooks::Current().IsSongDailyFreeOnHome = [] { return true; };
    Quofen::SoundHooks::Current().RandomDailySong = [] { return 12; };
    Sound->ListenLastSong(false);
    EXPECT_EQ(Sound->LastSongListeningID(), 12);

    // A song already chosen for play keeps the preview on the last song.
    Quofen::SoundHooks::Current().CurrentSong = [] { return std::optional(LocalSong(4)); };
    // The daily hooks still answer true and 12 here, so getting 6 shows that the chosen song alone
    // turns the daily preview off.
    engine::Prefs::SetInt(Quofen::QFPlayerPrefsDefine::LAST_SONG_ID, 6);
    Sound->ListenLastSong(false);
    EXPECT_EQ(Sound->LastSongListeningID(), 6);
    EXPECT_EQ(Sound->CurrentSongLoaded(), 6);
}

TEST_F(SoundPlayback, PlayingALoadedSongLoopsOnlyWhereAsked) {
    // LocalSong gives every ID the same bundled music, so the loop flag has to follow from the
    // loading call and not from the song.
    Sound->LoadSongMode(LocalSong(1));
    EXPECT_FALSE(Sound->Helper().sound->IsLooping());
    Sound->LoadSongListeningZindle(LocalSong(2), {}, false);
    EXPECT_TRUE(Sound->Helper().sound->IsLooping());
    Sound->LoadSong(LocalSong(3));
    EXPECT_TRUE(Sound->Helper().sound->IsLooping());
    // Loading for play stops the preview.
    Sound->LoadSongListeningZindle(LocalSong(2), {}, false);
    Sound->LoadSongMode(LocalSong(1));
    EXPECT_FALSE(Sound->IsListening());
    EXPECT_FALSE(Sound->Helper().IsPlaying);
}

TEST_F(SoundPlayback, EndedSongPlaysAgainFromAPosition) {
    LoadLocal();
    const auto length = Sound->Helper().SoundLength;
    // Starts 0.1 s before the end, for example at 29.9 s for a length of 30000 ms, so the 0.5 s
    // that follow are sure to pass it.
    Sound->PlaySong(static_cast<float>(length) / 1000.0f - 0.1f);
    harness.RunFor(0.5);  // runs off the end
    Sound->PlaySong(1.0f);
    EXPECT_EQ(Position(), 1000u);
    harness.RunFor(0.25);
    EXPECT_NEAR(Position(), 1250, 20);
}

TEST_F(SoundPlayback, IngameEmittersGrowOnlyWhenAllowed) {
    auto* go = engine::GameObject::Create("sfx");
    // The object stays inactive until m_listSound is filled, so the controller is activated with
    // its list complete.
    go->SetActive(false);
    auto* pool = go->AddComponent<Quofen::SoundIngameController>();
    pool->m_listSound = {{Quofen::SoundManager::HAND_CLAP, 1, true}, {Quofen::SoundManager::ERROR_RIVER, 1, false}, {"", 3, true}};
    go->SetActive(true);

    EXPECT_EQ(pool->PlaySound(Quofen::SoundManager::HAND_CLAP), 0);
    EXPECT_EQ(pool->PlaySound(Quofen::SoundManager::HAND_CLAP), 1);  // all busy: one more
    EXPECT_EQ(pool->EmitterCount(Quofen::SoundManager::HAND_CLAP), 2u);
    EXPECT_EQ(pool->PlaySound(Quofen::SoundManager::ERROR_RIVER), 0);
    // The single emitter is busy and this entry may not grow, so the answer is -1 and not an
    // index. Stopping index 0 below makes that same index available again.
    EXPECT_EQ(pool->PlaySound(Quofen::SoundManager::ERROR_RIVER), -1);
    EXPECT_EQ(pool->PlaySound("event:/unknown"), -1);

    EXPECT_TRUE(pool->StopSound(Quofen::SoundManager::ERROR_RIVER, 0, false));
    EXPECT_EQ(pool->PlaySound(Quofen::SoundManager::ERROR_RIVER), 0);
    // Growth left HAND_CLAP with indexes 0 and 1, so 2 is refused, while -1 is accepted as a
    // special value.
    EXPECT_FALSE(pool->StopSound(Quofen::SoundManager::HAND_CLAP, 2, false));
    EXPECT_TRUE(pool->StopSound(Quofen::SoundManager::HAND_CLAP, -1, true));
    EXPECT_FALSE(pool->StopSound("event:/unknown", 0, true));
    // Two HAND_CLAP emitters after growth plus one for ERROR_RIVER make three children; the third
    // list entry adds none.
    EXPECT_EQ(go->transform()->childCount(), 3);
}

}  // namespace
