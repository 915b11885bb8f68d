// Playback through OpenAL Soft's own silent device, which mixes in real
// time: positions must follow the wall clock, at any pitch.
#include "engine_audio/AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Channel.h"
#include "engine/audio/Sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace engine::audio;
using Clock = std::chrono::steady_clock;

namespace {

class RealtimeOpenALPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        // OpenAL reads this once, on its first use in the process.
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        m_system = AudioSystem::Create({AudioBackendKind::OpenAL, {}});
        ASSERT_NE(m_system, nullptr);
        ASSERT_EQ(m_system->GetBackendKind(), AudioBackendKind::OpenAL);
        m_song = m_system->CreateSound(audiotest::SongFile("jingle_bells.ogg"));
        ASSERT_NE(m_song, nullptr);
    }

    // Plays from `from` for `seconds` of real time; returns the position
    // read and the real milliseconds that passed.
    std::pair<double, double> PlayFor(double seconds, float pitch, std::uint32_t from = 0) {
        auto channel = m_system->PlaySound(m_song, nullptr, true);
        channel->SetPitch(pitch);
        channel->SetPositionMs(from);
        const auto start = Clock::now();
        channel->SetPaused(false);
        std::this_thread::sleep_until(start + std::chrono::duration<double>(seconds));
        const double position = channel->GetPositionMs();
        const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return {position - from, elapsed};
    }

    std::unique_ptr<AudioSystem> m_system;
    std::shared_ptr<Sound> m_song;
};

TEST_F(RealtimeOpenALPlayback, TwoSecondsOfPlayReadTwoThousandMilliseconds) {
    const auto [played, elapsed] = PlayFor(2.0, 1.0f);
    EXPECT_NEAR(played, 2000, 60);
    EXPECT_NEAR(played, elapsed, 60);
}

TEST_F(RealtimeOpenALPlayback, PitchSpeedsThePositionUp) {
    const auto [played, elapsed] = PlayFor(2.0, 1.15f);
    EXPECT_NEAR(played, 2300, 70);
    EXPECT_NEAR(played, elapsed * 1.15, 70);
}

TEST_F(RealtimeOpenALPlayback, SeeksBeforeTheFirstPlayAndWhilePaused) {
    auto channel = m_system->PlaySound(m_song, nullptr, true);
    EXPECT_EQ(channel->GetLengthMs(), m_song->GetLengthMs());
    channel->SetPositionMs(10000);
    EXPECT_NEAR(channel->GetPositionMs(), 10000, 1);
    channel->SetPaused(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    channel->SetPaused(true);
    const auto paused = channel->GetPositionMs();
    EXPECT_NEAR(paused, 10300, 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(channel->GetPositionMs(), paused);
    channel->SetPositionMs(30000);
    EXPECT_NEAR(channel->GetPositionMs(), 30000, 1);

    const auto [played, elapsed] = PlayFor(0.5, 1.0f, m_song->GetLengthMs() - 200);
    EXPECT_NEAR(played, 200, 1);  // the song ended and stays at its end
}

TEST_F(RealtimeOpenALPlayback, LengthsAgreeWithTheSilentDevice) {
    auto silent = AudioSystem::Create({AudioBackendKind::Null, {}});
    EXPECT_EQ(silent->CreateSound(audiotest::SongFile("jingle_bells.ogg"))->GetLengthMs(), m_song->GetLengthMs());
}

// With no device at all the system plays silently and says so once. Run in
// a fresh process: OpenAL picks its drivers only once per process.
TEST(RealtimeOpenALFallback, NoDeviceMeansTheSilentDeviceAndOneLogLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            audiotest::LogCatcher log;
            auto system = AudioSystem::Create();
            const bool silent = system && system->GetBackendKind() == AudioBackendKind::Null;
            const bool oneLine = log.Lines.size() == 1;
            std::exit(silent && oneLine ? 0 : (silent ? 2 : 1));
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
