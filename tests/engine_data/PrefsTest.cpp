/*
 * Exercises the preference store along two paths: the static Prefs calls, which act on the store
 * last handed to Prefs::Use, and PrefsStore objects held directly. Values live in memory with
 * their kind (int, float or string) until a save writes them to a JSON file. The file tests
 * therefore set, save, and then open a second store on the same path, so what they read back came
 * from disk. The rest covers input that cannot be read and saves that fail.
 */
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>

namespace {

using engine::Prefs;
using engine::PrefsStore;
using engine::platform::AtomicFile;
using engine_data_test::TempFolder;

class PrefsTest : public ::testing::Test {
protected:
    // The installed store and the log sink are global, so both are cleared after each test. The
    // sink of the damaged-file test also refers to a local vector and must not outlive that test.
    void TearDown() override {
        Prefs::Use(nullptr);
        engine::Log::SetSink(nullptr);
    }
    TempFolder m_dir;
};

TEST_F(PrefsTest, ValuesKeepTheirKindAndDefaults) {
    Prefs::Use(PrefsStore::InMemory());
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_EQ(Prefs::GetString("missing", "d"), "d");
    EXPECT_FALSE(Prefs::HasKey("missing"));

    Prefs::SetInt("first_time_join_game", 1);
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetString("LAST_SONG_IDS_PLAYED", R"({"ListIDs":[12,3]})");
    EXPECT_EQ(Prefs::GetInt("first_time_join_game"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::GetString("LAST_SONG_IDS_PLAYED"), R"({"ListIDs":[12,3]})");

    // Another kind reads as the default, and a set replaces the kind.
    EXPECT_EQ(Prefs::GetInt("volume", -1), -1);
    // No conversion between numbers takes place: the stored int 1 reads as the default -1.0, not
    // as 1.0.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("first_time_join_game", -1.0f), -1.0f);
    EXPECT_EQ(Prefs::GetString("first_time_join_game", "x"), "x");
    Prefs::SetString("volume", "loud");
    EXPECT_EQ(Prefs::GetString("volume"), "loud");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("volume", 9.0f), 9.0f);

    Prefs::DeleteKey("volume");
    EXPECT_FALSE(Prefs::HasKey("volume"));
    EXPECT_TRUE(Prefs::HasKey("first_time_join_game"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("first_time_join_game"));
}

TEST_F(PrefsTest, FileStoreSurvivesAReopenWithKindsIntact) {
    const auto path = m_dir / "prefs.json";
    Prefs::Use(PrefsStore::OpenFile(path));
    Prefs::SetInt("count", -3);
    // 5.0 is the case where JSON text could lose the kind: written as a bare 5 it would come back
    // as an int.
    Prefs::SetFloat("whole", 5.0f);
    Prefs::SetFloat("tenth", 0.1f);
    Prefs::SetString("number_text", "42");
    Prefs::SetString("unicode", "Für Elise ♪");
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written before a save";
    EXPECT_TRUE(Prefs::FlushIfDirty());
    EXPECT_FALSE(Prefs::Current()->IsDirty());

    // A new store on the same path drops the first one's memory, so the values below come from the
    // file.
    Prefs::Use(PrefsStore::OpenFile(path));
    EXPECT_EQ(Prefs::GetInt("count"), -3);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("whole"), 5.0f);
    EXPECT_EQ(Prefs::GetInt("whole", 1), 1) << "a whole float stays a float";
    // Compared exactly, unlike the other floats: the text must bring back the very same float.
    EXPECT_EQ(Prefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(Prefs::GetString("number_text"), "42");
    EXPECT_EQ(Prefs::GetString("unicode"), "Für Elise ♪");
    // The short form is expected, not the float widened to a double, which would print as
    // 0.10000000149011612.
    EXPECT_NE(AtomicFile::Read(path)->find("\"tenth\": 0.1"), std::string::npos);
    // Read and write for the owner and nothing for anyone else, mode 0600.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(PrefsTest, NumbersDoNotFollowTheCLocale) {
    // German writes 1.5 with a comma, which would break the JSON if numbers were formatted or
    // parsed by the C locale.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale here";
    const auto path = m_dir / "prefs.json";
    auto store = PrefsStore::OpenFile(path);
    store->Set("speed", 1.5f);
    ASSERT_TRUE(store->Save());
    const std::string text = *AtomicFile::Read(path);
    // Read before the locale is put back, so that parsing as well as writing happens under the
    // German one.
    const float reread = std::get<float>(*PrefsStore::OpenFile(path)->Get("speed"));
    std::setlocale(LC_ALL, "C");
    EXPECT_NE(text.find("1.5"), std::string::npos);
    EXPECT_FLOAT_EQ(reread, 1.5f);
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    // An object cut short, valid JSON that is not an object, bytes that are not JSON, and an empty
    // file.
    for (const char* damaged : {"{\"count\": 3", "[1,2,3]", "\x01garbage", ""}) {
        SCOPED_TRACE(damaged);
        // Each case gets its own folder, since a prefs.json.damaged left by one case would
        // otherwise be there for the next.
        TempFolder dir;
        const auto path = dir / "prefs.json";
        { std::ofstream(path) << damaged; }
        lines.clear();
        auto store = PrefsStore::OpenFile(path);
        EXPECT_TRUE(store->Keys().empty());
        EXPECT_EQ(AtomicFile::Read(dir / "prefs.json.damaged"), std::string(damaged));
        EXPECT_EQ(lines.size(), 1u);
        store->Set("count", 1);
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(AtomicFile::Read(dir / "prefs.json.damaged"), std::string(damaged)) << "not overwritten";
    }
}

TEST_F(PrefsTest, UnreadableValuesAreSkippedNotFatal) {
    const auto path = m_dir / "prefs.json";
    { std::ofstream(path) << R"({"ok": 1, "big": 99999999999, "list": [1], "flag": true, "gone": null, "s": "x"})"; }
    auto store = PrefsStore::OpenFile(path);
    // 99999999999 is above the int32 limit of 2147483647, so it is dropped like the list, the bool
    // and the null. The file as a whole still parses, so it is not moved aside.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"ok", "s"}));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "prefs.json.damaged"));
}

TEST_F(PrefsTest, AFailedSaveStaysDirtyForTheNextFlush) {
    // A plain file stands where the parent folder has to be, so the folder cannot be created and
    // the save must fail.
    const auto blocked = m_dir / "blocked";
    { std::ofstream(blocked) << "a file where the folder should be"; }
    auto store = PrefsStore::OpenFile(blocked / "prefs.json");
    store->Set("k", 1);
    EXPECT_FALSE(store->SaveIfDirty());
    EXPECT_TRUE(store->IsDirty());
    // With the obstacle gone, the same store saves without another Set: the dirty flag alone
    // carries the pending value over.
    std::filesystem::remove(blocked);
    EXPECT_TRUE(store->SaveIfDirty());
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(std::get<std::int32_t>(*PrefsStore::OpenFile(blocked / "prefs.json")->Get("k")), 1);
}

}  // namespace
