/*
 * Checks that the gameplay event port and the shared dispatcher act as one channel: a post on
 * either side reaches the port's listener, and a payload survives the crossing.
 */
#include "engine/testing/Harness.h"
#include "framework/core/EventDispatcher.h"
#include "gameplay/ports/DispatcherGameplayEvents.h"

#include <gtest/gtest.h>

using namespace Quofen;
using namespace Quofen::Brevani;

TEST(DispatcherGameplayEvents, GameplayEventsTravelBothWaysThroughTheDispatcher) {
    engine::testing::Harness h{{.render = false}};
    DispatcherGameplayEvents events;
    std::vector<IGameplayEvents::Param> heard;
    const auto token = events.RegisterListener("ZD_IngamePressNote", [&](IGameplayEvents::Param p) { heard.push_back(p); });

    int fromBus = -1;
    EventDispatcher::Instance()->RegisterListener(
        "ZD_IngamePressNote", EventListener::Keyed(nullptr, "test", [&](const EventParam& p) {
            // A post without an int payload leaves fromBus as it was.
            if (const int* v = EventParamAs<int>(p)) fromBus = *v;
        }));
    events.PostEvent("ZD_IngamePressNote", 2);
    EXPECT_EQ(fromBus, 2);
    EventDispatcher::Instance()->PostEvent("ZD_IngamePressNote", EventParam(3));
    EventDispatcher::Instance()->PostEvent("ZD_IngamePressNote");
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], 2);
    EXPECT_EQ(heard[1], 3);
    EXPECT_EQ(heard[2], std::nullopt);

    // Removal silences only the port's listener: heard stays at 3 entries while the bus listener
    // still takes the 1.
    events.RemoveListener(token);
    events.PostEvent("ZD_IngamePressNote", 1);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(fromBus, 1);
}
