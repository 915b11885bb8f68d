// Sound events by path through the bank manifest.
#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EventEmitter.h"
#include "engine/audio/EventInstance.h"
#include "engine/audio/EventSystem.h"
#include "engine/audio/Sound.h"

#include <gtest/gtest.h>

using namespace engine::audio;

namespace {

// Gives each test a fresh system on the silent device with the bundled bank loaded, so banks added
// by one test are not seen by the next.
class AudioEvents : public ::testing::Test {
protected:
    void SetUp() override {
        m_system = AudioSystem::Create({AudioBackendKind::Null, m_clock.Function()});
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against an
        // empty bank.
        ASSERT_TRUE(Bank().LoadBankManifest(audiotest::GeneratedAssets() / "Audio" / "Banks.json"));
    }

    EventSystem& Bank() { return m_system->GetEventSystem(); }

    // Must stay declared before m_system: the system's clock function points into this object, and
    // members are destroyed in reverse order, so the system goes first.
    audiotest::SteppedClock m_clock;
    std::unique_ptr<AudioSystem> m_system;
};

TEST_F(AudioEvents, TheBundledBanksPlayEveryEffectTheGameUses) {
    for (const char* path : {"event:/SoundFX/error_river", "event:/SoundFX/handclap", "event:/MiniGame/zd_star_take",
                             "event:/MiniGame/zd_star_1", "event:/MiniGame/zd_star_2", "event:/MiniGame/zd_star_3",
                             "event:/Master/button_sound"}) {
        // Asked before creating, since CreateInstance hands back an object even for an unknown
        // path.
        ASSERT_TRUE(Bank().HasEvent(path)) << path;
        auto instance = Bank().CreateInstance(path);
        EXPECT_TRUE(instance->IsValid()) << path;
        instance->Start();
        // The clock stands still between Start and this check, so even a very short effect is
        // still playing.
        EXPECT_TRUE(instance->IsPlaying()) << path;
    }
}

TEST_F(AudioEvents, OneShotsPlayOutAndAreLetGo) {
    Bank().PlayOneShot("event:/SoundFX/handclap");
    Bank().PlayOneShot("event:/SoundFX/handclap");  // overlaps itself
    EXPECT_EQ(Bank().ActiveOneShotCount(), 2u);
    // The two steps bracket the clap's length: both copies still sound at 0.1 s and are over by
    // 5.1 s. Update runs after each step, before the count is read.
    m_clock.Now += 0.1;
    m_system->Update();
    EXPECT_EQ(Bank().ActiveOneShotCount(), 2u);
    m_clock.Now += 5.0;
    m_system->Update();
    EXPECT_EQ(Bank().ActiveOneShotCount(), 0u);
}

TEST_F(AudioEvents, AnUnknownEventIsLoggedOnceAndOtherwiseIgnored) {
    audiotest::LogCatcher log;
    Bank().PlayOneShot("event:/Mewbite/eat_full");
    Bank().PlayOneShot("event:/Mewbite/eat_full");
    // An unknown path gives an invalid instance rather than null. It keeps its path, and Start
    // does nothing, so callers need no check of their own.
    auto instance = Bank().CreateInstance("event:/Mewbite/eat_full");
    instance->Start();
    EXPECT_FALSE(instance->IsValid());
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_EQ(instance->GetPath(), "event:/Mewbite/eat_full");
    EXPECT_EQ(Bank().ActiveOneShotCount(), 0u);
    // Three uses of the path, two as one-shots and one as an instance, share a single log line.
    EXPECT_EQ(log.Lines.size(), 1u);
    EXPECT_EQ(log.CountContaining("event:/Mewbite/eat_full"), 1);
}

TEST_F(AudioEvents, InstancesStartOverStopAndRelease) {
    auto instance = Bank().CreateInstance("event:/MiniGame/zd_star_1");
    EXPECT_FALSE(instance->IsPlaying());
    instance->Start();
    // No Update call follows: IsPlaying alone notices that the time has passed.
    m_clock.Now += 5.0;
    EXPECT_FALSE(instance->IsPlaying());  // played out
    instance->Start();
    EXPECT_TRUE(instance->IsPlaying());
    instance->Stop();
    EXPECT_FALSE(instance->IsPlaying());
    // Release is final, unlike Stop: a later Start plays nothing and the instance is no longer
    // valid.
    instance->Release();
    instance->Start();
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_FALSE(instance->IsValid());
}

TEST_F(AudioEvents, EmittersReplayTheirEvent) {
    EventEmitter emitter(Bank(), "event:/SoundFX/error_river");
    EXPECT_EQ(emitter.GetPath(), "event:/SoundFX/error_river");
    emitter.Play();
    EXPECT_TRUE(emitter.IsPlaying());
    emitter.Stop();
    EXPECT_FALSE(emitter.IsPlaying());
    emitter.Play();
    EXPECT_TRUE(emitter.IsPlaying());
    // An emitter may be built on an unknown path; playing it is harmless.
    EventEmitter unknown(Bank(), "event:/nothing");
    unknown.Play();
    EXPECT_FALSE(unknown.IsPlaying());
}

TEST_F(AudioEvents, ManifestsAddUpAndLaterEntriesWin) {
    // This overload takes the manifest as text, so the folder that holds its samples is passed
    // along with it.
    const auto sfx = audiotest::GeneratedAssets() / "Audio" / "SFX";
    // Every effect of the second bank is the button's click, short and known.
    ASSERT_TRUE(Bank().LoadBankManifest(
        R"({"Events": {"event:/SoundFX/handclap": "button_sound.ogg", "event:/Extra/click": "button_sound.ogg",
                       "event:/Extra/broken": 7}})",
        sfx));
    EXPECT_TRUE(Bank().HasEvent("event:/Extra/click"));
    // The entry maps to a number instead of a file name. It is dropped alone, while the load
    // succeeds and its neighbours are kept.
    EXPECT_FALSE(Bank().HasEvent("event:/Extra/broken"));
    EXPECT_TRUE(Bank().HasEvent("event:/MiniGame/zd_star_2"));

    const auto button = m_system->CreateSound(sfx / "button_sound.ogg");
    auto clap = Bank().CreateInstance("event:/SoundFX/handclap");
    clap->Start();
    // Steps 10 ms past the click's measured length; a click of 120 ms would give 0.13 s. The check
    // can tell the samples apart only while the clap's own sample lasts longer than that.
    m_clock.Now += button->GetLengthMs() / 1000.0 + 0.01;
    EXPECT_FALSE(clap->IsPlaying());  // it was the short click, not the clap
}

TEST_F(AudioEvents, BrokenManifestsAndMissingSamplesAreReported) {
    audiotest::LogCatcher log;
    EXPECT_FALSE(Bank().LoadBankManifest("not json", "."));
    // Keys are case-sensitive: lower-case "events" does not count as the required "Events".
    EXPECT_FALSE(Bank().LoadBankManifest(R"({"events": {}})", "."));
    EXPECT_FALSE(Bank().LoadBankManifest(audiotest::GeneratedAssets() / "Audio" / "NoBanks.json"));
    EXPECT_EQ(log.Lines.size(), 3u);

    // Loading does not look for the samples. The missing file comes to light on first play, and
    // the second play adds no further line.
    ASSERT_TRUE(Bank().LoadBankManifest(R"({"Events": {"event:/Gone": "gone.ogg"}})", "/nonexistent"));
    // Drops the three lines from above, so the count below covers only the two plays.
    log.Lines.clear();
    Bank().PlayOneShot("event:/Gone");
    Bank().PlayOneShot("event:/Gone");
    EXPECT_EQ(log.CountContaining("gone.ogg"), 1);
    // Earlier events are still there.
    EXPECT_TRUE(Bank().CreateInstance("event:/SoundFX/handclap")->IsValid());
}

}  // namespace
