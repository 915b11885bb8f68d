// The script and the three ways answers are delivered.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "services/adsim/AdScript.h"
#include "services/adsim/CallbackDelivery.h"

namespace services::adsim {
namespace {

TEST(AdScriptTest, LoadsFollowTheUnitsScriptThenTheDefault) {
    AdScript script;
    script.QueueLoads("a", {LoadOutcome::NoFill, LoadOutcome::Failure});
    script.SetDefaultLoad("b", LoadOutcome::NoFill);
    EXPECT_EQ(script.NextLoad("a"), LoadOutcome::NoFill);
    EXPECT_EQ(script.NextLoad("a"), LoadOutcome::Failure);
    // A queued outcome is used up by one load. "a" has spent its two, so it falls back to the
    // general default, which is Fill until changed.
    EXPECT_EQ(script.NextLoad("a"), LoadOutcome::Fill);
    EXPECT_EQ(script.NextLoad("b"), LoadOutcome::NoFill);
    script.SetDefaultLoad(LoadOutcome::Failure);
    // The order of choice is the unit's queue, its own default, then the general default. "c" has
    // neither of the first two.
    EXPECT_EQ(script.NextLoad("c"), LoadOutcome::Failure);
    EXPECT_EQ(script.NextLoad("b"), LoadOutcome::NoFill);  // its own default wins

    script.FailNextShow("a");
    EXPECT_TRUE(script.TakeShowFailure("a"));
    // Taking the failure clears it, so one FailNextShow spoils one show.
    EXPECT_FALSE(script.TakeShowFailure("a"));

    script.Count("a", "load");
    script.Count("a", "load");
    script.Count("b", "load");
    EXPECT_EQ(script.Calls("a", "load"), 2);
    // Without a unit the count is summed over units: 2 for "a" and 1 for "b".
    EXPECT_EQ(script.Calls("load"), 3);
    EXPECT_EQ(script.Calls("z", "load"), 0);
}

TEST(CallbackDeliveryTest, ManualUnitsHoldTheirAnswersInOrder) {
    AdScript script;
    script.SetManual("m", true);
    CallbackDelivery delivery(script);
    std::vector<int> seen;
    delivery.Deliver("m", [&] { seen.push_back(1); });
    delivery.Deliver("m", [&] { seen.push_back(2); });
    // "other" is not manual, so its answer runs inside Deliver and overtakes the two held ones.
    delivery.Deliver("other", [&] { seen.push_back(9); });
    EXPECT_EQ(seen, std::vector<int>{9});
    EXPECT_EQ(delivery.Held("m"), 2);
    // Complete releases the oldest held answer and returns how many it ran, hence 0 once the queue
    // is empty.
    EXPECT_EQ(delivery.Complete("m"), 1);
    EXPECT_EQ(seen, (std::vector<int>{9, 1}));
    EXPECT_EQ(delivery.CompleteAll("m"), 1);
    EXPECT_EQ(delivery.Complete("m"), 0);
    EXPECT_EQ(seen, (std::vector<int>{9, 1, 2}));
}

TEST(CallbackDeliveryTest, TheWorkerAnswersInOrderOnItsOwnThread) {
    AdScript script;
    CallbackDelivery delivery(script);
    delivery.SetMode(Delivery::WorkerThread);
    std::vector<int> seen;  // written by the worker only
    std::atomic<bool> offThread{true};
    const auto caller = std::this_thread::get_id();
    // i is captured by value because the loop variable has moved on by the time the worker runs
    // the answer. The rest is captured by reference and has to outlive the work, which WaitIdle
    // sees to.
    for (int i = 0; i < 50; ++i)
        delivery.Deliver("u", [&, i] {
            if (std::this_thread::get_id() == caller) offThread = false;
            seen.push_back(i);
        });
    delivery.WaitIdle();
    EXPECT_TRUE(offThread);
    // Fatal, because the loop below indexes up to 49.
    ASSERT_EQ(seen.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(seen[i], i);
}

TEST(CallbackDeliveryTest, FrameAnswersWaitForTheirDelay) {
    AdScript script;
    CallbackDelivery delivery(script);
    delivery.SetMode(Delivery::Frames);
    std::vector<int> seen;
    delivery.Deliver("u", [&] { seen.push_back(1); }, 0.3);
    delivery.Deliver("u", [&] { seen.push_back(2); });
    // An answer without a delay still waits for an Advance, but one of zero length is enough.
    delivery.Advance(0);
    EXPECT_EQ(seen, std::vector<int>{2});
    delivery.Advance(0.2);
    EXPECT_EQ(seen, std::vector<int>{2});
    // 0.2 and 0.1 add up to the 0.3 delay, so the answer delivered first comes out last.
    delivery.Advance(0.1);
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    EXPECT_EQ(delivery.Scheduled(), 0);
}

}  // namespace
}  // namespace services::adsim
