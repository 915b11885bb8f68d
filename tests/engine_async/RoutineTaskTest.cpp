/*
 * Checks the bridge that lets a task await a routine: RunRoutineAsync puts the routine on a runner
 * and returns a task that ends as the routine does. The fixture owns a runner and a scheduler and
 * steps them in that order in each frame, so a routine that ends or fails by itself completes the
 * awaiting task within the same frame. Scaled time runs at half speed, which shows what clock a
 * wait follows.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/RoutineTask.h"

namespace {

using engine::Routine;
using engine::Task;

Routine ScaledWait(double seconds) { co_await engine::WaitForSeconds(seconds); }

Routine Forever() {
    while (true) co_await engine::NextFrame();
}

Routine FailAfterAFrame() {
    co_await engine::NextFrame();
    throw std::runtime_error("routine broke");
}

// Turns the three ways the inner task can end into text: normal end, cancellation, or the message
// of its exception.
Task<std::string> Describe(Task<void> inner) {
    try {
        co_await inner;
        co_return "ended";
    } catch (const engine::OperationCanceled&) {
        co_return "stopped";
    } catch (const std::exception& e) {
        co_return e.what();
    }
}

class RoutineTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::MarkMainThread();
        engine::MainThread::Drain();
        engine::TaskScheduler::SetCurrent(&tasks);
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& message) {
            if (level == engine::LogLevel::Error) errors.push_back(message);
        });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        // The current scheduler is a member of the fixture, so the global pointer must be cleared
        // before the fixture goes.
        engine::TaskScheduler::SetCurrent(nullptr);
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            scaled += timeScale / 60.0;
            unscaled += 1 / 60.0;
            engine::MainThread::Drain();
            routines.Step();
            tasks.Step();
            routines.StepEndOfFrame();
        }
    }

    double scaled = 0;
    double unscaled = 0;
    double timeScale = 0.5;
    std::vector<std::string> errors;
    engine::RoutineRunner routines{[this] { return scaled; }, [this] { return unscaled; }};
    engine::TaskScheduler tasks{[this] { return unscaled; }};
};

TEST_F(RoutineTaskTest, ATaskAwaitsARoutineOnScaledTime) {
    Task<std::string> t = Describe(engine::RunRoutineAsync(routines, ScaledWait(0.5)));
    // At half speed a frame adds 1/120 s, so 0.5 s takes 60 frames. On the unscaled clock it would
    // have ended after 30.
    Frame(59);
    EXPECT_FALSE(t.IsCompleted());
    Frame();
    EXPECT_EQ(t.Result(), "ended");
    EXPECT_EQ(routines.RunningCount(), 0u);
}

TEST_F(RoutineTaskTest, AStoppedOrFailingRoutineEndsTheTaskAccordingly) {
    int owner = 0;
    // The owner is passed along so that StopAllOf can find this routine and leave others alone.
    Task<std::string> stopped = Describe(engine::RunRoutineAsync(routines, Forever(), &owner));
    Task<std::string> failed = Describe(engine::RunRoutineAsync(routines, FailAfterAFrame()));
    Frame();
    EXPECT_EQ(failed.Result(), "routine broke");
    routines.StopAllOf(&owner);
    EXPECT_FALSE(stopped.IsCompleted());  // not from inside the stop
    Frame();
    EXPECT_EQ(stopped.Result(), "stopped");
    // A failure handed to the task is not reported to the log as well.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
