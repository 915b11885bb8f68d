/*
 * Covers small framework helpers: dates, screen ratios, field and enum lookup, score digits, CSV
 * tables, lists, sprites, textures, song authoring and timed destruction. Many tests run a table
 * of inputs and expected results through one function and print the input on failure. Tests that
 * need objects, frames or files create an engine harness, and the CSV fixture points the resource
 * search at its temporary folder. Log sinks and pool despawners are shared by the whole process
 * and capture test locals, so the fixtures take them out again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "framework/core/AutoDestructor.h"
#include "framework/core/CSVReader.h"
#include "framework/core/ListExtension.h"
#include "framework/core/MainGameUtils.h"
#include "framework/core/ScoreToImage.h"
#include "framework/core/SongDataModelEditor.h"
#include "framework/core/TextureStoreController.h"
#include "framework/core/TextureUtility.h"
#include "TempResources.h"

using namespace Quofen;

namespace {

MainGameUtils::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return MainGameUtils::DateTime(y, mo, d, h, mi, s);
}

TEST(MainGameUtilsDates, ExactDayFormat) {
    // Zero is the failure value: the function returns no flag, so bad text and empty text look
    // alike to the caller.
    const auto zero = MainGameUtils::DateTime::Zero();
    const std::vector<std::pair<std::string, MainGameUtils::DateTime>> cases = {
        {"12/25/2024", At(2024, 12, 25)}, {"2024-12-25", zero}, {"", zero},          {"1/5/2024", zero},
        {"12/25/2024 ", zero},            {"02/30/2024", zero}, {"13/01/2024", zero}, {"12/25/24", zero},
    };
    // Month and day need two digits and the year four. 1/5/2024, a trailing blank and 02/30 all
    // give zero rather than a near date.
    for (const auto& [text, expected] : cases) EXPECT_EQ(MainGameUtils::TryParseDateTime(text), expected) << text;
}

// This parser is wider than the exact one: one-digit parts, a bare date and the ISO form are read.
// Bad input, such as hour 25 or text after the time, gives zero and throws nothing.
TEST(MainGameUtilsDates, GeneralPatternNeverFailsTheCaller) {
    const auto zero = MainGameUtils::DateTime::Zero();
    const std::vector<std::pair<std::string, MainGameUtils::DateTime>> cases = {
        {"12/25/2024 15:04:05", At(2024, 12, 25, 15, 4, 5)},
        {"1/2/2025 7:05:09", At(2025, 1, 2, 7, 5, 9)},
        {"12/25/2024", At(2024, 12, 25)},
        {"2024-12-25T08:30:00", At(2024, 12, 25, 8, 30, 0)},
        {"", zero},
        {"not a date", zero},
        {"12/25/2024 25:00:00", zero},
        {"12/25/2024 15:04:05 junk", zero},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(MainGameUtils::ReverseStringToDateTime(text), expected) << text;
}

TEST(MainGameUtilsScreen, RatioAndMultipliers) {
    struct Case {
        int w, h;
        bool tablet;
        float heightMul, widthMul;
    };
    // The multipliers compare with 16:9. For 1080x2400 the ratio is 2.222, and 2.222 / 1.778 =
    // 1.25 scales the height. For 1536x2048 it is 1.333, below 1.6, so the height stays at 1 and
    // the width gets 1.778 / 1.333 = 1.333. At 1600x2560 it is exactly 1.6, so the height gets 1.6
    // / 1.778 = 0.9.
    const std::vector<Case> cases = {
        {1080, 1920, false, 1.0f, 1.0f},
        {1080, 2400, false, 1.25f, 1.0f},
        {1536, 2048, true, 1.0f, 1536.0f * 16 / (2048.0f * 9)},
        {1600, 2560, false, 0.9f, 1.0f},  // exactly 1.6 is no tablet
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MainGameUtils::DeviceRatio(c.w, c.h) < 1.6f, c.tablet) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(MainGameUtils::HeightMultiplier(c.w, c.h), c.heightMul) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(MainGameUtils::WidthMultiplier(c.w, c.h), c.widthMul) << c.w << "x" << c.h;
    }
    engine::testing::Harness harness({.width = 600, .height = 800});
    EXPECT_TRUE(MainGameUtils::isTablet());
    EXPECT_FLOAT_EQ(MainGameUtils::deviceRatio(), 800.0f / 600.0f);
}

struct Switches {
    bool IsShowRate = true;
    int CountShow = 3;
    std::string Name = "popup";
};
TESSIRO_RECORD(Switches, IsShowRate, CountShow, Name)

TEST(MainGameUtilsFields, FieldByExactNameAndType) {
    Switches s;
    EXPECT_EQ(MainGameUtils::GetStringParameterEqualTo<bool>(s, "IsShowRate"), std::optional<bool>(true));
    EXPECT_EQ(MainGameUtils::GetStringParameterEqualTo<int>(s, "CountShow"), std::optional<int>(3));
    // The name exists but the field is an int, and no conversion to bool is tried. Case counts
    // too, as the next check shows.
    EXPECT_EQ(MainGameUtils::GetStringParameterEqualTo<bool>(s, "CountShow"), std::nullopt);
    EXPECT_EQ(MainGameUtils::GetStringParameterEqualTo<bool>(s, "isshowrate"), std::nullopt);
    EXPECT_EQ(MainGameUtils::GetStringParameterEqualTo<bool>(s, "Missing"), std::nullopt);
}

enum class Reward { Avatar = 1, Frame = 2, Theme = 5 };
// Lists the members so that parsing can match names and tell a defined number from others: 5 is
// Theme, 3 is nothing.
QF_ENUM_MEMBERS(Reward, Avatar, Frame, Theme)

TEST(MainGameUtilsEnums, NamesIgnoringCaseAndDefinedNumbers) {
    struct Case {
        const char* text;
        bool ok;
        Reward value;
    };
    const std::vector<Case> cases = {
        {"Frame", true, Reward::Frame}, {"THEME", true, Reward::Theme}, {" avatar ", true, Reward::Avatar},
        {"5", true, Reward::Theme},     {"3", false, Reward::Avatar},  {"", false, Reward::Avatar},
        {"Fram", false, Reward::Avatar}, {"2x", false, Reward::Avatar},
    };
    for (const auto& c : cases) {
        // The failing cases expect Avatar afterwards, so callers must use the returned flag to
        // tell a failure from a parsed Avatar.
        Reward r = Reward::Avatar;
        EXPECT_EQ(MainGameUtils::TryParseEnum(c.text, r), c.ok) << c.text;
        EXPECT_EQ(r, c.value) << c.text;
    }
}

// Takes the place of an on-screen digit and records what a viewer would see: the sprite's name
// while shown, an empty string while hidden.
class FakeDigit : public ScoreDigitImage {
public:
    std::string shows;  // digit sprite name, "" when hidden
    void SetSprite(std::shared_ptr<engine::Sprite> sprite) override { m_sprite = sprite ? sprite->name : "?"; }
    void SetNativeSize() override {}
    // Copies the sprite name at this moment, so the sprite has to be set before the digit is
    // shown.
    void SetShown(bool shown) override { shows = shown ? m_sprite : ""; }

private:
    std::string m_sprite;
};

TEST(ScoreToImageTest, DigitsFromTheLeftAndTheRestHidden) {
    engine::testing::Harness harness;
    auto* display = engine::GameObject::Create("score")->AddComponent<ScoreToImage>();
    for (int d = 0; d < 10; ++d) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = std::to_string(d);
        display->spriteNumber.push_back(sprite);
    }
    std::vector<FakeDigit> images(4);
    // The display is given pointers into this vector, which gets its four elements at once because
    // growing it later could move them.
    for (auto& image : images) display->imgNumber.push_back(&image);
    auto shown = [&] {
        std::string out;
        for (auto& image : images) out += (image.shows.empty() ? "_" : image.shows);
        return out;
    };
    // There are four places: 45 fills two from the left and hides the rest, -5 shows as 0, and
    // 123456 keeps its first four digits, not its last.
    const std::vector<std::pair<int, std::string>> cases = {
        {1203, "1203"}, {0, "0___"}, {-5, "0___"}, {7, "7___"}, {45, "45__"}, {123456, "1234"}};
    for (const auto& [score, expected] : cases) {
        display->DisplayScore(score);
        EXPECT_EQ(shown(), expected) << score;
    }
}

class CsvFiles : public ::testing::Test {
protected:
    void TearDown() override { engine::Log::SetSink(nullptr); }
    void Write(const std::string& name, const std::string& text) { resources.Write(name, text); }
    engine::testing::Harness harness;
    TempResources resources{harness.tempDir()};
};

TEST_F(CsvFiles, ColumnsSkipEmptyLinesAndCarriageReturns) {
    // The first row is a header. The carriage returns and the empty line vanish, leaving rows 1,2
    // and 3,4, which come back by column: 0 holds 1 and 3, 1 holds 2 and 4.
    Write("table.csv", "a,b\r\n1,2\r\n\r\n3,4");
    auto columns = CSVReader::ReadVerticalData<int>("table");
    ASSERT_TRUE(columns);
    EXPECT_EQ(*columns, (std::map<int, std::vector<int>>{{0, {1, 3}}, {1, {2, 4}}}));

    // The header has two columns, so the third field is dropped. The row y has no second field and
    // adds nothing to column 1, so columns may differ in length and an index need not name the
    // same row in each.
    Write("wide.csv", "name,score\nx,1,extra\ny\n");
    auto texts = CSVReader::ReadVerticalData<std::string>("wide");
    ASSERT_TRUE(texts);
    EXPECT_EQ(*texts, (std::map<int, std::vector<std::string>>{{0, {"x", "y"}}, {1, {"1"}}}));
}

TEST_F(CsvFiles, MissingFileOrBadFieldGivesNone) {
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    EXPECT_FALSE(CSVReader::ReadVerticalData<int>("Database/Nothing"));
    EXPECT_EQ(errors, (std::vector<std::string>{"CSV file not found at path: Database/Nothing"}));

    // One field that does not convert voids the whole table; the good first row is not returned.
    Write("bad.csv", "a,b\n1,2\n3,x\n");
    EXPECT_FALSE(CSVReader::ReadVerticalData<int>("bad"));
}

TEST(CsvValues, Conversions) {
    EXPECT_EQ(CSVReader::GetValue<int>(" 42 "), 42);
    EXPECT_EQ(CSVReader::GetValue<int>("4.5"), std::nullopt);
    EXPECT_EQ(CSVReader::GetValue<double>("4.5"), 4.5);
    EXPECT_EQ(CSVReader::GetValue<float>("-2.25"), -2.25f);
    // Beyond the range of float, so it is refused instead of becoming infinity.
    EXPECT_EQ(CSVReader::GetValue<float>("1e300"), std::nullopt);
    EXPECT_EQ(CSVReader::GetValue<bool>("True"), true);
    EXPECT_EQ(CSVReader::GetValue<bool>("yes"), std::nullopt);
    EXPECT_EQ(CSVReader::GetValue<std::string>(" a "), " a ");
}

TEST(ListExtensionTest, PushAndPopAtTheFront) {
    std::vector<std::string> list = {"a", "b", "c"};
    EXPECT_EQ(ListExtension::Pop(list), "a");
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c"}));
    ListExtension::Push(list, "d");
    EXPECT_EQ(list, (std::vector<std::string>{"d", "b", "c"}));
    EXPECT_EQ(ListExtension::Pop(list, 1), "b");
    EXPECT_EQ(list, (std::vector<std::string>{"d", "c"}));
    EXPECT_THROW(ListExtension::Pop(list, 2), std::out_of_range);
    list.clear();
    EXPECT_THROW(ListExtension::Pop(list), std::out_of_range);
}

TEST(TextureStore, IndicesOutsideTheListGiveTheDefault) {
    engine::testing::Harness harness;
    auto fallback = std::make_shared<engine::Sprite>();
    auto first = std::make_shared<engine::Sprite>();
    auto second = std::make_shared<engine::Sprite>();
    auto* go = engine::GameObject::Create("store");
    go->SetActive(false);
    auto* store = go->AddComponent<TextureStoreController>();
    store->SetDefaultSprite(fallback);
    store->SetListSprite({first, second});
    go->SetActive(true);

    const std::vector<std::pair<int, std::shared_ptr<engine::Sprite>>> cases = {
        {0, first}, {1, second}, {2, fallback}, {-1, fallback}};
    for (const auto& [index, expected] : cases) {
        EXPECT_EQ(store->LoadSprite(index), expected) << index;
        std::shared_ptr<engine::Sprite> handed;
        bool ok = false;
        store->LoadSprite(index, [&](std::shared_ptr<engine::Sprite> s, bool success) {
            handed = s;
            ok = success;
        });
        EXPECT_EQ(handed, expected) << index;
        // The callback has run by the time LoadSprite returns, and it reports success for the
        // default sprite as well.
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(store->GetDefaultSprite(), fallback);
}

TEST(TextureFiles, SaveLoadAndFailures) {
    engine::testing::Harness harness;
    const std::string dir = harness.tempDir();
    engine::Texture tex(3, 2);
    tex.SetPixel(0, 0, 255, 0, 0, 255);
    ASSERT_TRUE(TextureUtility::SaveTexture(tex, dir + "/t.png"));

    auto sprite = TextureUtility::LoadNewSprite(dir + "/t.png", 50);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->width(), 3);
    EXPECT_EQ(sprite->texture->height(), 2);
    EXPECT_EQ(sprite->pivotX, 0);
    EXPECT_EQ(sprite->pivotY, 0);
    EXPECT_EQ(sprite->pixelsPerUnit, 50);

    std::ofstream(dir + "/junk.png") << "not an image";
    EXPECT_FALSE(TextureUtility::LoadTexture(dir + "/junk.png"));
    EXPECT_FALSE(TextureUtility::LoadTexture(dir + "/missing.png"));
}

TEST(SongAuthoring, DownloadNameAndClone) {
    // Letters become lower case, each blank an underscore, and other signs are dropped. The
    // ampersand goes while the blanks on both sides stay, hence the double underscore in
    // rock__roll_live.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"Rock & Roll (Live)?", "rock__roll_live"},
        {"Don't Stop-Me #1 <Remix>", "dont_stopme_1_remix"},
        {"a@b", "ab"},
        {"Plain", "plain"},
    };
    for (const auto& [title, expected] : names)
        EXPECT_EQ(Editor::SongDataModelEditorItem::DownloadNameOf(title), expected) << title;

    Editor::SongDataModelEditorItem item;
    item.ID = 9;
    // Derives the download name that the clone carries as jingle_bells; the test sets SongName
    // itself beside it.
    item.OnSongNameChanged("Jingle Bells");
    item.SongName = "Jingle Bells";
    item.Author = "Trad.";
    item.Price = ItemPrice(PriceType::Ads, 1);
    item.Tags = {SongTag::Christmas};
    item.Difficult = SongDifficult::Hard;
    item.BackgroundID = 4;
    SongDataModel song = item.CloneData();
    EXPECT_EQ(song.ID, 9);
    EXPECT_EQ(song.Name, "Jingle Bells");
    EXPECT_EQ(song.SongNameDownload, "jingle_bells");
    EXPECT_EQ(song.Author, "Trad.");
    EXPECT_EQ(song.Price, ItemPrice(PriceType::Ads, 1));
    EXPECT_EQ(song.Tags, std::vector<SongTag>{SongTag::Christmas});
    EXPECT_EQ(song.Difficult, SongDifficult::Hard);
    EXPECT_EQ(song.BackgroundID, 4);
    EXPECT_TRUE(Editor::SongDataModelEditorItem::IsNotNullPrice(item.Price));
    EXPECT_FALSE(Editor::SongDataModelEditorItem::IsNotNullPrice(ItemPrice()));
}

TEST(SongAuthoring, BackgroundNumberFromTheTenthCharacter) {
    // The number starts at index 9, just after the nine characters of img_song_. A name that is
    // too short or has no digit there gives 0.
    const std::vector<std::pair<std::string, int>> cases = {
        {"img_song_7", 7}, {"img_song_123", 123}, {"img_song_", 0}, {"short", 0}, {"img_song_x1", 0}};
    for (const auto& [name, id] : cases) EXPECT_EQ(Editor::SongDataModelEditor::BackgroundIdFromName(name), id) << name;

    Editor::SongDataModelEditor editor;
    // Starts at 5 to show that a missing background sets the id back to 0 and does not leave the
    // old one.
    editor.SongData.BackgroundID = 5;
    editor.SetBackground();
    EXPECT_EQ(editor.SongData.BackgroundID, 0);
    editor.Background = std::make_shared<engine::Sprite>();
    editor.Background->name = "img_song_31";
    editor.SetBackground();
    EXPECT_EQ(editor.SongData.BackgroundID, 31);
}

class AutoDestruct : public ::testing::Test {
protected:
    void TearDown() override { Utility::AutoDestructor::SetPoolDespawner(nullptr); }
    engine::testing::Harness harness;
};

TEST_F(AutoDestruct, NormalObjectsAreDestroyedAfterTheirTime) {
    auto* go = engine::GameObject::Create("fx");
    engine::Ref<engine::GameObject> ref(go);
    // Inactive while the mode and time are set, so the countdown begins with them at the
    // activation below.
    go->SetActive(false);
    auto* destructor = go->AddComponent<Utility::AutoDestructor>();
    destructor->SetNormalObject(true);
    destructor->SetTimeDestruction(1.0f);
    go->SetActive(true);
    // 0.9 s is short of the set 1 s; another 0.2 s brings the total to 1.1 s.
    harness.RunFor(0.9);
    EXPECT_TRUE(ref);
    harness.RunFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(AutoDestruct, PooledObjectsGoBackToThePoolAtEachActivation) {
    std::vector<engine::GameObject*> returned;
    Utility::AutoDestructor::SetPoolDespawner([&](engine::GameObject* g) {
        returned.push_back(g);
        // Switching the object off makes the later SetActive(true) a fresh activation that starts
        // a new countdown.
        g->SetActive(false);
    });
    auto* go = engine::GameObject::Create("pooled");
    go->AddComponent<Utility::AutoDestructor>();  // pooled, 2 s
    harness.RunFor(2.1);
    EXPECT_EQ(returned, std::vector<engine::GameObject*>{go});
    go->SetActive(true);
    harness.RunFor(2.1);
    EXPECT_EQ(returned.size(), 2u);

    // Without a pool installed the object is only switched off.
    Utility::AutoDestructor::SetPoolDespawner(nullptr);
    go->SetActive(true);
    harness.RunFor(2.1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(returned.size(), 2u);
}

}  // namespace
