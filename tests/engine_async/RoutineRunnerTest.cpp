/*
 * Drives a RoutineRunner by hand, on clocks the fixture owns, and checks when routines start,
 * wait, resume, fail and are destroyed. Frame moves the clocks first and then calls Step and
 * StepEndOfFrame, so time stands still while routines run. The helper routines report through
 * references to locals of the test, such as a log, a flag or a counter, which the test reads
 * between frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::RoutineRunner;
using engine::WaitForEndOfFrame;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;
using engine::WaitWhile;

constexpr double FRAME = 1.0 / 60.0;

// Counts how often the frame holding it was destroyed.
struct Sentinel {
    int* Destroyed;
    ~Sentinel() { ++*Destroyed; }
};

// Logs its start before any wait, then one line after each frame waited; with frames at 0 it ends
// without waiting. name is taken by value because a coroutine keeps its own copy of such a
// parameter, while log is a reference and must outlive the routine.
Routine Record(std::vector<std::string>& log, std::string name, int frames) {
    log.push_back(name + " start");
    for (int i = 1; i <= frames; ++i) {
        co_await NextFrame();
        log.push_back(name + " " + std::to_string(i));
    }
}

// Builds the inner routine only when it runs itself, and sets done only if that routine ends
// normally: an exception leaves through the co_await and skips the assignment. The function object
// stays in this frame for as long as the inner routine waits.
Routine SetAfter(bool& done, std::function<Routine()> wait) {
    co_await wait();
    done = true;
}

Routine Seconds(double s) { co_await WaitForSeconds(s); }
Routine Realtime(double s) { co_await WaitForSecondsRealtime(s); }

// Never ends by itself, so destroyed rises only when the runner drops its frame. A test must stop
// it before returning: the runner belongs to the fixture and outlives the local counter the guard
// writes to.
Routine Guarded(int& destroyed, int& resumed) {
    Sentinel guard{&destroyed};
    while (true) {
        co_await NextFrame();
        ++resumed;
    }
}

class RoutineRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& message) {
            if (level == engine::LogLevel::Error) errors.push_back(message);
        });
    }
    // The sink captures the fixture and must be gone before the fixture is.
    void TearDown() override { engine::Log::SetSink(nullptr); }

    // One frame of the app: the clock moves, then routines, then the end of
    // the frame.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            scaled += FRAME * timeScale;
            unscaled += FRAME;
            ++frame;
            runner.Step();
            runner.StepEndOfFrame();
        }
    }

    // Frames until done is set, at most limit; -1 when it never is.
    int FramesUntil(const bool& done, int limit = 600) {
        // Runs a frame before looking at the flag, so 1 is the smallest answer, even for a routine
        // that needed no frame.
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done) return i;
        }
        return -1;
    }

    double scaled = 0;
    double unscaled = 0;
    double timeScale = 1;
    // Only used by the test that builds a runner with a frame source; the fixture's own runner has
    // none.
    std::uint64_t frame = 0;
    std::vector<std::string> errors;
    // Declared last, so it is destroyed first, while the clocks its lambdas read still exist.
    RoutineRunner runner{[this] { return scaled; }, [this] { return unscaled; }};
};

TEST_F(RoutineRunnerTest, StartRunsToTheFirstWaitAndEachStepResumesOnce) {
    std::vector<std::string> log;
    RoutineHandle h = runner.Start(Record(log, "a", 2));
    EXPECT_EQ(log, (std::vector<std::string>{"a start"}));
    EXPECT_TRUE(runner.IsRunning(h));
    Frame();
    EXPECT_EQ(log.back(), "a 1");
    Frame();
    EXPECT_EQ(log.back(), "a 2");
    // The routine has no wait after "a 2", so it runs off its end in the same step and is already
    // gone here.
    EXPECT_FALSE(runner.IsRunning(h));
    EXPECT_EQ(runner.RunningCount(), 0u);
    Frame();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(RoutineRunnerTest, TimedWaitsEndOnTheFirstFrameAtOrPastTheirTime) {
    struct Case {
        double seconds;
        // 0.21 s falls between frame 12 (0.2 s) and frame 13 (about 0.217 s), so it takes 13. Zero
        // and negative waits still cost one frame. 0.2f as a double is a few billionths above 0.2
        // and must end on frame 12 all the same.
        int frames;
    };
    // Sums of 1/60 s drift in floating point; each wait still ends on the
    // frame its time says, counted from where the previous case left the clock.
    for (Case c : {Case{0, 1}, Case{-1, 1}, Case{FRAME, 1}, Case{0.2, 12}, Case{0.2f, 12}, Case{0.21, 13}, Case{1.0, 60}}) {
        bool done = false;
        runner.Start(SetAfter(done, [c] { return Seconds(c.seconds); }));
        EXPECT_EQ(FramesUntil(done), c.frames) << c.seconds << " s";
    }
}

TEST_F(RoutineRunnerTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    // The scaled clock now stands still while the unscaled one goes on, so only the realtime wait
    // can end: 0.5 s at 60 frames a second is 30 frames.
    timeScale = 0;
    bool scaledDone = false;
    bool realDone = false;
    runner.Start(SetAfter(scaledDone, [] { return Seconds(0.5); }));
    runner.Start(SetAfter(realDone, [] { return Realtime(0.5); }));
    EXPECT_EQ(FramesUntil(realDone), 30);
    Frame(60);
    EXPECT_FALSE(scaledDone);
    timeScale = 2;
    // At double speed a frame adds 1/30 s, so the 0.5 s that are still outstanding take 15 frames.
    EXPECT_EQ(FramesUntil(scaledDone), 15);
}

TEST_F(RoutineRunnerTest, ConditionsAreCheckedOncePerStepFromTheNextFrameOn) {
    int untilChecks = 0;
    int whileChecks = 0;
    bool flag = true;  // already true: WaitUntil still waits for a Step
    bool untilDone = false;
    bool whileDone = false;
    runner.Start(SetAfter(untilDone, [&] {
        // The references are parameters, not captures. A coroutine lambda's captures live in the
        // lambda object, here a temporary that is gone before the routine resumes, whereas
        // parameters are kept in the routine's frame.
        return [](int& checks, bool& f) -> Routine { co_await WaitUntil([&] { return ++checks, f; }); }(untilChecks,
                                                                                                            flag);
    }));
    runner.Start(SetAfter(whileDone, [&] {
        return [](int& checks, bool& f) -> Routine { co_await WaitWhile([&] { return ++checks, f; }); }(whileChecks,
                                                                                                            flag);
    }));
    // Starting the wait does not evaluate the condition; the first check belongs to the next Step.
    EXPECT_EQ(untilChecks, 0);
    Frame();
    EXPECT_TRUE(untilDone);
    EXPECT_EQ(untilChecks, 1);
    Frame(3);
    // One check in the first frame and three in the frames after it.
    EXPECT_EQ(whileChecks, 4);
    flag = false;
    Frame();
    EXPECT_TRUE(whileDone);
    EXPECT_EQ(whileChecks, 5);
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    co_await Record(log, "child", 2);
    log.push_back("parent after child");
    co_await Record(log, "instant", 0);  // ends at once: no frame is lost
    log.push_back("parent after instant");
    co_await NextFrame();
    log.push_back("parent end");
}

TEST_F(RoutineRunnerTest, AnAwaitedRoutineRunsToItsEndInsideItsCaller) {
    std::vector<std::string> log;
    RoutineHandle h = runner.Start(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    Frame();
    EXPECT_EQ(log.back(), "child 1");
    Frame();
    // Everything from "child 2" on happened in this one frame: the parent goes on in the same step
    // that ends its child, and the routine with 0 frames does not wait at all.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child 1", "child 2",
                                             "parent after child", "instant start", "parent after instant"}));
    Frame();
    EXPECT_EQ(log.back(), "parent end");
    EXPECT_FALSE(runner.IsRunning(h));
}

// With frames at 0 the exception is thrown while Start is still running the body, otherwise during
// a later step.
Routine Failing(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw std::runtime_error("boom");
}

Routine Catching(std::string& caught) {
    try {
        co_await Failing(1);
    } catch (const std::exception& e) {
        caught = e.what();
    }
}

TEST_F(RoutineRunnerTest, AFailureIsLoggedAndStopsOnlyItsRoutine) {
    std::vector<std::string> log;
    RoutineHandle other = runner.Start(Record(log, "other", 3));
    // The exception does not escape from Start: it is logged, and the handle returned belongs to a
    // routine that has already ended.
    RoutineHandle atOnce = runner.Start(Failing(0));
    RoutineHandle later = runner.Start(Failing(1));
    bool badDone = false;
    RoutineHandle badWait = runner.Start(SetAfter(badDone, [] {
        return []() -> Routine { co_await WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); }); }();
    }));
    EXPECT_FALSE(runner.IsRunning(atOnce));
    Frame();
    EXPECT_FALSE(runner.IsRunning(later));
    EXPECT_FALSE(runner.IsRunning(badWait));
    EXPECT_FALSE(badDone);
    // The first error came during Start; the other two came in the frame, in the order the
    // routines were started, which puts the predicate's message last.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    EXPECT_NE(errors[2].find("bad predicate"), std::string::npos);
    Frame(2);
    EXPECT_EQ(log.back(), "other 3");
    EXPECT_FALSE(runner.IsRunning(other));

    // A failure inside an awaited routine reaches its caller's co_await.
    std::string caught;
    runner.Start(Catching(caught));
    Frame();
    EXPECT_EQ(caught, "boom");
    // Still three, since an exception caught by the caller is not logged.
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(RoutineRunnerTest, ARoutineStartedDuringStepWaitsForTheNextFrame) {
    std::vector<std::string> log;
    auto starter = [](RoutineRunner& r, std::vector<std::string>& l) -> Routine {
        co_await NextFrame();
        r.Start(Record(l, "late", 1));
    };
    runner.Start(starter(runner, log));
    Frame();
    // Start runs the new routine to its first wait even in the middle of a Step, but that Step
    // does not resume it, so "late 1" is still to come.
    EXPECT_EQ(log, (std::vector<std::string>{"late start"}));
    Frame();
    EXPECT_EQ(log.back(), "late 1");
}

TEST_F(RoutineRunnerTest, WithAFrameSourceAWaitBegunInAFrameNeverEndsInThatFrame) {
    // The third function gives the number of the current frame. Without it the runner resumes a
    // NextFrame wait at the next Step, even if the routine was started earlier in the same frame.
    RoutineRunner framed([this] { return scaled; }, [this] { return unscaled; }, [this] { return frame; });
    std::vector<std::string> log;
    ++frame;  // frame 1 begins; a behaviour's Update starts the routine
    framed.Start(Record(log, "r", 1));
    framed.Step();  // the routines pass of frame 1
    // Only "r start" is there: the wait began in frame 1, so the Step of frame 1 passes it over.
    EXPECT_EQ(log.size(), 1u);
    ++frame;
    framed.Step();
    EXPECT_EQ(log.back(), "r 1");
}

TEST_F(RoutineRunnerTest, EndOfFrameWaitsResumeOnlyAtTheEndOfTheFrame) {
    int ends = 0;
    auto routine = [](int& n) -> Routine {
        while (true) {
            co_await WaitForEndOfFrame();
            ++n;
        }
    };
    runner.Start(routine(ends));
    // A plain Step leaves this kind of wait alone.
    runner.Step();
    EXPECT_EQ(ends, 0);
    runner.StepEndOfFrame();
    EXPECT_EQ(ends, 1);  // and its next wait is for the next frame's end
    runner.StepEndOfFrame();
    EXPECT_EQ(ends, 2);
    Frame(3);
    EXPECT_EQ(ends, 5);
}

TEST_F(RoutineRunnerTest, StoppingDestroysTheFrameWhereverTheStopComesFrom) {
    int destroyed = 0;
    int resumed = 0;

    // From outside.
    RoutineHandle a = runner.Start(Guarded(destroyed, resumed));
    runner.Stop(a);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(runner.IsRunning(a));
    runner.Stop(a);  // a stale handle is harmless

    // From inside another routine's step, before the victim's turn.
    RoutineHandle victim;
    // Takes the handle by reference because the victim is started after the killer. That order
    // matters: the killer gets its turn first in the step, so the victim is stopped before it can
    // resume and resumed stays 0.
    auto killer = [](RoutineRunner& r, RoutineHandle& target) -> Routine {
        co_await NextFrame();
        r.Stop(target);
    };
    runner.Start(killer(runner, victim));
    victim = runner.Start(Guarded(destroyed, resumed));
    Frame();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(resumed, 0);

    // From inside itself: it runs on to its next wait, then goes.
    auto suicidal = [](RoutineRunner& r, RoutineHandle& self, int& d, int& after) -> Routine {
        Sentinel guard{&d};
        co_await NextFrame();
        // The frame cannot be destroyed while its own code is running. The line after the stop is
        // still executed, and the frame goes at the next co_await, so after ends at 1, not 2.
        r.Stop(self);
        ++after;
        co_await NextFrame();
        ++after;
    };
    // Filled in when Start returns, which is in time because the routine waits a frame before it
    // reads the handle.
    RoutineHandle self;
    int after = 0;
    self = runner.Start(suicidal(runner, self, destroyed, after));
    Frame(2);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(destroyed, 3);

    // A routine waiting inside an awaited one: both frames go.
    auto outer = [](int& d, int& r) -> Routine {
        Sentinel guard{&d};
        co_await Guarded(d, r);
    };
    RoutineHandle nested = runner.Start(outer(destroyed, resumed));
    Frame();
    runner.Stop(nested);
    // Two more than before: the guard of the outer routine and the guard of the one it awaits.
    EXPECT_EQ(destroyed, 5);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineRunnerTest, DestructorsInAStoppedFrameMayCallBackIntoTheRunner) {
    struct StopOnDestroy {
        RoutineRunner* Runner;
        RoutineHandle* Other;
        ~StopOnDestroy() { Runner->Stop(*Other); }
    };
    int destroyed = 0;
    int resumed = 0;
    RoutineHandle other;
    // guard is copied into the routine's frame and the original is destroyed when the call ends.
    // That first destructor also calls Stop, with other still an empty handle, which must do
    // nothing.
    auto routine = [](StopOnDestroy guard) -> Routine {
        while (true) co_await NextFrame();
    };
    // Stopped first, its guard stops the second while StopAll is under way.
    runner.Start(routine(StopOnDestroy{&runner, &other}));
    other = runner.Start(Guarded(destroyed, resumed));
    runner.StopAll();
    // The second routine is stopped by the guard and is also covered by StopAll, but its frame is
    // destroyed only once.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST_F(RoutineRunnerTest, OwnersAndRunnersAreStoppedIndependently) {
    int destroyed = 0;
    int resumed = 0;
    int ownerA = 0;
    int ownerB = 0;
    // The owner is told apart by its address alone; the value of the int plays no part.
    RoutineHandle a1 = runner.Start(Guarded(destroyed, resumed), &ownerA);
    RoutineHandle a2 = runner.Start(Guarded(destroyed, resumed), &ownerA);
    RoutineHandle b = runner.Start(Guarded(destroyed, resumed), &ownerB);
    int secondResumed = 0;
    RoutineHandle second;
    {
        RoutineRunner secondRunner([this] { return scaled; }, [this] { return unscaled; });
        second = secondRunner.Start(Guarded(destroyed, secondResumed));
        // A handle counts only for the runner that issued it.
        EXPECT_FALSE(runner.IsRunning(second));
        EXPECT_FALSE(secondRunner.IsRunning(b));

        runner.StopAllOf(&ownerA);
        EXPECT_FALSE(runner.IsRunning(a1));
        EXPECT_FALSE(runner.IsRunning(a2));
        EXPECT_TRUE(runner.IsRunning(b));
        EXPECT_EQ(destroyed, 2);

        runner.StopAll();
        EXPECT_EQ(destroyed, 3);
        secondRunner.Step();
        EXPECT_EQ(secondResumed, 1);
        EXPECT_TRUE(secondRunner.IsRunning(second));
    }  // the second runner's destructor stops its routine
    EXPECT_EQ(destroyed, 4);
}

}  // namespace
