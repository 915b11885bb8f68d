/*
 * Checks how a RemoteConfigDataModel takes its values from remote texts and how it travels to JSON
 * and back. The conversion tests seed a model, feed it through ApplyRemoteValues with a callback
 * that plays the service, and compare the fields afterwards. They run once under the locale in
 * force and once under a German one, because number parsing must not depend on it. The record
 * tests walk the fields with VisitFields, so they cover each field without naming it. The last
 * test reads the built-in resource and follows the country names inside it to further resources.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <locale>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/resources/Resources.h"
#include "framework/config/RemoteConfigDataModel.h"

using Quofen::RemoteConfigDataModel;

namespace {

struct Case {
    const char* key;
    const char* text;  // nullptr: the service does not hold the key
    const char* expected;  // the field afterwards, as JSON
};

// Starting point for every case: values that differ from both the defaults
// and the remote texts, so "kept" and "cleared" can be told apart.
RemoteConfigDataModel Seeded() {
    RemoteConfigDataModel m;
    m.EventXMasEnable = true;
    m.InterstitialMaxTimePlay = 9;
    // 0.5 has an exact binary form, so the rows that expect "0.5" mean the seed was kept and not
    // some nearby value.
    m.MusicTimeLatency = 0.5f;
    m.InterstitialTimeShow = 12.5f;
    m.QUpdateMinVersion = "1.2";
    m.RequiredStarsForXMas = 7;
    return m;
}

const std::vector<Case>& Cases() {
    // Built once and shared, so both locale tests run the same rows. Integers go through 64 bits
    // and keep the low 32: -2147483649 is -2^31 - 1, whose low 32 bits are 0x7FFFFFFF, hence
    // 2147483647.
    static const std::vector<Case> cases = {
        {"EventXMasEnable", "TRUE", "true"},
        {"EventXMasEnable", "off", "false"},
        {"EventXMasEnable", "2", "true"},        // not a bool word: kept
        {"EventXMasEnable", nullptr, "false"},   // absent reads as "": false
        {"InterstitialMaxTimePlay", "4294967297", "1"},  // 2^32 + 1 truncated to 32 bits
        {"InterstitialMaxTimePlay", "-2147483649", "2147483647"},
        {"InterstitialMaxTimePlay", "3.5", "9"},  // fractional: kept
        {"InterstitialMaxTimePlay", "99999999999999999999", "9"},  // beyond 64 bits: kept
        {"InterstitialMaxTimePlay", nullptr, "9"},  // absent: kept
        {"RequiredStarsForXMas", " 4 ", "4"},
        {"MusicTimeLatency", "0.05", "0.05"},
        {"MusicTimeLatency", "0,05", "0.5"},     // a decimal comma is no number anywhere
        {"MusicTimeLatency", "1e40", "0.5"},     // beyond single precision: kept
        {"MusicTimeLatency", "abc", "0.5"},
        {"MusicTimeLatency", nullptr, "0.5"},
        {"InterstitialTimeShow", "45", "45.0"},
        {"QUpdateMinVersion", nullptr, "\"\""},  // absent string: cleared
        {"QUpdateMinVersion", "1.5", "\"1.5\""},
    };
    return cases;
}

void ExpectConversionTable() {
    for (const auto& c : Cases()) {
        // The null check matters beyond the wording: adding a null char pointer to a std::string
        // is undefined.
        SCOPED_TRACE(std::string(c.key) + " <- " + (c.text ? c.text : "(absent)"));
        // Each row gets a fresh model, so a value changed by one row cannot hide a failure in the
        // next.
        RemoteConfigDataModel model = Seeded();
        model.ApplyRemoteValues([&](const std::string& key) -> std::string {
            // The callback can only return a string, so an absent key and an empty text look the
            // same to the model.
            if (key == c.key) return c.text ? c.text : "";
            // Every other key gives back the field's present value, so only
            // the key under test can change.
            auto j = engine::json::GetField(model, key);
            if (!j) return "";
            // A string is handed over raw because dump() would add JSON quotes: 1.2 would come
            // back as "1.2" with the quotes in it, and the field would change.
            return j->is_string() ? j->get<std::string>() : j->dump();
        });
        const auto got = engine::json::GetField(model, c.key);
        // A failed ASSERT leaves only this helper, skipping the remaining rows. The German test
        // still goes on to put its locale back.
        ASSERT_TRUE(got.has_value());
        const auto want = engine::json::Json::parse(c.expected);
        // The parsed text is a double while the field is single precision. 0.05f widened to double
        // is not equal to 0.05, so both sides are narrowed to float before the exact comparison.
        if (got->is_number_float()) {
            EXPECT_EQ(got->get<float>(), want.get<float>());
        } else {
            EXPECT_EQ(*got, want);
        }
    }
}

}  // namespace

TEST(RemoteConfigConversion, ConvertsEachTypeAsTheTableSays) { ExpectConversionTable(); }

TEST(RemoteConfigConversion, GermanLocaleChangesNothing) {
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
    // The machine must have the locale (the dependency script generates it);
    // without it this test would prove nothing.
    ASSERT_NE(set, nullptr) << "setlocale refused de_DE.UTF-8";
    // Sets the C++ global locale as well, which newly made streams pick up. The std::locale
    // constructor throws for an unknown name, which the assertion above has already ruled out.
    const std::locale previousGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
    // Proves the decimal comma is in force. Without it the table could pass simply because nothing
    // had changed.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ExpectConversionTable();
    std::locale::global(previousGlobal);
    std::setlocale(LC_ALL, before.c_str());
}

TEST(RemoteConfigConversion, AnEmptyServiceClearsTextsAndSwitchesAndKeepsNumbers) {
    RemoteConfigDataModel model = Seeded();
    // The result names the keys whose text could not be converted. An empty text counts as a
    // failure for numbers but is a valid value for switches and strings.
    const auto failed = model.ApplyRemoteValues([](const std::string&) { return std::string(); });
    std::vector<std::string> numbers;
    VisitFields(model, [&](std::string_view name, auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<T, bool>) EXPECT_FALSE(field) << name;
        else if constexpr (std::is_same_v<T, std::string>) EXPECT_EQ(field, "") << name;
        else numbers.emplace_back(name);
    });
    // Compares order too: the failed keys must come in the order VisitFields walks the fields.
    EXPECT_EQ(failed, numbers);
    EXPECT_EQ(model.InterstitialMaxTimePlay, 9);
    EXPECT_EQ(model.MusicTimeLatency, 0.5f);
    // Seeded() does not touch this field, so 3 is the default of the model itself.
    EXPECT_EQ(model.RateMinStar, 3);
}

TEST(RemoteConfigRecord, EveryKeyRoundTripsThroughJson) {
    RemoteConfigDataModel changed;
    int n = 0;
    VisitFields(changed, [&](std::string_view name, auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        // The running number makes the changes differ from field to field, so two numeric fields
        // swapped on the way through JSON would most likely show. Strings take their own field
        // name for the same reason.
        ++n;
        if constexpr (std::is_same_v<T, bool>) field = !field;
        else if constexpr (std::is_same_v<T, int32_t>) field = field * 3 + n;
        else if constexpr (std::is_same_v<T, float>) field = field + 0.1f * static_cast<float>(n);
        else field = "v_" + std::string(name);
    });
    // A new or removed field changes this count, and the built-in copy below is held to the same
    // number. Change both together with the resource.
    EXPECT_EQ(n, 59);
    const auto text = changed.ToText();
    const auto back = RemoteConfigDataModel::FromText(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, changed);

    // Keys are the field names, written in declaration order.
    const auto j = engine::json::Json::parse(text);
    std::vector<std::string> keys, fields;
    // This works only while the JSON type keeps keys in the order of the text; a type that sorts
    // its keys would fail here.
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    VisitFields(changed, [&](std::string_view name, auto&) { fields.emplace_back(name); });
    EXPECT_EQ(keys, fields);
}

TEST(RemoteConfigRecord, MissingKeysKeepDefaultsAndGarbageIsRefused) {
    // Three kinds of partial input at once: a good value is taken, an unknown key is ignored, and
    // a value of the wrong type leaves the default of VIPEnable.
    const auto partial = RemoteConfigDataModel::FromText(R"({"RateMinStar": 5, "Unknown": 1, "VIPEnable": "yes"})");
    ASSERT_TRUE(partial.has_value());
    RemoteConfigDataModel expected;
    expected.RateMinStar = 5;
    EXPECT_EQ(*partial, expected);
    // Valid JSON that is not an object is refused just like text that breaks off, with no model
    // returned.
    EXPECT_FALSE(RemoteConfigDataModel::FromText("[1,2]").has_value());
    EXPECT_FALSE(RemoteConfigDataModel::FromText("{").has_value());
}

TEST(RemoteConfigRecord, BuiltInCopyHoldsEveryKeyAndTheCatalogueCountries) {
    const auto text = engine::Resources::LoadText(RemoteConfigDataModel::RESOURCE_PATH);
    ASSERT_TRUE(text.has_value());
    const auto j = engine::json::Json::parse(*text);
    RemoteConfigDataModel defaults;
    VisitFields(defaults, [&](std::string_view name, auto&) { EXPECT_TRUE(j.contains(std::string(name))) << name; });
    // Since every field was found above, an equal size also means that the resource holds no keys
    // beyond the fields.
    EXPECT_EQ(j.size(), 59u);

    const auto model = RemoteConfigDataModel::FromText(*text);
    ASSERT_TRUE(model.has_value());
    // LocalizeSupport is a string field that itself contains JSON, so it needs a second parse.
    const auto support = engine::json::Json::parse(model->LocalizeSupport);
    // Each country or region named must have its catalogue variant.
    for (const auto& country : support["ListCountry"])
        EXPECT_TRUE(engine::Resources::LoadText("ListSongServers_" + country.get<std::string>())) << country;
    // Regions are objects that carry their name under "ID", while countries are plain strings.
    for (const auto& region : support["ListRegion"])
        EXPECT_TRUE(engine::Resources::LoadText("ListSongServers_" + region["ID"].get<std::string>())) << region;
}
