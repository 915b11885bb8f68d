/*
 * Checks the save store by what its calls return, which bytes land on disk and what is logged. A
 * file holds entries under keys, so a save merges into what is already there, and the file it
 * replaces becomes a .bak copy that serves when the main one is damaged or gone. Many tests go
 * round the store to read, flip or replace raw bytes and then ask the store again. The store is
 * global: SetUp points it at fresh folders with a test password, and TearDown puts it back to
 * memory.
 */
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/platform/AtomicFile.h"
#include "engine/save/SaveCipher.h"
#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>

#include <fstream>

namespace save_test_records {

// The defaulted comparison covers each field, so one check on a loaded record compares all of it.
struct Progress {
    int N = 0;
    std::string Payload;
    std::vector<int> Stars;
    bool operator==(const Progress&) const = default;
};
TESSIRO_RECORD(Progress, N, Payload, Stars)

}  // namespace save_test_records

namespace {

using engine::SaveLocation;
using engine::SaveSettings;
using engine::SaveStore;
using engine::platform::AtomicFile;
using engine_data_test::TempFolder;
using save_test_records::Progress;

constexpr const char* PASSWORD = "password-for-tests-only";

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveStore::Configure(m_data.Path(), {m_resources.Path()}, PASSWORD);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        SaveStore::UseMemory();
    }
    // Reads the stored bytes without going through the store. A file that cannot be read gives an
    // empty string, the same as an empty file.
    std::string Raw(const std::string& name) { return AtomicFile::Read(m_data / name).value_or(""); }
    // Writes in place and leaves any backup alone, as a change from outside the store would. The
    // stream is a temporary, so the bytes are flushed by the end of the statement.
    void Overwrite(const std::string& name, const std::string& bytes) { std::ofstream(m_data / name, std::ios::binary) << bytes; }

    // A player record sealed by an earlier build, installed as "user_data";
    // its bytes as they stand.
    std::string InstallFixture(const char* fixture, int version) {
        // copy_file throws if the target exists, so this has to come before anything is saved as
        // "user_data".
        std::filesystem::copy_file(std::filesystem::path(TESSIRO_FIXTURES_DIR) / "save" / fixture, m_data / "user_data");
        const std::string stored = Raw("user_data");
        EXPECT_EQ(engine::SaveCipher::VersionOf(stored), version);
        return stored;
    }
    // What every fixture record holds, read with its password.
    static void ExpectFixtureContent(const SaveSettings& fixture) {
        EXPECT_EQ(SaveStore::LoadString("user_data", fixture), R"({"Coin":1250,"Name":"Player"})");
        EXPECT_EQ(SaveStore::LoadJson("user_data", "Settings", fixture), (nlohmann::json{{"Music", true}, {"Speed", 3}}));
    }

    TempFolder m_data;
    TempFolder m_resources;
    std::vector<std::string> m_log;
};

TEST_F(SaveStoreTest, RoundTripsStringsRecordsAndImagesUnderTheirKeys) {
    const Progress progress{7, "Für Elise", {3, 2, 1}};
    // The PNG signature followed by 0 and 255, so the round trip covers bytes that would not
    // survive as plain text.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 255, 17};

    EXPECT_FALSE(SaveStore::Exists("user_data"));
    EXPECT_FALSE(SaveStore::LoadString("user_data").has_value());
    ASSERT_TRUE(SaveStore::SaveString("user_data", R"({"Coin":5})"));
    // Goes into the same file as the string above, under its own key. The string was saved without
    // a key and must still be there afterwards.
    ASSERT_TRUE(SaveStore::SaveRecord("user_data", "progress", progress));
    // The folder Avatar does not exist yet; the save has to create it.
    ASSERT_TRUE(SaveStore::SaveImage("Avatar/42.png", png));

    EXPECT_TRUE(SaveStore::Exists("user_data"));
    EXPECT_TRUE(SaveStore::KeyExists("user_data"));
    EXPECT_TRUE(SaveStore::KeyExists("user_data", "progress"));
    EXPECT_FALSE(SaveStore::KeyExists("user_data", "other"));
    EXPECT_EQ(SaveStore::LoadString("user_data"), R"({"Coin":5})");
    EXPECT_EQ(SaveStore::LoadRecord<Progress>("user_data", "progress"), progress);
    EXPECT_EQ(SaveStore::LoadImage("Avatar/42.png"), png);

    // A record saved as JSON text reads as a record, and the other way round.
    ASSERT_TRUE(SaveStore::SaveString("text", engine::json::ToText(progress)));
    EXPECT_EQ(SaveStore::LoadRecord<Progress>("text"), progress);
    // The text must match ToText exactly, not just parse to an equal record.
    EXPECT_EQ(SaveStore::LoadString("user_data", "progress"), engine::json::ToText(progress));
    // The file exists and opens, but what it holds is not an image, so the result is empty.
    EXPECT_FALSE(SaveStore::LoadImage("user_data").has_value());

    EXPECT_TRUE(SaveStore::DeleteKey("user_data", "progress"));
    EXPECT_FALSE(SaveStore::KeyExists("user_data", "progress"));
    // Removing one key rewrites the file without touching the entry that was saved without a key.
    EXPECT_EQ(SaveStore::LoadString("user_data"), R"({"Coin":5})");
    EXPECT_TRUE(SaveStore::DeleteFile("user_data"));
    EXPECT_FALSE(SaveStore::Exists("user_data"));
    // The backup goes too; otherwise a later load would fall back to it and bring the deleted data
    // back.
    EXPECT_FALSE(std::filesystem::exists(m_data / "user_data.bak"));

    // Deleting from a file that is not there leaves it not there.
    EXPECT_TRUE(SaveStore::DeleteKey("user_data", "progress"));
    EXPECT_FALSE(SaveStore::Exists("user_data"));
    // A missing file counts as success, a name that is not allowed does not.
    EXPECT_FALSE(SaveStore::DeleteKey("../user_data", "progress"));
}

TEST_F(SaveStoreTest, FileIsSealedWithAFreshNonceAndNoSecretShows) {
    ASSERT_TRUE(SaveStore::SaveString("a", "visible secret text"));
    const std::string first = Raw("a");
    ASSERT_TRUE(SaveStore::SaveString("a", "visible secret text, changed"));
    const std::string second = Raw("a");
    EXPECT_TRUE(engine::SaveCipher::LooksSealed(first));
    EXPECT_EQ(engine::SaveCipher::VersionOf(first), engine::SaveCipher::VERSION);
    // The same text sealed twice shares no salt, nonce or ciphertext.
    const auto sealedOnce = engine::SaveCipher::Seal("visible secret text", PASSWORD);
    const auto sealedTwice = engine::SaveCipher::Seal("visible secret text", PASSWORD);
    ASSERT_TRUE(sealedOnce && sealedTwice);
    // Bytes 5 to 32 are the salt and nonce, 28 in all, and the ciphertext starts at byte 33. The
    // five bytes before them are left out because they are the same in files of one version.
    EXPECT_NE(sealedOnce->substr(5, 28), sealedTwice->substr(5, 28));
    EXPECT_NE(sealedOnce->substr(33), sealedTwice->substr(33));
    EXPECT_EQ(engine::SaveCipher::Open(*sealedTwice, PASSWORD), "visible secret text");
    for (const std::string& bytes : {first, second}) {
        EXPECT_EQ(bytes.find("visible"), std::string::npos);
        // The name under which an entry is stored must be hidden as well, not just its value.
        EXPECT_EQ(bytes.find("MyData"), std::string::npos);
        EXPECT_EQ(bytes.find(PASSWORD), std::string::npos);
    }
    // Junk makes the store log a failure, so the loop below has a line to search for the password.
    Overwrite("b", "junk");
    SaveStore::LoadString("b");
    for (const auto& line : m_log) EXPECT_EQ(line.find(PASSWORD), std::string::npos) << line;
}

TEST_F(SaveStoreTest, ASaveThatChangesNothingLeavesTheFileAndItsBackupAsTheyAre) {
    ASSERT_TRUE(SaveStore::SaveString("user_data", R"({"Coin":5})"));
    ASSERT_TRUE(SaveStore::SaveString("user_data", "settings", R"({"Music":true})"));
    // The second save moved the first file to the backup, so both exist here. An absent backup
    // would read as an empty string and make the later comparison pass for nothing.
    const std::string file = Raw("user_data"), backup = Raw("user_data.bak");
    ASSERT_FALSE(backup.empty());
    EXPECT_TRUE(SaveStore::SaveString("user_data", R"({"Coin":5})"));
    EXPECT_TRUE(SaveStore::SaveString("user_data", "settings", R"({"Music":true})"));
    // Sealing draws a fresh nonce each time, so even equal content would give other bytes. Equal
    // bytes therefore show that nothing was written.
    EXPECT_EQ(Raw("user_data"), file);
    EXPECT_EQ(Raw("user_data.bak"), backup);
    // A change is written, and the copy it replaces becomes the backup.
    EXPECT_TRUE(SaveStore::SaveString("user_data", R"({"Coin":6})"));
    EXPECT_NE(Raw("user_data"), file);
    EXPECT_EQ(Raw("user_data.bak"), file);
    EXPECT_EQ(SaveStore::LoadString("user_data"), R"({"Coin":6})");
}

// The store remembers the files it opened, so a save need not decrypt its
// file again to merge into it; a file put back behind its back (an older
// copy of the same size, written in place) is read as it is now.
TEST_F(SaveStoreTest, AFileChangedBehindTheStoresBackIsReadAsItIsNow) {
    ASSERT_TRUE(SaveStore::SaveString("user_data", R"({"Coin":1})"));
    const std::string older = Raw("user_data");
    ASSERT_TRUE(SaveStore::SaveString("user_data", R"({"Coin":2})"));
    // With equal sizes, a store that compared only the file size would miss the swap.
    ASSERT_EQ(Raw("user_data").size(), older.size());
    Overwrite("user_data", older);

    EXPECT_EQ(SaveStore::LoadString("user_data"), R"({"Coin":1})");
    // Merging into remembered content would bring Coin 2 back here; the save has to start from the
    // file with Coin 1.
    ASSERT_TRUE(SaveStore::SaveString("user_data", "settings", "on"));
    EXPECT_EQ(SaveStore::LoadString("user_data"), R"({"Coin":1})") << "the save merged into the file on disk";
    EXPECT_EQ(SaveStore::LoadString("user_data", "settings"), "on");
    // The backup is the file this save replaced, which is the copy put there by hand and not the
    // last one the store wrote.
    EXPECT_EQ(Raw("user_data.bak"), older);
}

// A file written by the build before the key derivation changed (version 1:
// a stretched key): it opens, and is sealed again once in today's form with
// its content untouched; its backup, an older copy of that build, still opens.
TEST_F(SaveStoreTest, AFileOfTheEarlierFormatOpensAndIsSealedAgainInTodaysForm) {
    const std::string old = InstallFixture("user_data_v1", engine::SaveCipher::STRETCHED_VERSION);
    // Only the password is given; the other settings keep their defaults. It differs from the one
    // the store was configured with.
    const SaveSettings fixture{.Password = "fixture-password"};

    // This load does more than read: it finds the older version and seals the file again, which
    // the next lines check.
    ExpectFixtureContent(fixture);
    const std::string resealed = Raw("user_data");
    EXPECT_EQ(engine::SaveCipher::VersionOf(resealed), engine::SaveCipher::VERSION);
    EXPECT_EQ(Raw("user_data.bak"), old);
    EXPECT_EQ(SaveStore::LoadString("user_data", fixture), R"({"Coin":1250,"Name":"Player"})");
    // The second load finds today's version and leaves the file as it is, so sealing again happens
    // once.
    EXPECT_EQ(Raw("user_data"), resealed);

    // The same password is needed as before; another one reads nothing and
    // leaves the file alone.
    EXPECT_FALSE(SaveStore::LoadString("user_data").has_value());
    EXPECT_EQ(engine::SaveCipher::Open(old, "fixture-password").has_value(), true);

    // Were the new copy lost, the backup of the earlier form still serves.
    std::filesystem::remove(m_data / "user_data");
    // The backup is still version 1, so this fallback has to open the older form with the same
    // password.
    EXPECT_EQ(SaveStore::LoadString("user_data", fixture), R"({"Coin":1250,"Name":"Player"})");
}

// A file of today's form sealed by an earlier build: how its key is drawn
// must never change without a new version in the header.
TEST_F(SaveStoreTest, AFileOfTodaysFormWrittenByAnEarlierBuildOpensAsItIs) {
    const std::string stored = InstallFixture("user_data_v2", engine::SaveCipher::VERSION);
    const SaveSettings fixture{.Password = "fixture-password"};

    ExpectFixtureContent(fixture);
    // Loading must not write here. New bytes would mean that the version check had treated a
    // current file as an old one.
    EXPECT_EQ(Raw("user_data"), stored) << "a file of today's form is not sealed again";
}

TEST_F(SaveStoreTest, DamagedTruncatedPlainOrForeignFilesReadAsFailure) {
    ASSERT_TRUE(SaveStore::SaveString("good", "the player's record"));
    const std::string sealed = Raw("good");
    // The offsets and cuts below reach up to byte 40, so the sealed file has to be longer than
    // that for the cases to differ.
    ASSERT_GT(sealed.size(), 60u);

    struct Case {
        std::string name;
        std::string bytes;
    };
    std::vector<Case> cases;
    // Offsets 0 and 4 lie in the five leading bytes, 10 and 25 in the salt and nonce, and 40 in
    // the part after them; the last byte is tried too.
    for (std::size_t at : {std::size_t{0}, std::size_t{4}, std::size_t{10}, std::size_t{25}, std::size_t{40},
                           sealed.size() - 1}) {
        std::string flipped = sealed;
        // Flipping the lowest bit always changes the byte, so no case can turn out equal to the
        // good file.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
        cases.push_back({"flipped byte " + std::to_string(at), flipped});
    }
    // Keeping 33 bytes leaves the leading bytes, salt and nonce complete with nothing after them;
    // keeping 0 is an empty file.
    for (std::size_t keep : {std::size_t{0}, std::size_t{3}, std::size_t{33}, sealed.size() - 1})
        cases.push_back({"cut to " + std::to_string(keep), sealed.substr(0, keep)});
    cases.push_back({"appended", sealed + "x"});
    // Readable JSON in the shape of an entry must be refused, or anyone could write a record
    // without the password.
    cases.push_back({"plain json", R"({"MyData":{"type":"string","value":"cheat"}})"});
    // The length is passed explicitly, and the padding brings the file to 108 bytes, so it is not
    // refused merely for being short.
    cases.push_back({"foreign file", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, 'z')});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "victim" is written past the store, so it has no backup that could step in and hide the
        // failure.
        Overwrite("victim", c.bytes);
        m_log.clear();
        EXPECT_FALSE(SaveStore::LoadString("victim").has_value());
        EXPECT_FALSE(SaveStore::KeyExists("victim"));
        EXPECT_FALSE(m_log.empty()) << "a failure is logged";
    }

    SaveSettings otherPassword;
    otherPassword.Password = "another build";
    EXPECT_FALSE(SaveStore::LoadString("good", otherPassword).has_value());
    // The failed attempt with the other password must leave the file readable with the right one.
    EXPECT_EQ(SaveStore::LoadString("good"), "the player's record");
}

TEST_F(SaveStoreTest, ADamagedFileFallsBackToItsBackupAndIsKeptAside) {
    ASSERT_TRUE(SaveStore::SaveString("user_data", "v1"));
    ASSERT_TRUE(SaveStore::SaveString("user_data", "v2"));
    // A backup is sealed like any other save, so it can be loaded under its own name.
    EXPECT_EQ(SaveStore::LoadString(AtomicFile::BackupPath("user_data").string()), "v1");

    std::string damaged = Raw("user_data");
    // One flipped bit in the middle is enough to make the file unreadable, while its size stays
    // the same.
    damaged[damaged.size() / 2] ^= 0x40;
    Overwrite("user_data", damaged);
    EXPECT_EQ(SaveStore::LoadString("user_data"), "v1");

    // The main file cannot be opened, so this save merges into the backup: the result holds "v1"
    // under no key and "v3" under "other". The damaged file is moved aside first.
    ASSERT_TRUE(SaveStore::SaveString("user_data", "other", "v3"));
    EXPECT_EQ(Raw("user_data.damaged"), damaged) << "the damaged copy is kept, not overwritten";
    EXPECT_EQ(SaveStore::LoadString("user_data"), "v1") << "entries of the backup carry over";
    EXPECT_EQ(SaveStore::LoadString("user_data", "other"), "v3");
    // The usual step of turning the replaced file into the backup must not happen here, since it
    // would overwrite the good copy with the damaged one.
    EXPECT_EQ(SaveStore::LoadString("user_data.bak"), "v1") << "the backup is still the last good copy";

    ASSERT_TRUE(SaveStore::SaveString("user_data", "v4"));
    // The main file was good again, so this save did turn it into the backup, and "other" is now
    // in both.
    EXPECT_EQ(SaveStore::LoadString("user_data.bak", "other"), "v3");

    // A file gone missing (a crash between moving aside and writing) is read from its backup.
    std::filesystem::remove(m_data / "user_data");
    EXPECT_EQ(SaveStore::LoadString("user_data", "other"), "v3");
}

TEST_F(SaveStoreTest, FileNamesCannotLeaveTheFolder) {
    // Empty, absolute, climbing out, doubled or trailing slashes, a dot part, a backslash and
    // characters outside the allowed set. "a/../../b" shows that ".." is refused in the middle of
    // a name too.
    for (const char* bad : {"", "/etc/passwd", "../outside", "a/../../b", "a//b", "a/", "./a", "a\\b", "a:b",
                            "semi;colon", "new\nline"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SaveStore::IsValidFileName(bad));
        EXPECT_FALSE(SaveStore::SaveString(bad, "x"));
        EXPECT_FALSE(SaveStore::LoadString(bad).has_value());
        EXPECT_FALSE(SaveStore::DeleteFile(bad));
    }
    EXPECT_FALSE(std::filesystem::exists(m_data.Path().parent_path() / "outside"));
    // A full path is fine while it stays inside the data folder.
    const std::string inside = (m_data / "Music/../Music/song.json").string();
    ASSERT_TRUE(SaveStore::SaveString(inside, "chart"));
    EXPECT_EQ(SaveStore::LoadString("Music/song.json"), "chart");
    EXPECT_TRUE(SaveStore::Exists(inside));
    const std::string escaping = (m_data / "../outside").string();
    EXPECT_FALSE(SaveStore::SaveString(escaping, "x"));
    // The data folder itself is inside the folder but names no file.
    EXPECT_FALSE(SaveStore::SaveString(m_data.Path().string(), "x"));
    EXPECT_FALSE(std::filesystem::exists(m_data.Path().parent_path() / "outside"));
    for (const char* good : {"user_data", "RemoteConfigData.json", "battle_leaderboard_cached_data_Amateur",
                             "Avatar/test_bot_1.png", "Music/rock__roll_live.json"})
        EXPECT_TRUE(SaveStore::IsValidFileName(good)) << good;
}

TEST_F(SaveStoreTest, ResourcesAreReadOnlyAndFoundWithOrWithoutExtension) {
    // Saved in the data folder only to get sealed bytes, which are then copied into the resources,
    // where the store does not write.
    ASSERT_TRUE(SaveStore::SaveString("chart", R"({"notes":[]})"));
    std::filesystem::create_directories(m_resources / "Music");
    std::filesystem::copy_file(m_data / "chart", m_resources / "Music/song.bytes");
    { std::ofstream(m_resources / "Music/plain.json") << R"({"notes":[1]})"; }

    SaveSettings resource;
    resource.Location = SaveLocation::Resource;
    // The request has no extension and the file on disk is song.bytes, so the store has to find it
    // by trying extensions.
    EXPECT_TRUE(SaveStore::Exists("Music/song", resource));
    EXPECT_EQ(SaveStore::LoadString("Music/song", resource), R"({"notes":[]})");
    EXPECT_FALSE(SaveStore::Exists("Music/song")) << "the data folder is another place";
    EXPECT_FALSE(SaveStore::LoadString("Music/plain", resource).has_value()) << "a plain resource is no entry";
    // A bundled plain chart is read as text by the caller: no warning at every launch.
    EXPECT_TRUE(m_log.empty()) << m_log.front();
    // A sealed resource that does not open is news.
    {
        std::string damaged = AtomicFile::Read(m_resources / "Music/song.bytes").value();
        // XOR with a value other than zero always changes the byte, while the start of the file
        // still looks sealed. That is what sets this case apart from the plain resource above.
        damaged[damaged.size() / 2] ^= 0x5A;
        std::ofstream(m_resources / "Music/broken.bytes", std::ios::binary) << damaged;
    }
    EXPECT_FALSE(SaveStore::LoadString("Music/broken", resource).has_value());
    // The log was empty before this load, so the single line belongs to it.
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("is not a readable save file"), std::string::npos);
    EXPECT_FALSE(SaveStore::SaveString("Music/song", "x", resource));
    EXPECT_FALSE(SaveStore::DeleteFile("Music/song", resource));
    // Both calls above returned false; this makes sure the delete did not remove the file all the
    // same.
    EXPECT_TRUE(std::filesystem::exists(m_resources / "Music/song.bytes"));
}

TEST_F(SaveStoreTest, TheBuildPasswordComesFromTheSettingsResource) {
    TempFolder root;
    std::filesystem::create_directories(root / "Settings");
    // No folder holds a settings file yet, so there is no password to configure the store with.
    EXPECT_FALSE(SaveStore::ConfigureFromSettings(m_data.Path(), {root.Path()}));
    { std::ofstream(root / "Settings/SaveStore.json") << R"({"password": ""})"; }
    // An empty password counts as none, so a blank setting cannot lead to files sealed with
    // nothing.
    EXPECT_FALSE(SaveStore::ReadPasswordSetting(root / "Settings/SaveStore.json").has_value());
    { std::ofstream(root / "Settings/SaveStore.json") << R"({"password": "from settings"})"; }
    // The first folder has no settings file; the search has to go on to the second.
    ASSERT_TRUE(SaveStore::ConfigureFromSettings(m_data.Path(), {m_resources.Path(), root.Path()}));
    ASSERT_TRUE(SaveStore::SaveString("f", "sealed with the setting"));
    SaveSettings explicitPassword;
    explicitPassword.Password = "from settings";
    // Naming the password outright opens the file, which shows that it was sealed with the setting
    // and not with the one from SetUp.
    EXPECT_EQ(SaveStore::LoadString("f", explicitPassword), "sealed with the setting");

    // Reads the settings in the real assets folder, so a build without a password, or with one
    // under 16 characters, fails here.
    const auto shipped = SaveStore::ReadPasswordSetting(std::filesystem::path(TESSIRO_ASSETS_DIR) / SaveStore::SETTINGS_RESOURCE);
    ASSERT_TRUE(shipped.has_value());
    EXPECT_GE(shipped->size(), 16u);
}

TEST_F(SaveStoreTest, MemoryBackendKeepsTheSameRulesWithoutTouchingDisk) {
    // SetUp has already pointed the store at the disk; this switches it over, and the data folder
    // must stay empty from here on.
    SaveStore::UseMemory();
    ASSERT_TRUE(SaveStore::SaveRecord("user_data", Progress{1, "a", {}}));
    ASSERT_TRUE(SaveStore::SaveRecord("user_data", Progress{2, "b", {}}));
    // The second save under the same name replaces the first, as it does on disk.
    EXPECT_EQ(SaveStore::LoadRecord<Progress>("user_data")->N, 2);
    EXPECT_TRUE(SaveStore::KeyExists("user_data"));
    EXPECT_TRUE(std::filesystem::is_empty(m_data.Path()));
    EXPECT_TRUE(SaveStore::DeleteFile("user_data"));
    EXPECT_FALSE(SaveStore::Exists("user_data"));
    EXPECT_FALSE(SaveStore::LoadRecord<Progress>("user_data").has_value());
}

}  // namespace
