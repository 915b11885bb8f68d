// The profile's rules without screens: which unlock route an avatar or
// frame offers, and what the edit-name filter keeps.
#include <gtest/gtest.h>

#include "home/profile/ProfileUnlockRoutes.h"
#include "home/profile/UIPopUpProfileEditName.h"

using namespace Quofen::Tessiro;
using namespace Quofen::Tessiro::UI;

// The rows trace an order of choice. A usable item offers no unlock: it gives In use or Use. A
// locked item gets the event button when its price is an event whose route is open, no unlock
// button when it is VIP with vipUnlock on, and the ad button otherwise. In use does not depend on
// the lock, so a locked item keeps that mark beside whatever unlock it offers.
TEST(ProfileRules, EachPreviewedItemOffersTheRouteOfItsPriceAndEvent) {
    using P = UserProfilePrice;
    using R = ProfileEventRoute;
    struct Row {
        const char* what;
        bool usable, inUse;
        P price;
        bool vipUnlock;
        R route;
        ProfileButtons want;  // event, ads, use, in use
    };
    // The last row forces a price the rules do not know and pairs it with a Playing route: a price
    // that is not an event must ignore the route and fall back to the ad button.
    const Row rows[] = {
        {"usable and in use", true, true, P::Ads, false, R::Closed, {false, false, false, true}},
        {"usable, not in use", true, false, P::VIP, true, R::Closed, {false, false, true, false}},
        {"usable event item", true, false, P::EventXMas, false, R::Playing, {false, false, true, false}},
        {"locked ads item", false, false, P::Ads, false, R::Closed, {false, true, false, false}},
        {"locked ads item in use", false, true, P::Ads, false, R::Closed, {false, true, false, true}},
        {"Christmas item, event running", false, false, P::EventXMas, false, R::Playing, {true, false, false, false}},
        {"Christmas item, never joined", false, true, P::EventXMas, false, R::NotJoined, {true, false, false, true}},
        {"Christmas item, event over", false, false, P::EventXMas, false, R::Closed, {false, true, false, false}},
        {"season item, season current", false, false, P::EventSeason, false, R::Playing, {true, false, false, false}},
        {"season item, expired or unknown", false, false, P::EventSeason, false, R::Closed, {false, true, false, false}},
        {"VIP item, subscriptions on", false, false, P::VIP, true, R::Closed, {false, false, false, false}},
        {"VIP item, subscriptions on, in use", false, true, P::VIP, true, R::Closed, {false, false, false, true}},
        {"VIP item, subscriptions off", false, false, P::VIP, false, R::Closed, {false, true, false, false}},
        {"unknown price", false, false, static_cast<P>(9), false, R::Playing, {false, true, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ProfileButtons got = ProfileUnlockRoutes::Buttons(row.usable, row.inUse, row.price, row.vipUnlock, row.route);
        EXPECT_EQ(got.unlockEvent, row.want.unlockEvent);
        EXPECT_EQ(got.unlockAds, row.want.unlockAds);
        EXPECT_EQ(got.use, row.want.use);
        EXPECT_EQ(got.inUse, row.want.inUse);
    }
}

// XMasRoute takes whether the event runs, then whether the player joined. SeasonRoute takes
// whether the season is in the table, whether it is current and whether it has expired for the
// player.
TEST(ProfileRules, EventRoutesOpenWhileTheEventRunsOrBeforeThePlayerJoined) {
    using R = ProfileEventRoute;
    EXPECT_EQ(ProfileUnlockRoutes::XMasRoute(true, true), R::Playing);
    EXPECT_EQ(ProfileUnlockRoutes::XMasRoute(false, false), R::NotJoined);
    EXPECT_EQ(ProfileUnlockRoutes::XMasRoute(false, true), R::Closed) << "joined and over";
    EXPECT_EQ(ProfileUnlockRoutes::SeasonRoute(true, true, false), R::Playing);
    EXPECT_EQ(ProfileUnlockRoutes::SeasonRoute(true, true, true), R::Playing) << "the current season wins";
    EXPECT_EQ(ProfileUnlockRoutes::SeasonRoute(true, false, false), R::NotJoined);
    EXPECT_EQ(ProfileUnlockRoutes::SeasonRoute(true, false, true), R::Closed) << "expired for the player";
    // A season missing from the table is Closed even when passed as current, so this condition
    // outranks the current flag.
    EXPECT_EQ(ProfileUnlockRoutes::SeasonRoute(false, true, false), R::Closed) << "not in the table";
}

// The limit counts kept characters, not typed ones: the spaced alphabet row types 18 letters and
// 17 spaces, and the first 16 letters, a to p, remain. Accented letters and symbols are made of
// bytes outside ASCII, and all of those bytes go, so no half character is left behind. A limit of
// zero or less keeps nothing.
TEST(ProfileRules, TheNameKeepsAsciiLettersAndDigitsInOrderUpToTheMaximum) {
    struct Row {
        const char* typed;
        int max;
        const char* kept;
    };
    const Row rows[] = {
        {"Ann Lee", 16, "AnnLee"},
        {"dj_kat-99!", 16, "djkat99"},
        {"  . , ; ' \" ", 16, ""},
        {"Ren\xC3\xA9\xC3\xA9 Zo\xC3\xAB", 16, "RenZo"},  // accented letters go, bytes and all
        {"\xE2\x98\x85star\xF0\x9F\x8E\xB5", 16, "star"},
        {"ABCDEFGHIJKLMNOPQRST", 16, "ABCDEFGHIJKLMNOP"},  // a pasted 20-character name
        {"a b c d e f g h i j k l m n o p q r", 16, "abcdefghijklmnop"},
        {"abc", 0, ""},
        {"abc", -3, ""},
        {"", 16, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(UIPopUpProfileEditName::FilterName(row.typed, row.max), row.kept);
    }
}
