/*
 * Checks the queue that carries actions to the main thread: Post adds an action from whichever
 * thread calls it, and Drain runs what was waiting on the thread that calls Drain. The tests cover
 * the order of actions, actions that post or throw, and which thread counts as the main one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace {

using engine::MainThread;

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::MarkMainThread();
        // The queue is shared by the whole process; actions left by an earlier test would spoil
        // the counts.
        MainThread::Drain();
    }
    // A sink may capture locals of the test body, so it must not stay in place after the test.
    void TearDown() override { engine::Log::SetSink(nullptr); }
};

TEST_F(MainThreadTest, ActionsPostedFromManyThreadsAllRunInTheirThreadsOrder) {
    constexpr int THREADS = 4;
    constexpr int EACH = 500;
    // The workers only post. The pushes themselves run inside Drain on this thread, so the lists
    // need no lock.
    std::vector<std::vector<int>> seen(THREADS);
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([t, &seen] {
            for (int i = 0; i < EACH; ++i) MainThread::Post([t, i, &seen] { seen[t].push_back(i); });
        });
    }
    for (auto& w : workers) w.join();
    EXPECT_EQ(MainThread::PendingCount(), static_cast<std::size_t>(THREADS * EACH));
    EXPECT_EQ(MainThread::Drain(), static_cast<std::size_t>(THREADS * EACH));
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(EACH));
        // Order is promised only among the actions of one thread, so each list is checked by
        // itself.
        for (int i = 0; i < EACH; ++i) EXPECT_EQ(list[i], i);
    }
}

TEST_F(MainThreadTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    std::vector<std::string> log;
    MainThread::Post([&] {
        log.push_back("first");
        MainThread::Post([&] { log.push_back("posted by first"); });
    });
    MainThread::Post([&] { throw std::runtime_error("bad action"); });
    MainThread::Post([&] { log.push_back("second"); });
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel, const std::string& message) { errors.push_back(message); });

    // The throwing action counts as run and does not hold up the one after it. The action posted
    // by the first is left for the next Drain.
    EXPECT_EQ(MainThread::Drain(), 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad action"), std::string::npos);
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(log.back(), "posted by first");
}

TEST_F(MainThreadTest, OnlyTheFirstMarkingThreadIsTheMainThread) {
    EXPECT_TRUE(MainThread::IsMainThread());
    // Starts as true, so the check below passes only if the worker wrote its answer.
    bool workerIsMain = true;
    std::thread([&] {
        MainThread::MarkMainThread();
        workerIsMain = MainThread::IsMainThread();
    }).join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_TRUE(MainThread::IsMainThread());
}

}  // namespace
