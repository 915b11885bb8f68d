// The ad event hub's subscription lists and the text forms of the records.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ads/events/QFAdsEvent.h"
#include "ads/model/QFAdViewConfiguration.h"

namespace Quofen::Ads {
namespace {

// Checks the event lists and the records passed through them. Most tests build a local event,
// subscribe lambdas and compare what a raise calls. Two use the static events of QFAdsEvent, which
// outlive the test, so they must take their subscribers out again before the captured locals die.
// The last test compares records with their exact text and needs no event.
struct Counter {
    std::atomic<int> calls{0};
    void OnInfo(const QFAdInfo&) { ++calls; }
};

TEST(AdEventHubTest, SubscriptionsFromEightThreadsAtOnceAreAllKept) {
    QFAdEvent<int> event;
    std::atomic<int> total{0};
    std::vector<std::thread> threads;
    std::vector<std::vector<QFAdSubscription>> tokens(8);
    // Each thread writes only to its own tokens[t], and the outer vector already has its eight
    // elements, so the tokens need no lock.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                tokens[t].push_back(event.Subscribe([&](int v) { total += v; }));
                // Raising 0 leaves total unchanged however many subscribers are called, so the
                // later Raise(1) adds exactly one per subscription: 8 x 200 = 1600.
                event.Raise(0);  // raising while others change the list
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(event.Count(), 1600u);
    event.Raise(1);
    EXPECT_EQ(total, 1600);

    // The joined threads must go first, because calling join a second time on one of them would
    // throw.
    threads.clear();
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (QFAdSubscription id : tokens[t]) event.Unsubscribe(id);
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(event.Count(), 0u);
}

TEST(AdEventHubTest, ARaiseCallsTheListItSawWhateverChangesMeanwhile) {
    QFAdEvent<> event;
    std::vector<std::string> calls;
    // Declared before the first lambda, which captures it by reference; it holds the real token by
    // the time the event is raised.
    QFAdSubscription second = 0;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);                          // taken out during the raise
        event.Subscribe([&] { calls.push_back("late"); });  // added during the raise
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    // "second" is called although it was removed, and "late" is not, because the raise keeps to
    // the list it started with.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(AdEventHubTest, ASubscriberAddedTwiceIsCalledTwiceAndRemovingOnceLeavesOne) {
    Counter counter;
    auto& shown = QFAdsEvent::Interstitial::OnAdShowEvent;
    shown.Subscribe(&counter, &Counter::OnInfo);
    shown.Subscribe(&counter, &Counter::OnInfo);
    QFAdsEvent::Interstitial::OnAdShow(QFAdInfo{});
    EXPECT_EQ(counter.calls, 2);
    shown.Unsubscribe(&counter, &Counter::OnInfo);
    QFAdsEvent::Interstitial::OnAdShow(QFAdInfo{});
    EXPECT_EQ(counter.calls, 3);
    // Takes out the last entry that points at the local counter.
    shown.Unsubscribe(&counter, &Counter::OnInfo);
    shown.Unsubscribe(&counter, &Counter::OnInfo);  // absent: nothing changes
    QFAdsEvent::Interstitial::OnAdShow(QFAdInfo{});
    EXPECT_EQ(counter.calls, 3);
    QFAdsEvent::Rewarded::OnAdRequest();  // no subscriber: nothing happens
}

TEST(AdEventHubTest, EachSubscriberGetsItsOwnCopyOfTheImpression) {
    auto& paid = QFAdsEvent::OnAdPaidEvent;
    double seen = 0;
    const auto a = paid.Subscribe([](QFAdImpressionData d) { d.Revenue = 99; });
    // Sees 0.5 and not 99, since the other subscriber wrote to its own copy.
    const auto b = paid.Subscribe([&](QFAdImpressionData d) { seen = d.Revenue; });
    QFAdImpressionData data;
    data.Revenue = 0.5;
    QFAdsEvent::OnAdPaid(data);
    EXPECT_EQ(seen, 0.5);
    EXPECT_EQ(data.Revenue, 0.5);
    paid.Unsubscribe(a);
    paid.Unsubscribe(b);
}

TEST(AdRecordsTest, TextForms) {
    EXPECT_EQ(QFAdError("unit-1", "NoFill").ToString(), "ID: unit-1\n Error by: NoFill");
    // Empty fields keep their labels and the line break.
    EXPECT_EQ(QFAdError().ToString(), "ID: \n Error by: ");

    QFAdImpressionData data;
    data.Mediation = QFAdsMediation::Admob;
    data.UnitName = "banner";
    data.NetworkName = "Google AdMob";
    data.Placement = "result";
    data.Revenue = 0.0015;
    EXPECT_EQ(data.ToString(),
              "[AdInfo Mediation Admob, ID: banner, networkName: Google AdMob, placement: result, revenue: 0.0015]");

    struct Row {
        double value;
        const char* text;
    };
    // The rows pin both switches to exponent form: 0.0001 stays plain but 1e-5 becomes 1E-05, and
    // 123456789012345 stays plain but 1e15 becomes 1E+15. The exponent has a sign and at least two
    // digits.
    for (const Row& row : {Row{0, "0"}, Row{1, "1"}, Row{12.5, "12.5"}, Row{0.1, "0.1"}, Row{1e-5, "1E-05"},
                           Row{0.0001, "0.0001"}, Row{1.5e-7, "1.5E-07"}, Row{123456789012345.0, "123456789012345"},
                           Row{1e15, "1E+15"}, Row{-2.25, "-2.25"}, Row{1.0 / 3, "0.3333333333333333"}})
        EXPECT_EQ(DefaultDecimalText(row.value), row.text) << row.value;

    EXPECT_EQ(QFAdsMediationName(QFAdsMediation::LevelPlay), "LevelPlay");
    // The constructor picks the mode: a position leaves UseCoordinates false, two numbers set it.
    const auto atPosition = QFAdViewConfiguration(QFAdViewPosition::BottomRight).ToMaxAdViewConfiguration();
    EXPECT_FALSE(atPosition.UseCoordinates);
    EXPECT_EQ(static_cast<int>(atPosition.Position), 8);
    const auto atPoint = QFAdViewConfiguration(12, 34).ToMaxAdViewConfiguration();
    EXPECT_TRUE(atPoint.UseCoordinates);
    EXPECT_EQ(atPoint.X, 12);
    EXPECT_EQ(atPoint.Y, 34);
}

}  // namespace
}  // namespace Quofen::Ads
