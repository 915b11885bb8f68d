/*
 * Checks how plain structs turn into JSON and back, using two records registered with
 * TESSIRO_RECORD. Text goes through a parser that limits nesting and requires an object, then each
 * field is read by itself, so a value that does not fit costs that field and not the record. The
 * tests compare whole records against a filled or a default one, which shows a change in a
 * neighbouring field too. The rest covers access to fields by name, library types such as maps,
 * and strings that are not valid UTF-8.
 */
#include "engine/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace records_under_test {

// Album is 7 rather than 2, so the round trip shows that the enum's number is written and not its
// position.
enum class Kind : int { None = 0, Song = 1, Album = 7 };

struct Price {
    Kind Type = Kind::None;
    int Value = 5;
    bool operator==(const Price&) const = default;
};
// This stands in the structs' own namespace because the tests call VisitFields without a
// qualifier, which finds it through the argument's type.
TESSIRO_RECORD(Price, Type, Value)

struct Entry {
    std::string Name = "default";
    int Count = 3;
    float Ratio = 0.5f;
    double Exact = 1.25;
    bool Enabled = true;
    // Reading checks the range of this type: 200 survives the round trip, while -1 and 256 leave
    // the default 9 instead of wrapping to 255 and 0.
    std::uint8_t Small = 9;
    Price Cost;
    // The default is not empty, so reading "[]" has to replace the list; appending to it would
    // leave 1 and 2 behind.
    std::vector<int> Ids{1, 2};
    std::vector<Price> Prices;
    std::map<std::string, int> Totals;
    bool operator==(const Entry&) const = default;
};
TESSIRO_RECORD(Entry, Name, Count, Ratio, Exact, Enabled, Small, Cost, Ids, Prices, Totals)

}  // namespace records_under_test

namespace {

using records_under_test::Entry;
using records_under_test::Kind;
using records_under_test::Price;
using engine::json::Json;

// Each field differs from its default, so one that is dropped in writing or reading makes the
// comparison fail.
Entry Filled() {
    Entry e;
    e.Name = "Für Elise";
    e.Count = -42;
    // As a double this float is about 0.10000000149, yet the expected text is 0.1, so the writer
    // must keep to float precision.
    e.Ratio = 0.1f;
    e.Exact = 3.5;
    e.Enabled = false;
    e.Small = 200;
    e.Cost = {Kind::Album, 12};
    e.Ids = {};
    e.Prices = {{Kind::Song, 1}, {Kind::None, 0}};
    e.Totals = {{"a", 1}, {"b", 2}};
    return e;
}

TEST(JsonRecord, RoundTripKeepsEveryFieldAndWritesInDeclarationOrder) {
    const Entry original = Filled();
    const std::string text = engine::json::ToText(original);
    EXPECT_EQ(text,
              R"({"Name":"Für Elise","Count":-42,"Ratio":0.1,"Exact":3.5,"Enabled":false,"Small":200,)"
              R"("Cost":{"Type":7,"Value":12},"Ids":[],"Prices":[{"Type":1,"Value":1},{"Type":0,"Value":0}],)"
              R"("Totals":{"a":1,"b":2}})");
    const auto back = engine::json::FromText<Entry>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, original);

    // nlohmann's own conversions go through the same functions.
    Json j = original;
    EXPECT_EQ(j.get<Entry>(), original);
}

TEST(JsonRecord, MissingUnknownAndWrongTypedKeysKeepDefaults) {
    const Entry defaults;
    struct Case {
        const char* text;
        const char* field;
    };
    // Each text spoils exactly one field; everything else must come back as the default.
    const Case cases[] = {
        {R"({})", ""},
        {R"({"Unknown":1,"Nested":{"x":[1,2]}})", ""},
        {R"({"Name":5})", "Name"},
        {R"({"Name":null})", "Name"},
        {R"({"Count":"7"})", "Count"},
        {R"({"Count":2.5})", "Count"},
        {R"({"Count":99999999999})", "Count"},
        {R"({"Small":-1})", "Small"},
        {R"({"Small":256})", "Small"},
        {R"({"Ratio":"x"})", "Ratio"},
        {R"({"Ratio":1e300})", "Ratio"},
        {R"({"Enabled":1})", "Enabled"},
        {R"({"Cost":[1]})", "Cost"},
        {R"({"Ids":{"a":1}})", "Ids"},
        {R"({"Ids":[1,"two",3]})", "Ids"},
        {R"({"Prices":[{"Type":1},7]})", "Prices"},
        {R"({"Totals":{"a":"b"}})", "Totals"},
    };
    // A bad element spoils its whole container: [1,"two",3] leaves Ids at {1, 2}, not {1, 3}. A
    // number too large for its type is refused as well, as 99999999999 is for an int with a
    // maximum of 2147483647.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = engine::json::FromText<Entry>(c.text);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, defaults);
    }
}

TEST(JsonRecord, PartialValuesFillOnlyWhatIsThere) {
    // A float with a whole value may fill an int, so 4.0 gives 4 where 2.5 was refused above. The
    // nested Cost is merged in the same way: Value becomes 8 and Type keeps its default.
    const auto read = engine::json::FromText<Entry>(R"({"Count":4.0,"Cost":{"Value":8},"Ratio":2})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Count, 4);
    EXPECT_EQ(read->Cost.Type, Kind::None);
    EXPECT_EQ(read->Cost.Value, 8);
    EXPECT_FLOAT_EQ(read->Ratio, 2.0f);
    EXPECT_EQ(read->Name, "default");
}

TEST(JsonRecord, TextThatIsNotAnObjectIsNoRecord) {
    for (const char* text : {"", "garbage", "[1,2]", "42", "\"x\"", "null", "{\"Name\":", "{} trailing"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::json::FromText<Entry>(text).has_value());
    }
}

// {"a": + n [ + n ] + }: so deep a document overflowed the stack when it was
// built, copied or freed.
std::string Nested(int n) { return "{\"a\":" + std::string(n, '[') + std::string(n, ']') + "}"; }

TEST(JsonRecord, DeeplyNestedTextIsRefusedNotACrash) {
    for (int depth : {32000, 100000}) {
        SCOPED_TRACE(depth);
        const std::string text = Nested(depth);
        EXPECT_TRUE(engine::json::Parse(text).is_discarded());
        EXPECT_TRUE(engine::json::Parse<nlohmann::json>(text).is_discarded());
        EXPECT_FALSE(engine::json::FromText<Entry>(text).has_value());
    }
    // The limit counts the object too; brackets inside strings do not count.
    const int limit = engine::json::MAX_NESTING_DEPTH;
    // Nested(n) is n arrays inside one object, so limit - 1 arrays make exactly `limit` levels and
    // pass, and one more array is refused.
    EXPECT_FALSE(engine::json::Parse(Nested(limit - 1)).is_discarded());
    EXPECT_TRUE(engine::json::Parse(Nested(limit)).is_discarded());
    // The name ends in an escaped quote and a brace. A depth scan that took that quote for the end
    // of the string would count the brace after it.
    const std::string quoted = "{\"Name\":\"" + std::string(5000, '[') + "\\\"{\"}";
    const auto entry = engine::json::FromText<Entry>(quoted);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->Name, std::string(5000, '[') + "\"{");
    EXPECT_TRUE(engine::json::Parse("not json").is_discarded());
}

TEST(JsonRecord, FieldsCanBeReachedByName) {
    Entry e;
    std::vector<std::string> names;
    VisitFields(e, [&](std::string_view name, auto&) { names.emplace_back(name); });
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Count", "Ratio", "Exact", "Enabled", "Small", "Cost", "Ids",
                                               "Prices", "Totals"}));

    EXPECT_TRUE(engine::json::HasField(e, "Cost"));
    EXPECT_FALSE(engine::json::HasField(e, "cost"));
    EXPECT_TRUE(engine::json::SetField(e, "Count", Json(11)));
    EXPECT_EQ(e.Count, 11);
    // A refused value returns false and leaves the field as it was, here 11.
    EXPECT_FALSE(engine::json::SetField(e, "Count", Json("eleven")));
    EXPECT_EQ(e.Count, 11);
    EXPECT_FALSE(engine::json::SetField(e, "Nope", Json(1)));
    // Setting a record field merges into the present value: Type becomes Song and Value stays 5.
    EXPECT_TRUE(engine::json::SetField(e, "Cost", Json::parse(R"({"Type":1})")));
    EXPECT_EQ(e.Cost, (Price{Kind::Song, 5}));
    EXPECT_EQ(engine::json::GetField(e, "Ratio"), Json(0.5));
    EXPECT_FALSE(engine::json::GetField(e, "Nope").has_value());
}

TEST(JsonRecord, OtherLibraryTypesConvertWithoutThrowing) {
    // JSON object keys are strings, so nlohmann writes a map with int keys as an array of pairs,
    // [[1,"a"],[3,"c"]]. That is why [[1]] below is a malformed pair.
    const std::map<int, std::string> byNumber = {{3, "c"}, {1, "a"}};
    std::map<int, std::string> back;
    EXPECT_TRUE(engine::json::FromJson(engine::json::ToJson(byNumber), back));
    EXPECT_EQ(back, byNumber);
    EXPECT_FALSE(engine::json::FromJson(Json::parse(R"([[1]])"), back)) << "a malformed pair is refused, not thrown";
    EXPECT_EQ(back, byNumber);

    // 2^40 does not fit in 32 bits, so a conversion by way of int would lose it.
    const std::int64_t big = std::int64_t{1} << 40;
    std::int64_t bigBack = 0;
    EXPECT_TRUE(engine::json::FromJson(engine::json::ToJson(big), bigBack));
    EXPECT_EQ(bigBack, big);
}

TEST(JsonRecord, InvalidUtf8IsWrittenNotThrown) {
    Entry e;
    // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on it by default. The test
    // asks that the text can be read again, not that the name comes back unchanged.
    e.Name = std::string("ok\xff", 3);
    std::string text;
    EXPECT_NO_THROW(text = engine::json::ToText(e));
    EXPECT_TRUE(engine::json::FromText<Entry>(text).has_value());
}

}  // namespace
