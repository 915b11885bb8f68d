// Playback on the silent device, whose positions follow a clock the test
// steps by hand.
#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Channel.h"
#include "engine/audio/ChannelGroup.h"
#include "engine/audio/Sound.h"

#include <gtest/gtest.h>

using namespace engine::audio;
using audiotest::SteppedClock;

namespace {

// Runs each test on a fresh silent device. No test here calls Update: positions and ends are
// worked out from the clock when a channel is asked.
class AudioNullPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        m_system = AudioSystem::Create({AudioBackendKind::Null, m_clock.Function()});
        ASSERT_NE(m_system, nullptr);
        ASSERT_EQ(m_system->GetBackendKind(), AudioBackendKind::Null);
    }

    // Creates a new sound on each call, so releasing or looping one leaves the others alone. The
    // check is an EXPECT because GoogleTest's fatal ASSERT can't be used in a function that
    // returns a value.
    std::shared_ptr<Sound> Song(bool loop = false) {
        auto sound = m_system->CreateSound(audiotest::SongFile("ode_to_joy.ogg"), loop);
        EXPECT_NE(sound, nullptr);
        return sound;
    }

    void Advance(double seconds) { m_clock.Now += seconds; }

    // Declared before m_system so that it outlives it: the system reads the time through a pointer
    // to this clock.
    SteppedClock m_clock;
    std::unique_ptr<AudioSystem> m_system;
};

TEST_F(AudioNullPlayback, PositionAdvancesOnlyWhileUnpaused) {
    // The last argument starts the channel paused, so the 3 s that follow count for nothing.
    auto channel = m_system->PlaySound(Song(), nullptr, true);
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->GetPaused());
    EXPECT_TRUE(channel->IsPlaying());  // paused still holds its sound
    Advance(3.0);
    EXPECT_EQ(channel->GetPositionMs(), 0u);

    channel->SetPaused(false);
    Advance(1.0);
    EXPECT_EQ(channel->GetPositionMs(), 1000u);
    channel->SetPaused(true);
    Advance(5.0);
    EXPECT_EQ(channel->GetPositionMs(), 1000u);
    channel->SetPaused(false);
    Advance(0.25);
    // 1000 ms from before the pause plus 250 ms after it; the 5 s spent paused are left out.
    EXPECT_EQ(channel->GetPositionMs(), 1250u);
}

TEST_F(AudioNullPlayback, SeekingWorksPausedAndPlaying) {
    auto channel = m_system->PlaySound(Song(), nullptr, true);
    // A seek on a paused channel shows at once, and playback later goes on from there: 1600 + 500
    // = 2100.
    channel->SetPositionMs(1600);
    EXPECT_EQ(channel->GetPositionMs(), 1600u);
    channel->SetPaused(false);
    Advance(0.5);
    EXPECT_EQ(channel->GetPositionMs(), 2100u);
    // A seek while playing drops the time counted so far, so 0.1 s later the position is 10100,
    // not 2200.
    channel->SetPositionMs(10000);
    Advance(0.1);
    EXPECT_EQ(channel->GetPositionMs(), 10100u);
}

TEST_F(AudioNullPlayback, PitchScalesTheRateAndNeverJumps) {
    struct Case {
        float pitch;
        double seconds;
        std::uint32_t expected;
    };
    // Expected values are seconds times pitch: 2.0 s at 1.15 gives 2300 ms. Pitch 0 is allowed and
    // holds the position still.
    for (const Case c : {Case{1.15f, 2.0, 2300}, Case{0.5f, 1.0, 500}, Case{2.0f, 0.25, 500}, Case{0.0f, 3.0, 0}}) {
        auto channel = m_system->PlaySound(Song());
        channel->SetPitch(c.pitch);
        Advance(c.seconds);
        // 1.15f has no exact binary value, so the result may be off by 1 ms.
        EXPECT_NEAR(channel->GetPositionMs(), c.expected, 1) << "pitch " << c.pitch;
    }
    // A change of pitch keeps the time already played at the old rate.
    auto channel = m_system->PlaySound(Song());
    Advance(1.0);
    channel->SetPitch(1.5f);
    // Read with no time passed since the change. Applying the new pitch to all the time since the
    // start would give 1500 here, and 3000 instead of 2500 a second later.
    EXPECT_EQ(channel->GetPositionMs(), 1000u);
    Advance(1.0);
    EXPECT_EQ(channel->GetPositionMs(), 2500u);
    EXPECT_FLOAT_EQ(channel->GetPitch(), 1.5f);
}

TEST_F(AudioNullPlayback, ASoundThatDoesNotLoopEndsAndStaysAtItsEnd) {
    auto sound = Song();
    auto channel = m_system->PlaySound(sound);
    const std::uint32_t length = sound->GetLengthMs();
    EXPECT_GT(length, 40000u);
    EXPECT_EQ(channel->GetLengthMs(), length);
    // From 300 ms before the end, the first 0.2 s leaves 100 ms to play and the second runs 100 ms
    // past it. The position then stays at the length instead of counting on.
    channel->SetPositionMs(length - 300);
    Advance(0.2);
    EXPECT_TRUE(channel->IsPlaying());
    Advance(0.2);
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_EQ(channel->GetPositionMs(), length);
    // An ended channel is done: seeking and unpausing bring nothing back.
    channel->SetPositionMs(0);
    channel->SetPaused(false);
    Advance(1.0);
    EXPECT_FALSE(channel->IsPlaying());
}

TEST_F(AudioNullPlayback, ALoopingSoundWrapsAround) {
    auto sound = Song(true);
    auto channel = m_system->PlaySound(sound);
    channel->SetPositionMs(sound->GetLengthMs() - 100);
    // 100 ms finish the first round and the other 200 carry over into the next.
    Advance(0.3);
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_NEAR(channel->GetPositionMs(), 200u, 1);
    channel->SetPitch(2.0f);
    Advance(sound->GetLengthMs() / 1000.0);  // two whole lengths at double speed
    EXPECT_NEAR(channel->GetPositionMs(), 200u, 3);  // the length in whole ms is a little short
}

TEST_F(AudioNullPlayback, StoppedChannelIsSilentAndInert) {
    auto channel = m_system->PlaySound(Song());
    Advance(1.0);
    channel->Stop();
    EXPECT_FALSE(channel->IsPlaying());
    // Stopping resets the position to 0, while a sound that runs out keeps its full length as
    // position. Callers can tell the two apart by this.
    EXPECT_EQ(channel->GetPositionMs(), 0u);
    // Calls on a stopped channel are accepted and change nothing, so whoever still holds it need
    // not check first.
    channel->SetPositionMs(500);
    channel->SetPaused(false);
    channel->SetPitch(1.2f);
    Advance(1.0);
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_EQ(channel->GetPositionMs(), 0u);
}

TEST_F(AudioNullPlayback, GroupsPauseAndStopTheirChannelsParentsIncluded) {
    auto music = m_system->CreateChannelGroup("Music");
    EXPECT_EQ(music->GetName(), "Music");
    auto inMusic = m_system->PlaySound(Song(), music);
    // No group is named, so this one lands in the master group and serves as the control: pausing
    // Music must not hold it.
    auto inMaster = m_system->PlaySound(Song());
    EXPECT_EQ(inMusic->GetGroup(), music);
    EXPECT_EQ(inMaster->GetGroup(), m_system->GetMasterChannelGroup());

    Advance(1.0);
    music->SetPaused(true);
    Advance(1.0);
    EXPECT_EQ(inMusic->GetPositionMs(), 1000u);
    EXPECT_FALSE(inMusic->GetPaused());  // its own flag is untouched
    EXPECT_EQ(inMaster->GetPositionMs(), 2000u);

    // Unpausing the group while the master is paused keeps it still.
    m_system->GetMasterChannelGroup()->SetPaused(true);
    // A channel moves only while its own flag, its group's and the master's are all off.
    music->SetPaused(false);
    Advance(1.0);
    EXPECT_EQ(inMusic->GetPositionMs(), 1000u);
    EXPECT_EQ(inMaster->GetPositionMs(), 2000u);
    m_system->GetMasterChannelGroup()->SetPaused(false);
    Advance(1.0);
    // Both paused stretches are left out: one second before the first pause and one after the last
    // make 2000.
    EXPECT_EQ(inMusic->GetPositionMs(), 2000u);

    // Stopping the master also ends the channel in Music, though that group was created without
    // naming a parent.
    m_system->GetMasterChannelGroup()->Stop();
    EXPECT_FALSE(inMusic->IsPlaying());
    EXPECT_FALSE(inMaster->IsPlaying());
}

TEST_F(AudioNullPlayback, ReleasingASoundStopsItsChannels) {
    auto sound = Song();
    auto first = m_system->PlaySound(sound);
    // One channel plays and one is paused, as Release has to end both kinds.
    auto second = m_system->PlaySound(sound, nullptr, true);
    sound->Release();
    EXPECT_TRUE(sound->IsReleased());
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
    // Playing a released sound returns null, so the result needs a check before use.
    EXPECT_EQ(m_system->PlaySound(sound), nullptr);
}

TEST_F(AudioNullPlayback, SoundsFromMemoryMatchSoundsFromFiles) {
    const auto bytes = audiotest::ReadBytes(audiotest::SongFile("ode_to_joy.ogg"));
    ASSERT_FALSE(bytes.empty());
    auto fromMemory = m_system->CreateSoundFromMemory(bytes, true);
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(fromMemory->GetLengthMs(), Song()->GetLengthMs());
    EXPECT_TRUE(fromMemory->IsLooping());
    auto channel = m_system->PlaySound(fromMemory);
    // The position is checked as well as the length, to show that a sound made from memory really
    // plays.
    Advance(0.75);
    EXPECT_EQ(channel->GetPositionMs(), 750u);
}

TEST_F(AudioNullPlayback, DataThatIsNotOggVorbisGivesNoSoundAndALogLine) {
    audiotest::LogCatcher log;
    const std::vector<std::uint8_t> garbage(4096, 0x5a);
    EXPECT_EQ(m_system->CreateSoundFromMemory(garbage), nullptr);
    EXPECT_EQ(m_system->CreateSoundFromMemory({}), nullptr);
    EXPECT_EQ(m_system->CreateSound(audiotest::SongFile("no_such_song.ogg")), nullptr);
    // A chart is a real file but not audio.
    EXPECT_EQ(m_system->CreateSound(audiotest::SongFile("ode_to_joy.json")), nullptr);
    // One line for each of the four failed loads above, the empty input included.
    EXPECT_EQ(log.Lines.size(), 4u);
    EXPECT_EQ(log.CountContaining("no_such_song.ogg"), 1);
    // Comes after the log count, so whether a null sound is logged is left open; only the null
    // result is fixed.
    EXPECT_EQ(m_system->PlaySound(nullptr), nullptr);
}

}  // namespace
