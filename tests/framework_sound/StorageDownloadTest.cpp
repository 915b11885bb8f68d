/*
 * Checks how a file is fetched from an ordered list of base addresses, and which failures move on
 * to the next one. Downloads run against loopback servers, closed ports and a listener that never
 * answers; callbacks count the outcome while the fixture steps frames. The results are compared
 * with the files on disk, the requests each server saw and the tracked events. Failing to connect
 * leads to the next base, while a bad status or a stalled answer ends the download.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "server/testing/UnresponsiveListener.h"

using Quofen::AmazonStorageController;
using soundtest::SoundFixture;

namespace {

TEST(StorageAddress, PlainAndCloudForms) {
    struct Case {
        std::string base, file, address;
    };
    // A base containing "cloudstorage" gets the whole file path as one segment, with its slash as
    // %2F, plus ?alt=media. A plain base keeps the slash and encodes the names, since a raw # or ?
    // would end the path of a URL. Encoding happens once: 50% becomes 50%25, where a second pass
    // would give 50%2525.
    const std::vector<Case> cases = {
        {"http://h/songs", "Music/ode.ogg", "http://h/songs/Music/ode.ogg"},
        {"http://h/b/x.cloudstorage/o", "Music/ode.ogg", "http://h/b/x.cloudstorage/o/Music%2Fode.ogg?alt=media"},
        // Names are encoded segment by segment; the cloud form's own
        // separators are not encoded a second time.
        {"http://h", "Music/a b#1?.ogg", "http://h/Music/a%20b%231%3F.ogg"},
        {"http://h/cloudstorage", "Music/50%.json", "http://h/cloudstorage/Music%2F50%25.json?alt=media"},
    };
    for (const auto& c : cases) EXPECT_EQ(AmazonStorageController::BuildAddress(c.base, c.file), c.address) << c.file;
}

class StorageDownload : public SoundFixture {
protected:
    // Counts are kept, not flags, so a callback that fires twice or a success after a failure
    // shows up.
    struct Outcome {
        int Successes = 0;
        int Failures = 0;
    };
    void Download(const std::string& fileName, bool backups, Outcome& outcome) {
        // The callbacks hold the outcome by reference, so it must outlive the download; callers
        // keep it on the test's stack and pump until a callback has fired.
        Storage->DownloadFile(fileName, false, [&outcome] { ++outcome.Successes; }, [&outcome] { ++outcome.Failures; },
                              {}, backups);
    }
    void RunOnce(const std::string& fileName, bool backups, Outcome& outcome) {
        Download(fileName, backups, outcome);
        ASSERT_TRUE(PumpUntil([&] { return outcome.Successes + outcome.Failures > 0; }));
        // Lets any remaining request finish after the first callback, so that a late second
        // callback or an unwanted backup request is counted before the test checks.
        PumpIdle();
    }
    // Nothing listens on the port, so connecting fails and the download sees a transport error
    // instead of an HTTP status.
    std::string Closed() const { return "http://127.0.0.1:" + std::to_string(testsrv::FindClosedPort()); }
};

TEST_F(StorageDownload, BadStatusIsFinalTransportErrorsWalkTheBases) {
    ASSERT_TRUE(Server.Start());
    testsrv::StaticFileServer second;
    ASSERT_TRUE(second.Start());
    second.SetFile("/Music/a.ogg", "OggS-bytes");
    Server.FailWith("/Music/a.ogg", 404);

    // A 404 from the main address fails without asking the backup.
    Storage->SetupURLBackup({Server.BaseUrl(), second.BaseUrl()});
    // The second server does hold the file, so going on to it would turn this failure into a
    // success.
    Outcome notFound;
    RunOnce("Music/a.ogg", true, notFound);
    EXPECT_EQ(notFound.Failures, 1);
    EXPECT_EQ(second.RequestCount("/Music/a.ogg"), 0);

    // Nothing listening at A and B: the file comes from C, and the backups'
    // use is tracked.
    const std::string a = Closed(), b = Closed();
    Storage->SetupURLBackup({a, b, second.BaseUrl()});
    Outcome walked;
    RunOnce("Music/a.ogg", true, walked);
    EXPECT_EQ(walked.Successes, 1);
    EXPECT_EQ(walked.Failures, 0);
    EXPECT_EQ(soundtest::ReadFile(DataDir / "Music" / "a.ogg"), "OggS-bytes");
    // The main address a is not tracked, as only backups are logged. Each backup gets a start
    // entry when it is asked, and only the one that delivers gets a success entry.
    EXPECT_EQ(Tracked, (std::vector<std::string>{"download_file_backup_url_start:" + b,
                                                 "download_file_backup_url_start:" + second.BaseUrl(),
                                                 "download_file_backup_url_success:" + second.BaseUrl()}));

    // Without backups the first transport error is the end.
    Outcome single;
    // The address list is unchanged and only the backups flag differs. The copy saved by the
    // previous download does not turn this failure into a success, and the request count stays at
    // the one made earlier.
    RunOnce("Music/a.ogg", false, single);
    EXPECT_EQ(single.Failures, 1);
    EXPECT_EQ(second.RequestCount("/Music/a.ogg"), 1);
}

TEST_F(StorageDownload, TransportErrorsEverywhereFailOnceAfterTheLastBase) {
    const std::string a = Closed(), b = Closed(), c = Closed();
    Storage->SetupURLBackup({a, b, c});
    Outcome outcome;
    RunOnce("Music/a.ogg", true, outcome);
    // Three bases failed but the caller is told once. The two start entries below show that b and
    // c were tried in order before that.
    EXPECT_EQ(outcome.Failures, 1);
    EXPECT_EQ(outcome.Successes, 0);
    EXPECT_EQ(Tracked, (std::vector<std::string>{"download_file_backup_url_start:" + b,
                                                 "download_file_backup_url_start:" + c}));
}

TEST_F(StorageDownload, AddressesReplacedWhileABackupAnswersLeaveTheDownloadWhole) {
    ASSERT_TRUE(Server.Start());
    Server.SetFile("/Music/a.ogg", "OggS-bytes");
    // The delay keeps the answer open long enough for the address list to be replaced while the
    // request is running.
    Server.Delay("/Music/a.ogg", std::chrono::milliseconds(200));
    Storage->SetupURLBackup({Closed(), Server.BaseUrl()});
    Outcome outcome;
    Download("Music/a.ogg", true, outcome);
    // The first tracked entry is the backup's start event, so waiting for it places the change
    // below after the walk has reached the second base.
    ASSERT_TRUE(PumpUntil([&] { return !Tracked.empty(); }));  // the backup is being asked

    // A new configuration installs a shorter list before the answer comes.
    Storage->SetupURLBackup({Server.BaseUrl()});
    // The download was using the second entry and the new list has only one, so it cannot look its
    // base up again by position when the answer arrives. It has to keep the address it asked,
    // which the success entry then reports.
    ASSERT_TRUE(PumpUntil([&] { return outcome.Successes + outcome.Failures > 0; }));
    EXPECT_EQ(outcome.Successes, 1);
    EXPECT_EQ(Tracked, (std::vector<std::string>{"download_file_backup_url_start:" + Server.BaseUrl(),
                                                 "download_file_backup_url_success:" + Server.BaseUrl()}));
}

TEST_F(StorageDownload, CloudAddressIsRebuiltFromThePlainPathForEachBase) {
    ASSERT_TRUE(Server.Start());
    const std::string cloud = Server.BaseUrl() + "/v0/b/tessiro.cloudstorage/o";
    const std::string plainBackup = Server.BaseUrl() + "/mirror";
    Server.SetFile("/mirror/Music/ode.ogg", "OggS");
    // The first base is a cloud address too. If the next address were made from its encoded path,
    // %2F would become %252F.
    Storage->SetupURLBackup({Closed() + "/v0/b/x.cloudstorage/o", cloud});
    Server.SetFile("/v0/b/tessiro.cloudstorage/o/Music/ode.ogg", "OggS");
    Outcome outcome;
    RunOnce("Music/ode.ogg", true, outcome);
    ASSERT_EQ(outcome.Successes, 1);
    auto requests = Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // The file was registered under its decoded path, but the recorded target is the text as sent,
    // so the encoding itself can be checked.
    EXPECT_EQ(requests[0].Target, "/v0/b/tessiro.cloudstorage/o/Music%2Fode.ogg?alt=media");

    // Now the walk goes from a cloud base to a plain one, and neither the %2F nor the ?alt=media
    // of the first may be carried over.
    Storage->SetupURLBackup({Closed() + "/v0/b/x.cloudstorage/o", plainBackup});
    Outcome second;
    RunOnce("Music/ode.ogg", true, second);
    ASSERT_EQ(second.Successes, 1);
    requests = Server.Requests();
    // The list still holds the request of the first download, so the new one is at index 1. The
    // closed addresses never reach this server and add nothing.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].Target, "/mirror/Music/ode.ogg");
}

TEST_F(StorageDownload, NothingUsableIsNeverSavedAsSuccess) {
    ASSERT_TRUE(StartServer());
    Server.SetFile("/Music/empty.ogg", "");
    Server.EmptyBody("/Music/empty.ogg");
    // The file is 50000 bytes long but is cut off at 1000, so some data does arrive before the
    // transfer breaks.
    Server.SetFile("/Music/cut.ogg", std::string(50000, 'x'));
    Server.Truncate("/Music/cut.ogg", 1000);
    // The error comes with a body, which must not end up on disk as if it were the song.
    Server.FailWith("/Music/broken.ogg", 500, "error page");
    for (const std::string name : {"empty.ogg", "cut.ogg", "broken.ogg"}) {
        Outcome outcome;
        RunOnce("Music/" + name, false, outcome);
        EXPECT_EQ(outcome.Failures, 1) << name;
        EXPECT_EQ(outcome.Successes, 0) << name;
        EXPECT_FALSE(std::filesystem::exists(OnDisk(name))) << name;
    }
    // Nothing half-written is left beside the destination either.
    if (std::filesystem::exists(DataDir / "Music")) {
        // The folder is tested for first because is_empty throws on a missing path, and failed
        // downloads need not have created it.
        EXPECT_TRUE(std::filesystem::is_empty(DataDir / "Music"));
    }
}

TEST_F(StorageDownload, FailsAtOnceWithoutNetworkAddressesOrStorage) {
    Outcome noStorage;
    Download("Music/a.ogg", true, noStorage);
    // Checked without running a frame, so the failure callback has to come from inside the
    // DownloadFile call. The two cases below rely on the same.
    EXPECT_EQ(noStorage.Failures, 1);

    Storage->SetupURLBackup({});
    Outcome noAddress;
    Download("Music/a.ogg", true, noAddress);
    EXPECT_EQ(noAddress.Failures, 1);

    ASSERT_TRUE(StartServer());
    // The server is running and its address is installed, so this hook is the only reason left to
    // fail. The request count of zero shows that it is consulted before anything is sent.
    Quofen::SoundHooks::Current().IsNetworkAvailable = [] { return false; };
    Outcome offline;
    Download("Music/a.ogg", true, offline);
    EXPECT_EQ(offline.Failures, 1);
    EXPECT_EQ(Server.TotalRequestCount(), 0);
    // Only the offline case is tracked; the failures for missing storage and for an empty address
    // list leave no entry.
    EXPECT_EQ(Tracked, (std::vector<std::string>{"download_file_no_network"}));
}

}  // namespace

namespace {

TEST_F(StorageDownload, ConnectTimeoutWalksOnRequestTimeoutIsFinal) {
    testsrv::UnresponsiveListener deaf;
    ASSERT_TRUE(deaf.IsValid());
    ASSERT_TRUE(Server.Start());
    testsrv::StaticFileServer backup;
    ASSERT_TRUE(backup.Start());
    backup.SetFile("/Music/a.ogg", "OggS");
    Storage->SetupURLBackup({deaf.BaseUrl(), backup.BaseUrl()});
    engine::net::HttpClientSettings quick;
    // Both limits are shortened to 300 ms, well inside the ten seconds that PumpUntil allows by
    // default.
    quick.ConnectTimeout = std::chrono::milliseconds(300);
    quick.StallTimeout = std::chrono::milliseconds(300);
    // Follows SetupURLBackup because Controller() needs an existing controller to return.
    Controller()->UseHttpSettings(quick);

    Outcome walked;
    RunOnce("Music/a.ogg", true, walked);
    // No connection was made to the first base within the limit, which is treated like a refused
    // one, so the backup delivers the file.
    EXPECT_EQ(walked.Successes, 1);

    // Connected, then silence: the answer is over, and no backup is asked.
    Server.SetFile("/Music/b.ogg", "OggS");
    Server.Stall("/Music/b.ogg");
    Storage->SetupURLBackup({Server.BaseUrl(), backup.BaseUrl()});
    Outcome stalled;
    RunOnce("Music/b.ogg", true, stalled);
    EXPECT_EQ(stalled.Failures, 1);
    // The backup has no b.ogg and would fail as well, so the failure count alone proves little;
    // the absence of a request shows that the walk stopped.
    EXPECT_EQ(backup.RequestCount("/Music/b.ogg"), 0);
    Server.Stop();
}

}  // namespace
