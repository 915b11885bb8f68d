// The ads settings file and what a broken one becomes.
#include <gtest/gtest.h>

#include "ads/settings/QFAdsSettings.h"

namespace Quofen {
namespace {

// Checks which ad unit IDs the settings file must supply and how parsing treats bad input.
// Instance keeps one cached object, and Override puts another in its place until it is called with
// nullopt, which brings the file's settings back, so each test ends or begins with that call.
TEST(AdsSettingsTest, TheShippedFileNamesTheUnitsTheControllerReads) {
    QFAdsSettings::Override(std::nullopt);
    const QFAdsSettings& s = QFAdsSettings::Instance();
    EXPECT_FALSE(s.ApplovinSDKKey.empty());
    EXPECT_FALSE(s.MAX_AdInterstitialID.empty());
    EXPECT_FALSE(s.MAX_AdRewardedID.empty());
    EXPECT_FALSE(s.MAX_AdBannerID.empty());
    EXPECT_FALSE(s.MAX_MRECsID.empty());
    EXPECT_FALSE(s.AndroidBannerID.empty());
    EXPECT_FALSE(s.AndroidAppOpenID.empty());
    EXPECT_TRUE(s.MAX_AppOpenID.empty());  // app-open runs on the second SDK
    EXPECT_EQ(&QFAdsSettings::Instance(), &s);  // cached
}

TEST(AdsSettingsTest, MalformedTextIsNoSettingsAndWrongTypesKeepTheirDefaults) {
    EXPECT_FALSE(QFAdsSettings::Parse("not json"));
    // Valid JSON, but an array and not an object, so it gives no settings either.
    EXPECT_FALSE(QFAdsSettings::Parse("[1, 2]"));
    const auto partial = QFAdsSettings::Parse(R"({"MAX_AdRewardedID": 5, "MAX_AdBannerID": "b", "IsTestID": false})");
    ASSERT_TRUE(partial);
    // The number is ignored for this field alone; the valid ones beside it are kept.
    EXPECT_EQ(partial->MAX_AdRewardedID, "");
    EXPECT_EQ(partial->MAX_AdBannerID, "b");
    EXPECT_FALSE(partial->IsTestID);
    EXPECT_EQ(partial->BannerID(), "b");

    QFAdsSettings overridden;
    overridden.MAX_AdInterstitialID = "x";
    QFAdsSettings::Override(overridden);
    EXPECT_EQ(QFAdsSettings::Instance().InterstitialID(), "x");
    QFAdsSettings::Override(std::nullopt);
}

}  // namespace
}  // namespace Quofen
