/*
 * Pins down how EventDispatcher delivers events: order, duplicates, removal, changes made during a
 * post, exceptions, id matching and the lifetime of owners and of the bus itself. Ear components
 * and keyed lambdas write a line to one shared list when they are called, and the tests compare
 * that list with the expected sequence. The fixture creates the bus inside a harness; the
 * extension test does without it, as it must see the bus being created on first use.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/EventDispatcherExtension.h"

using namespace Quofen;

namespace {

// Global so that component methods and free lambdas can write to the same list, which preserves
// the order across all of them.
std::vector<std::string> g_heard;

// "null" means that no parameter was posted, and "?" that one arrived with a type other than int
// or std::string.
std::string Describe(const EventParam& p) {
    if (auto* i = EventParamAs<int>(p)) return std::to_string(*i);
    if (auto* s = EventParamAs<std::string>(p)) return *s;
    return p.has_value() ? "?" : "null";
}

class Ear : public engine::Behaviour {
public:
    std::string tag = "ear";
    void A(const EventParam& p) { g_heard.push_back(tag + ".A:" + Describe(p)); }
    void B(const EventParam& p) { g_heard.push_back(tag + ".B:" + Describe(p)); }
    // Takes no parameter, unlike A and B, so that registration is tried with both method shapes.
    void C() { g_heard.push_back(tag + ".C"); }
};

class Bus : public ::testing::Test {
protected:
    void SetUp() override { g_heard.clear(); }

    Ear* MakeEar(const std::string& tag) {
        auto* ear = engine::GameObject::Create(tag)->AddComponent<Ear>();
        ear->tag = tag;
        return ear;
    }
    // Empties the list as it returns it, so each check sees only what was called since the
    // previous one.
    std::vector<std::string> Heard() {
        auto out = g_heard;
        g_heard.clear();
        return out;
    }

    engine::testing::Harness harness;
    // Declared after the harness because members are built in order, and the bus is a component
    // that needs a running engine around it.
    EventDispatcher* bus = EventDispatcher::Instance();
};

using Strings = std::vector<std::string>;

TEST_F(Bus, RunsListenersInRegistrationOrderWithTheParameter) {
    Ear* x = MakeEar("x");
    bus->RegisterListener(QFEventID::LoadSongSuccess, x, &Ear::A);
    bus->RegisterListener(QFEventID::LoadSongSuccess, x, &Ear::B);
    // Registered in the opposite order to the first id, so the result cannot come from the order
    // in which the methods are declared.
    bus->RegisterListener("ZD_OnIncreaseScore", x, &Ear::B);
    bus->RegisterListener("ZD_OnIncreaseScore", x, &Ear::A);

    bus->PostEvent(QFEventID::LoadSongSuccess);
    EXPECT_EQ(Heard(), (Strings{"x.A:null", "x.B:null"}));
    bus->PostEvent("ZD_OnIncreaseScore", 3);
    EXPECT_EQ(Heard(), (Strings{"x.B:3", "x.A:3"}));
    // The literal has to reach listeners as a std::string; if it travelled as a char pointer,
    // Describe would give "?".
    bus->PostEvent("ZD_OnIncreaseScore", "text");
    EXPECT_EQ(Heard(), (Strings{"x.B:text", "x.A:text"}));
}

TEST_F(Bus, DuplicatesRunTwiceAndRemovalTakesTheLastRegistration) {
    Ear* x = MakeEar("x");
    Ear* y = MakeEar("y");
    bus->RegisterListener(QFEventID::CoinChanged, x, &Ear::A);
    bus->RegisterListener(QFEventID::CoinChanged, y, &Ear::A);
    bus->RegisterListener(QFEventID::CoinChanged, x, &Ear::A);
    bus->PostEvent(QFEventID::CoinChanged);
    EXPECT_EQ(Heard(), (Strings{"x.A:null", "y.A:null", "x.A:null"}));

    // Same method, same owner: the last one goes, so y keeps its place after x.
    bus->RemoveListener(QFEventID::CoinChanged, x, &Ear::A);
    bus->PostEvent(QFEventID::CoinChanged);
    // Removing the first registration of x instead would have left y.A before x.A.
    EXPECT_EQ(Heard(), (Strings{"x.A:null", "y.A:null"}));

    // Another method of the same owner, or one never registered, changes nothing.
    bus->RemoveListener(QFEventID::CoinChanged, x, &Ear::B);
    bus->RemoveListener(QFEventID::CoinChanged, x, &Ear::C);
    // GameWin has no listeners in this test, so this removal also covers an id the bus has not
    // seen.
    bus->RemoveListener(QFEventID::GameWin, x, &Ear::A);
    bus->PostEvent(QFEventID::CoinChanged);
    EXPECT_EQ(Heard(), (Strings{"x.A:null", "y.A:null"}));
}

TEST_F(Bus, APostRunsTheListAsItWasWhenItBegan) {
    Ear* x = MakeEar("x");
    Ear* y = MakeEar("y");
    // Keyed gives a lambda an owner and a name, since two lambdas cannot be compared with each
    // other the way two methods can.
    bus->RegisterListener("E", EventListener::Keyed(x, "adds", [&](const EventParam&) {
                              g_heard.push_back("adds");
                              bus->RegisterListener("E", x, &Ear::C);
                          }));
    bus->RegisterListener("E", EventListener::Keyed(x, "removes", [&](const EventParam&) {
                              g_heard.push_back("removes");
                              bus->RemoveListener("E", y, &Ear::A);
                          }));
    bus->RegisterListener("E", y, &Ear::A);

    bus->PostEvent("E");
    // y.A was removed during the post but had not run yet; x.C was added.
    EXPECT_EQ(Heard(), (Strings{"adds", "removes", "y.A:null"}));
    // The first post left adds, removes and x.C in the list. This post runs those three and
    // registers x.C a second time, which is why the third post hears it twice.
    bus->PostEvent("E");
    EXPECT_EQ(Heard(), (Strings{"adds", "removes", "x.C"}));
    bus->PostEvent("E");
    EXPECT_EQ(Heard(), (Strings{"adds", "removes", "x.C", "x.C"}));
}

TEST_F(Bus, AThrowingListenerEndsThatPostOnly) {
    Ear* x = MakeEar("x");
    // Captured by reference, so the same registered listener throws in the first post and behaves
    // in the second.
    bool fail = true;
    bus->RegisterListener(QFEventID::LoadSongFailed, x, &Ear::A);
    bus->RegisterListener(QFEventID::LoadSongFailed, EventListener::Keyed(x, "thrower", [&](const EventParam&) {
                              g_heard.push_back("thrower");
                              if (fail) throw std::runtime_error("listener failed");
                          }));
    bus->RegisterListener(QFEventID::LoadSongFailed, x, &Ear::B);

    // The exception reaches the caller and the listeners after the thrower are skipped, but nobody
    // is unregistered: the second post runs all three.
    EXPECT_THROW(bus->PostEvent(QFEventID::LoadSongFailed), std::runtime_error);
    EXPECT_EQ(Heard(), (Strings{"x.A:null", "thrower"}));
    fail = false;
    bus->PostEvent(QFEventID::LoadSongFailed);
    EXPECT_EQ(Heard(), (Strings{"x.A:null", "thrower", "x.B:null"}));
}

TEST_F(Bus, AnEmptiedEntryIsDroppedByTheNextPost) {
    Ear* x = MakeEar("x");
    bus->RegisterListener("User_StarCollected", x, &Ear::A);
    bus->RemoveListener("User_StarCollected", x, &Ear::A);
    // Removing the last listener leaves an empty entry behind; only the next post for that id
    // drops it.
    EXPECT_TRUE(bus->HasEntry("User_StarCollected"));

    bus->PostEvent("User_StarCollected", 1);
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(bus->HasEntry("User_StarCollected"));

    // Registering again after the drop has to create the entry afresh, and only the new listener
    // may be heard.
    bus->RegisterListener("User_StarCollected", x, &Ear::B);
    bus->PostEvent("User_StarCollected", 2);
    EXPECT_EQ(Heard(), (Strings{"x.B:2"}));
}

TEST_F(Bus, IdsMatchExactlyAndTheTwoKindsNeverMeet) {
    Ear* x = MakeEar("x");
    bus->RegisterListener("ZD_GameOver", x, &Ear::A);
    bus->RegisterListener(QFEventID::LoadSongSuccess, x, &Ear::B);
    // A string made of digits stays a string id. It must not be reached through a numbered id, nor
    // a numbered id through its digits.
    bus->RegisterListener("17", x, &Ear::C);

    struct Case {
        std::function<void()> post;
        const char* what;
    };
    const std::vector<Case> misses = {
        {[&] { bus->PostEvent("zd_gameover"); }, "other case"},
        {[&] { bus->PostEvent("ZD_GameOver "); }, "trailing blank"},
        {[&] { bus->PostEvent("16"); }, "digits of a numbered id"},
        {[&] { bus->PostEvent(QFEventID::LoadSongFailed); }, "number of a string id"},
    };
    for (const auto& c : misses) {
        c.post();
        EXPECT_TRUE(Heard().empty()) << c.what;
    }
    bus->PostEvent("ZD_GameOver");
    bus->PostEvent(QFEventID::LoadSongSuccess);
    bus->PostEvent("17");
    EXPECT_EQ(Heard(), (Strings{"x.A:null", "x.B:null", "x.C"}));
}

TEST_F(Bus, ListenersOfDestroyedOwnersAreDroppedAsIfRemoved) {
    Ear* gone = MakeEar("gone");
    Ear* stays = MakeEar("stays");
    bus->RegisterListener(QFEventID::VIPStatusChanged, gone, &Ear::A);
    bus->RegisterListener(QFEventID::VIPStatusChanged, stays, &Ear::A);
    // This lambda never touches its owner, yet it has to go with it: the owner's lifetime decides,
    // not what the callback uses.
    bus->RegisterListener(QFEventID::VIPStatusChanged, EventListener::Keyed(gone, "lambda", [](const EventParam&) {
                              g_heard.push_back("lambda");
                          }));
    bus->RegisterListener("OnlyGone", gone, &Ear::B);

    engine::Object::Destroy(gone->gameObject());
    // Destroy only marks the object; the step carries it out, so a post before it would not test a
    // dead owner.
    harness.Step();

    bus->PostEvent(QFEventID::VIPStatusChanged);
    EXPECT_EQ(Heard(), (Strings{"stays.A:null"}));
    // Three listeners were registered for this id, two of them owned by the destroyed object. The
    // post took those out of the list instead of just passing over them.
    EXPECT_EQ(bus->ListenerCount(QFEventID::VIPStatusChanged), 1u);
    // An id whose only listener died behaves like an emptied entry.
    bus->PostEvent("OnlyGone");
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(bus->HasEntry("OnlyGone"));
}

TEST_F(Bus, OwnersAndKeysTellListenersApart) {
    Ear* x = MakeEar("x");
    Ear* y = MakeEar("y");
    bus->RegisterListener("E", x, &Ear::A);
    bus->RegisterListener("E", y, &Ear::A);
    bus->RegisterListener("E", EventListener::Keyed(x, "k", [](const EventParam&) { g_heard.push_back("k1"); }));
    bus->RegisterListener("E", EventListener::Keyed(x, "k", [](const EventParam&) { g_heard.push_back("k2"); }));

    bus->RemoveListener("E", x, &Ear::A);
    // A key names the callback: removal takes the last lambda under it.
    bus->RemoveListener("E", EventListener::Keyed(x, "k", nullptr));
    // Same key but another owner, so nothing is removed. The null callback does not matter, as
    // removal compares only owner and key. What remains is y.A and the first lambda, k1.
    bus->RemoveListener("E", EventListener::Keyed(y, "k", nullptr));
    bus->PostEvent("E");
    EXPECT_EQ(Heard(), (Strings{"y.A:null", "k1"}));
}

TEST(BusExtension, TheFirstUseCreatesTheOneBus) {
    g_heard.clear();
    engine::testing::Harness harness;
    // The bus must not exist yet, otherwise the registration below would not show that first use
    // creates it.
    ASSERT_EQ(EventDispatcher::TryGetInstance(), nullptr);
    auto* ear = engine::GameObject::Create("ear")->AddComponent<Ear>();
    EventDispatcherExtension::RegisterListener(ear, QFEventID::DeeplinkOpen, &Ear::C);
    EventDispatcher* created = EventDispatcher::TryGetInstance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name, "EventDispatcher");
    // In the persistent scene the bus is not tied to the scene that happened to be active when it
    // was first used.
    EXPECT_EQ(created->gameObject()->scene(), engine::SceneManager::persistentScene());

    EventDispatcherExtension::PostEvent(ear, QFEventID::DeeplinkOpen);
    EXPECT_EQ(g_heard, (Strings{"ear.C"}));
    EventDispatcherExtension::RemoveListener(ear, QFEventID::DeeplinkOpen, &Ear::C);
    EventDispatcherExtension::PostEvent(ear, QFEventID::DeeplinkOpen);
    // The list was not cleared in between, so the single entry is the one from the first post and
    // the second post added none.
    EXPECT_EQ(g_heard, (Strings{"ear.C"}));
    EXPECT_EQ(EventDispatcher::Instance(), created);
}

TEST_F(Bus, ADestroyedBusForgetsItsListenersAndRemovalDoesNotReviveIt) {
    Ear* x = MakeEar("x");
    EventDispatcherExtension::RegisterListener(x, "E", &Ear::A);
    engine::Object::Destroy(bus->gameObject());
    harness.Step();
    EXPECT_EQ(EventDispatcher::TryGetInstance(), nullptr);

    // Cleaning up after the bus is gone must be harmless: the extension finds no bus and does not
    // create one just to remove a listener from it.
    EventDispatcherExtension::RemoveListener(x, "E", &Ear::A);
    EXPECT_EQ(EventDispatcher::TryGetInstance(), nullptr);

    // Instance() does create a new bus, and it starts empty: the listener registered with the old
    // one is not carried over, though its owner is still alive.
    EventDispatcher* again = EventDispatcher::Instance();
    EXPECT_NE(again, nullptr);
    again->PostEvent("E");
    EXPECT_TRUE(Heard().empty());
}

}  // namespace
