// The player record under faults: deferred writes that are stopped or
// refused, a record file that cannot be opened, failed saves, and stored
// values a hand edit put out of range.
#include "GameDataFixture.h"

#include "engine/platform/AtomicFile.h"
#include "framework/ports/ISaveFiles.h"
#include "framework/ui/popup/SaveFailureNotice.h"

#include <filesystem>
#include <fstream>
#include <limits>

using namespace gamedata_test;
using Quofen::MuiscSongDataModel;
using Quofen::SaveFailureNotice;
using Quofen::SongScoreDataModel;
using Quofen::UserDataModel;

namespace {

// Counts the save attempts that reach the port and can make them fail. A refused attempt is
// counted too, but it does not reach the real save, so the stored text stays as it was.
class CountingFiles : public Quofen::ISaveFiles {
public:
    int saves = 0;
    bool fail = false;
    bool Save(const std::string& name, const std::string& text) override
    {
        ++saves;
        return !fail && ISaveFiles::Save(name, text);
    }
};

class ProfileFaults : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        // The failure notice is shared by the whole process; a failure left over from another test
        // would spoil the HasFailed() checks.
        SaveFailureNotice::Reset();
        Quofen::Port<Quofen::ISaveFiles>::Set(files);
    }
    void TearDown() override
    {
        Quofen::Port<Quofen::ISaveFiles>::Reset();
        SaveFailureNotice::Reset();
        // One test points the store at a folder on disk, so it is turned back to memory here.
        engine::SaveStore::UseMemory();
        GameDataTest::TearDown();
    }
    std::shared_ptr<CountingFiles> files = std::make_shared<CountingFiles>();
};

} // namespace

// A save request is written a little later by a routine. If an interrupted routine still counted
// as under way, later requests would wait for it and nothing would be saved again. Each case
// breaks the routine in a different way and then checks that the next request writes.
TEST_F(ProfileFaults, AStoppedOrRefusedDeferredWriteNeverSilencesLaterSaves)
{
    auto& profile = Profile();
    profile.Initialize();
    PassSaveWindow();
    // Lets any write started by Initialize() finish before the count is taken.
    harness.RunFor(0.3);
    const int before = files->saves;

    struct Case {
        const char* name;
        std::function<void()> interrupt;
    };
    const std::vector<Case> cases = {
        // The routine is stopped while it waits.
        {"stopped", [&] {
             profile.SetName("stopped");
             profile.StopAllRoutines();
         }},
        // The object goes inactive while it waits (its routines end with it).
        {"deactivated", [&] {
             profile.SetName("deactivated");
             profile.gameObject()->SetActive(false);
             profile.gameObject()->SetActive(true);
         }},
        // Inactive when asked: the routine is refused.
        {"refused", [&] {
             profile.gameObject()->SetActive(false);
             profile.SetName("refused");
             profile.gameObject()->SetActive(true);
         }},
    };
    int expected = before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.interrupt();
        harness.RunFor(0.3);
        EXPECT_EQ(files->saves, expected) << "the interrupted write did not run";
        // The next request writes, with the change the interrupted one held.
        profile.SaveLocalUserData(false);
        harness.RunFor(0.3);
        // One more write per case, so the count ends at three above before.
        EXPECT_EQ(files->saves, ++expected);
        const auto stored = StoredRecord();
        ASSERT_TRUE(stored.has_value());
        // Each case sets its own name before the interruption, and SaveLocalUserData() is given no
        // new value. Finding that name in the store shows that the change survived in memory.
        EXPECT_EQ(stored->Name, c.name);
    }
}

TEST_F(ProfileFaults, ARecordFileThatCannotBeOpenedIsKeptAndThePlayGoesOnInMemory)
{
    const auto folder = std::filesystem::path(harness.tempDir()) / "locked";
    // A folder with the record's name stands where the file should be, so it exists but cannot be
    // read as a record. The file inside and the backup beside it show later whether anything was
    // replaced.
    std::filesystem::create_directories(folder / "user_data");
    std::ofstream(folder / "user_data" / "inside") << "theirs";
    std::ofstream(folder / "user_data.bak") << "an older copy";
    engine::SaveStore::Configure(folder, {}, "test-password");

    auto& profile = Profile();
    profile.Initialize();
    EXPECT_FALSE(profile.UserData().FirstTimePlayGame.empty()) << "a new record in memory";
    EXPECT_TRUE(SaveFailureNotice::HasFailed()) << "the player is told";
    PassSaveWindow();
    // The play goes on with a change, a deferred save and a quit, the moments at which a write
    // could overwrite what is on disk.
    profile.UnlockTheme(4);
    harness.RunFor(0.3);
    profile.OnApplicationQuit();
    EXPECT_TRUE(profile.IsThemeOwned(4));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "user_data"));
    EXPECT_EQ(engine::platform::AtomicFile::Read(folder / "user_data" / "inside"), "theirs");
    EXPECT_EQ(engine::platform::AtomicFile::Read(folder / "user_data.bak"), "an older copy");
}

TEST_F(ProfileFaults, AFailedWriteIsReportedNotTakenForSuccess)
{
    auto& profile = Profile();
    profile.Initialize();
    PassSaveWindow();
    harness.RunFor(0.3);
    EXPECT_FALSE(SaveFailureNotice::HasFailed());
    // Set after the first saves have succeeded, so the failure reported below belongs to the new
    // name.
    files->fail = true;
    profile.SetName("lost?");
    harness.RunFor(0.3);
    EXPECT_TRUE(SaveFailureNotice::HasFailed());
    // The change stays marked as unsaved; clearing the mark after a failed write would make the
    // loss go unnoticed.
    EXPECT_TRUE(profile.HasUnsavedChange());
}

TEST_F(ProfileFaults, StoredValuesOutsideTheirRangeReadAsTheNearestValidOne)
{
    UserDataModel edited;
    // The entries are song, score and stars. Scores below 0 read as 0 and stars are held to 0 to
    // 3, so {1, -50, -2} reads as 0 and 0, and {2, 120, 7} as 120 and 3.
    edited.ListMusicData = {{1, -50, -2}, {2, 120, 7}, {3, 300, 2}};
    edited.ListHighScore = {{1, -9, 9}, {2, 40, -1}};
    edited.StarCollected = 1'000'000;
    ASSERT_TRUE(engine::SaveStore::SaveString("user_data", engine::json::ToText(edited)));

    auto& profile = Profile();
    profile.Initialize();
    struct Expect {
        int32_t song, score, star;
    };
    for (const Expect e : {Expect{1, 0, 0}, Expect{2, 120, 3}, Expect{3, 300, 2}}) {
        SCOPED_TRACE(e.song);
        EXPECT_EQ(profile.Music_GetHighscoreTaked(e.song), e.score);
        EXPECT_EQ(profile.Music_GetStarTaked(e.song), e.star);
    }
    EXPECT_EQ(profile.GetScoreOfSong(1), 0);
    EXPECT_EQ(profile.GetStarOfSong(1), 3);
    EXPECT_EQ(profile.GetStarOfSong(2), 0);
    // The corrected stars 0, 3 and 2 add up to 5, and the stored total of 1,000,000 is brought
    // down to that sum.
    EXPECT_EQ(profile.Music_TotalStar(), 5);
    EXPECT_EQ(profile.GetStarCollected(), 5) << "the total is no more than the stars it totals";
    EXPECT_EQ(profile.GetTotalStar(), 3);
}

TEST_F(ProfileFaults, StarSumsHoldAtTheLimitInsteadOfOverflowing)
{
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
    auto& profile = Profile();
    UserDataModel record;
    // SetUserData() takes these stars without holding them to 3, which lets the sums reach the
    // limit. MAX - 1 plus 5 has to stop at MAX; in the second list, 32-bit sums that wrap would
    // end at -1.
    record.ListMusicData = {{1, 0, MAX - 1}, {2, 0, 5}};
    record.ListHighScore = {{1, 0, MAX}, {2, 0, MAX}, {3, 0, 1}};
    profile.SetUserData(record);
    EXPECT_EQ(profile.Music_TotalStar(), MAX);
    EXPECT_EQ(profile.GetTotalStar(), MAX);
    // The lower end is held as well: MIN plus -1 stays at MIN.
    record.ListHighScore = {{1, 0, MIN}, {2, 0, -1}};
    profile.SetUserData(record);
    EXPECT_EQ(profile.GetTotalStar(), MIN);
}
