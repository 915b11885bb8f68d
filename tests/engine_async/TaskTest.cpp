/*
 * Drives a TaskScheduler on a clock the fixture owns and checks how tasks start, wait, end, fail
 * and are cancelled. Frame moves the clock, drains the main-thread queue and then steps the
 * scheduler, so what other threads have posted is handled before waiting tasks are checked. The
 * fixture makes its scheduler the current one before a test, which is how tasks find it without
 * being handed it, and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Task.h"

namespace {

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::Delay;
using engine::NextFrameAsync;
using engine::OperationCanceled;
using engine::Task;
using engine::TaskCompletionSource;
using engine::TaskScheduler;
using engine::WaitUntilAsync;

constexpr double FRAME = 1.0 / 60.0;

// Counts destroyed coroutine frames: the destructor runs both when a task reaches its end and when
// it is dropped in the middle of a wait.
struct Sentinel {
    int* Destroyed;
    ~Sentinel() { ++*Destroyed; }
};

Task<int> Immediate(int v) { co_return v; }

// The default token can never be cancelled. With a cancelled one the exception leaves through the
// co_await, and v is not returned.
Task<int> Later(double seconds, int v, CancellationToken token = {}) {
    co_await Delay(seconds, token);
    co_return v;
}

// The waits follow one another, since each task is created only after the one before it has ended.
Task<int> Sum() {
    int a = co_await Later(0.5, 1);
    int b = co_await Later(0.25, 2);
    int c = co_await Immediate(4);
    co_return a + b + c;
}

Task<void> Throwing(double seconds) {
    co_await Delay(seconds);
    throw std::runtime_error("broken");
}

Task<std::string> Catching(double seconds) {
    try {
        co_await Throwing(seconds);
    } catch (const std::exception& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "nothing";
}

// Passes on the result, failure or cancellation of another task. Copies of a Task share one
// outcome, so a test can still ask the task it passed in.
Task<int> Await(Task<int> task) { co_return co_await task; }

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::MarkMainThread();
        engine::MainThread::Drain();
        TaskScheduler::SetCurrent(&scheduler);
    }
    void TearDown() override {
        // Actions a test left behind run now, while its scheduler is still set, and not in the
        // next test.
        engine::MainThread::Drain();
        TaskScheduler::SetCurrent(nullptr);
    }

    // One frame of the app as far as tasks see it.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            now += FRAME;
            engine::MainThread::Drain();
            scheduler.Step();
        }
    }

    template <class T>
    int FramesUntilDone(const Task<T>& task, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (task.IsCompleted()) return i;
        }
        return -1;
    }

    double now = 0;
    // Declared after the clock, so it is destroyed before the value its lambda reads.
    TaskScheduler scheduler{[this] { return now; }};
};

TEST_F(TaskTest, TasksStartAtOnceAndResumeWhenWhatTheyAwaitEnds) {
    Task<int> ready = Immediate(7);
    EXPECT_TRUE(ready.IsCompletedSuccessfully());
    EXPECT_EQ(ready.Result(), 7);

    Task<int> sum = Sum();
    EXPECT_FALSE(sum.IsCompleted());
    // Asking for the result too early throws; it does not wait.
    EXPECT_THROW(sum.Result(), std::logic_error);
    // 0.5 s then 0.25 s of unscaled time, at 60 frames a second.
    EXPECT_EQ(FramesUntilDone(sum), 45);
    EXPECT_EQ(sum.Result(), 7);
    EXPECT_EQ(scheduler.LiveTaskCount(), 0u);
}

TEST_F(TaskTest, DelaysAndFrameWaitsEndOnTheRightStep) {
    struct Case {
        double seconds;
        int frames;  // 0: done without waiting
    };
    for (Case c : {Case{0, 0}, Case{-1, 0}, Case{FRAME, 1}, Case{0.2, 12}, Case{0.2f, 12}, Case{1.0, 60}}) {
        Task<int> t = Later(c.seconds, 1);
        // FramesUntilDone runs a frame before it looks and would report 1 for a finished task, so
        // those are picked out first. Zero and negative delays do not suspend a task, whereas the
        // same wait in a routine costs a frame.
        int frames = t.IsCompleted() ? 0 : FramesUntilDone(t);
        EXPECT_EQ(frames, c.frames) << c.seconds << " s";
    }

    // A task resumed by a Step and waiting for the next frame is not resumed
    // again by the same Step.
    auto twoFrames = []() -> Task<void> {
        co_await NextFrameAsync();
        co_await NextFrameAsync();
    };
    Task<void> t = twoFrames();
    EXPECT_EQ(FramesUntilDone(t), 2);
}

TEST_F(TaskTest, FailuresAndCancellationsReachResultAndAwaitingTasks) {
    Task<void> failing = Throwing(0.1);
    Task<std::string> catching = Catching(0.1);
    // 0.1 s at 60 frames a second is 6 frames.
    Frame(6);
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_TRUE(failing.IsCompleted());
    EXPECT_FALSE(failing.IsCanceled());
    EXPECT_THROW(failing.Result(), std::runtime_error);
    EXPECT_EQ(catching.Result(), "caught broken");

    CancellationTokenSource cts;
    Task<int> delayed = Later(10, 1, cts.Token());
    Task<int> awaiting = Await(delayed);
    Frame();
    cts.Cancel();
    EXPECT_FALSE(delayed.IsCompleted());  // noticed at the next Step
    Frame();
    EXPECT_TRUE(delayed.IsCanceled());
    EXPECT_FALSE(delayed.IsFaulted());
    // The cancellation travels through the co_await and stays a cancellation, not a failure, in
    // the same Step that ends the delayed task.
    EXPECT_TRUE(awaiting.IsCanceled());
    EXPECT_THROW(awaiting.Result(), OperationCanceled);

    // A token cancelled beforehand ends the await at once.
    EXPECT_TRUE(Later(10, 1, cts.Token()).IsCanceled());
    EXPECT_EQ(scheduler.LiveTaskCount(), 0u);
}

TEST_F(TaskTest, CancelAfterCountsUnscaledTimeAndALaterCallReplacesTheDelay) {
    CancellationTokenSource cts;
    cts.CancelAfter(0.5);
    cts.CancelAfter(0.25);
    Task<int> t = Later(10, 1, cts.Token());
    // 0.25 s is 15 frames; had the first call stayed in force alone, it would have been 30.
    EXPECT_EQ(FramesUntilDone(t), 15);
    EXPECT_TRUE(t.IsCanceled());

    // The constructor argument works like CancelAfter: after 59 frames about 0.983 s have passed,
    // and the 60th completes the second.
    CancellationTokenSource timed(1.0);
    Frame(59);
    EXPECT_FALSE(timed.IsCancellationRequested());
    Frame();
    EXPECT_TRUE(timed.IsCancellationRequested());
}

TEST_F(TaskTest, RegisteredCallbacksRunOnceAndCanBeRemoved) {
    CancellationTokenSource cts;
    CancellationToken token = cts.Token();
    std::vector<std::string> calls;
    // Dropping the returned registration does not remove the callback; only Dispose does.
    token.Register([&] { calls.push_back("a"); });
    auto removed = token.Register([&] { calls.push_back("removed"); });
    token.Register([&] { calls.push_back("b"); });
    removed.Dispose();
    EXPECT_FALSE(CancellationToken().CanBeCanceled());
    EXPECT_FALSE(CancellationToken::None().IsCancellationRequested());

    cts.Cancel();
    // The second call finds the source already cancelled and runs no callback again.
    cts.Cancel();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // On a cancelled token the callback runs inside Register itself.
    token.Register([&] { calls.push_back("late"); });
    EXPECT_EQ(calls.back(), "late");
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceled);
}

TEST_F(TaskTest, WaitUntilAsyncChecksAtOnceThenEachStep) {
    bool flag = true;
    int checks = 0;
    auto waiter = [](bool& f, int& n, CancellationToken token) -> Task<void> {
        co_await WaitUntilAsync([&] { return ++n, f; }, token);
    };
    // The condition already holds, so one check is made and the task ends without suspending.
    EXPECT_TRUE(waiter(flag, checks, {}).IsCompletedSuccessfully());
    EXPECT_EQ(checks, 1);

    flag = false;
    checks = 0;
    Task<void> t = waiter(flag, checks, {});
    Frame(3);
    // One check made at once by the call, then one in each of the three frames.
    EXPECT_EQ(checks, 4);
    flag = true;
    Frame();
    EXPECT_TRUE(t.IsCompletedSuccessfully());

    CancellationTokenSource cts;
    flag = false;
    Task<void> canceled = waiter(flag, checks, cts.Token());
    cts.Cancel();
    Frame();
    EXPECT_TRUE(canceled.IsCanceled());

    auto throwing = []() -> Task<void> {
        bool first = true;
        co_await WaitUntilAsync([&]() -> bool {
            // The first check is made inside the call and returns false, as the value of the
            // assignment, so that the task suspends. The second check throws, which puts the
            // failure inside the scheduler's Step. first lives in the coroutine's frame, so the
            // reference to it stays valid across the wait.
            if (first) return first = false;
            throw std::runtime_error("bad condition");
        });
    };
    Task<void> faulted = throwing();
    Frame();
    EXPECT_TRUE(faulted.IsFaulted());
}

TEST_F(TaskTest, ACompletionSourceSetFromAnotherThreadEndsItsTaskOnTheMainThread) {
    TaskCompletionSource<int> tcs;
    std::thread::id resumedOn;
    auto awaiter = [](Task<int> t, std::thread::id& where) -> Task<int> {
        int v = co_await t;
        where = std::this_thread::get_id();
        co_return v * 2;
    };
    Task<int> doubled = awaiter(tcs.GetTask(), resumedOn);

    std::atomic<int> wins{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        // Each thread has its own copy of the source, and all copies stand for the same task.
        threads.emplace_back([tcs, i, &wins]() mutable {
            if (tcs.SetResult(10 + i)) ++wins;
        });
    }
    for (auto& t : threads) t.join();
    // Only the first call to get through is accepted. Which thread wins is open, so the result may
    // be anything from 10 to 13 and is compared below with the source's own task.
    EXPECT_EQ(wins.load(), 1);
    EXPECT_FALSE(tcs.GetTask().IsCompleted());  // not before the main thread drains
    EXPECT_FALSE(doubled.IsCompleted());

    // Draining both completes the source's task and resumes the coroutine awaiting it; no
    // scheduler Step is needed.
    engine::MainThread::Drain();
    ASSERT_TRUE(doubled.IsCompletedSuccessfully());
    EXPECT_EQ(doubled.Result(), 2 * tcs.GetTask().Result());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_FALSE(tcs.SetCanceled());

    // On the main thread it ends at once.
    TaskCompletionSource<void> canceled;
    EXPECT_TRUE(canceled.SetCanceled());
    EXPECT_TRUE(canceled.GetTask().IsCanceled());
    TaskCompletionSource<std::string> failed;
    failed.SetException(std::make_exception_ptr(std::runtime_error("sdk error")));
    EXPECT_TRUE(failed.GetTask().IsFaulted());
    EXPECT_FALSE(failed.SetResult("late"));
}

TEST_F(TaskTest, ThenRunsOnceTheTaskEndsOrAtOnceIfItHas) {
    std::vector<std::string> seen;
    Task<int> later = Later(0.1, 5);
    later.Then([&](Task<int>& t) { seen.push_back("later " + std::to_string(t.Result())); });
    Task<void> failing = Throwing(0.1);
    failing.Then([&](Task<void>& t) { seen.push_back(t.IsFaulted() ? "faulted" : "?"); });
    EXPECT_TRUE(seen.empty());
    Frame(6);
    // Both tasks end in the sixth frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"later 5", "faulted"}));

    // The task has already ended, so the callback runs before Then returns.
    Task<int>::FromResult(3).Then([&](Task<int>& t) { seen.push_back("ready " + std::to_string(t.Result())); });
    EXPECT_EQ(seen.back(), "ready 3");
    EXPECT_TRUE(Task<void>::CompletedTask().IsCompletedSuccessfully());
    EXPECT_TRUE(Task<int>::FromCanceled().IsCanceled());
    EXPECT_TRUE(Task<int>::FromException(std::make_exception_ptr(std::runtime_error("x"))).IsFaulted());
}

TEST_F(TaskTest, AnAbandonedTaskRunsToItsEnd) {
    int destroyed = 0;
    bool finished = false;
    auto work = [](int& d, bool& done) -> Task<void> {
        Sentinel guard{&d};
        co_await Delay(0.1);
        done = true;
    };
    work(destroyed, finished);  // nobody keeps the Task
    // The scheduler keeps the unfinished task alive, although the returned Task was dropped at
    // once.
    EXPECT_EQ(scheduler.LiveTaskCount(), 1u);
    Frame(6);
    EXPECT_TRUE(finished);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.LiveTaskCount(), 0u);
}

TEST_F(TaskTest, DestroyingTheSchedulerDestroysTheTasksStillWaiting) {
    int destroyed = 0;
    // Lives longer than the local scheduler, so it can be completed after the task waiting on it
    // has been destroyed.
    TaskCompletionSource<int> neverSet;
    Task<int> waiting;
    Task<int> chained;
    {
        // Never moves on, so the delay of 100 s cannot end by itself.
        double localNow = 0;
        TaskScheduler local([&] { return localNow; });
        TaskScheduler::SetCurrent(&local);
        auto onSource = [](int& d, Task<int> t) -> Task<int> {
            Sentinel guard{&d};
            co_return co_await t;
        };
        auto onDelay = [](int& d, Task<int> inner) -> Task<int> {
            Sentinel guard{&d};
            co_await Delay(100);
            co_return co_await inner;
        };
        waiting = onSource(destroyed, neverSet.GetTask());
        // The two tasks are suspended in different places: waiting on the completion source,
        // chained on the scheduler's clock. Both must be destroyed with the scheduler.
        chained = onDelay(destroyed, waiting);
        EXPECT_EQ(local.LiveTaskCount(), 2u);
    }
    // A scheduler that is the current one clears that pointer when it is destroyed.
    EXPECT_EQ(TaskScheduler::Current(), nullptr);
    EXPECT_EQ(destroyed, 2);
    // The Task objects outlive the destroyed frames and report the lost work as cancelled.
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_TRUE(chained.IsCanceled());
    // Completing the source later resumes nothing that is gone.
    EXPECT_TRUE(neverSet.SetResult(1));
    TaskScheduler::SetCurrent(&scheduler);
}

}  // namespace
