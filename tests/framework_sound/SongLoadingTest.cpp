/*
 * Drives song loading against a local test server and files on disk, and checks the exact order of
 * the events it posts. Audio and chart are separate files: LoadSongMP3Success reports finished
 * audio, LoadSongSuccess a wanted load that has its chart as well. Tests place files on disk or on
 * the server, start a load, pump until an awaited event and often pump idle after it so that late
 * or extra events would show. Delays keep downloads running while another song is chosen, joined
 * or cancelled.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "gameplay/chart/SongChart.h"

using soundtest::LocalSong;
using soundtest::Song;
using soundtest::SoundFixture;
using Strings = std::vector<std::string>;

namespace {

class SongLoading : public SoundFixture {
protected:
    // Looks through all events so far, so one left from an earlier step ends the wait at once;
    // tests clear Events before waiting for the same event again.
    bool WaitFor(const std::string& event) {
        return PumpUntil([&] { return std::find(Events.begin(), Events.end(), event) != Events.end(); });
    }
};

TEST_F(SongLoading, LocalSongLoadsBeforeTheCallReturns) {
    Sound->LoadSongMode(LocalSong(7));
    // There is no pumping in between: both files are local, so both events are posted inside the
    // call.
    EXPECT_EQ(Events, (Strings{"LoadSongMP3Success", "LoadSongSuccess"}));
    EXPECT_EQ(Sound->CurrentSongLoaded(), 7);
    EXPECT_FALSE(Sound->SongDataString.empty());
    EXPECT_GT(Sound->Helper().SoundLength, 30000u);
    EXPECT_EQ(Storage->StorageController, nullptr);  // never needed the network
}

// The game's own check (as wired at start-up) hands its reading of the chart
// on with the text, so the game scene does not read the text again.
TEST_F(SongLoading, TheChartIsReadOnceAndHandedOnWithItsText) {
    Quofen::SoundHooks::Current().IsChartPlayable = [](const std::string& text, std::string* why, std::any* parsed) {
        return Quofen::Brevani::SongChart::IsPlayable(text, why, parsed);
    };
    Sound->LoadSongMode(LocalSong(7));
    // The hook is shared by the whole process, so it is taken out before the first assertion that
    // could leave the test early.
    Quofen::SoundHooks::Current().IsChartPlayable = nullptr;
    ASSERT_EQ(Events, (Strings{"LoadSongMP3Success", "LoadSongSuccess"}));
    // The pointer form of any_cast gives null for an empty or differently typed value, so a
    // missing reading fails the test without a throw.
    const auto* parsed = std::any_cast<Quofen::Brevani::SongChart::Shared>(&Sound->SongDataParsed);
    ASSERT_TRUE(parsed && *parsed);
    const auto read = Quofen::Brevani::SongChart::Read(Sound->SongDataString);
    ASSERT_TRUE(read);
    EXPECT_EQ((*parsed)->eventList.size(), read.chart->eventList.size());
    EXPECT_EQ((*parsed)->DurationNote, read.chart->DurationNote);
}

TEST_F(SongLoading, ChartMissingSucceedsOnlyAfterItsDownload) {
    ASSERT_TRUE(StartServer());
    ServeSong("remote");
    // The server has this audio too, so the request count of 0 below shows that the copy on disk
    // was used.
    PutOnDisk("remote.ogg", soundtest::ReadFile(soundtest::BundledSong("frere_jacques.ogg")));
    Sound->LoadSongMode(Song(20, "remote"));
    // The audio event comes inside the call; the final success waits for the chart, which is only
    // on the server.
    EXPECT_EQ(Events, (Strings{"LoadSongMP3Success"}));
    ASSERT_TRUE(WaitFor("LoadSongSuccess"));
    EXPECT_EQ(Events, (Strings{"LoadSongMP3Success", "LoadSongSuccess"}));
    EXPECT_EQ(Server.RequestCount("/Music/remote.ogg"), 0);
    EXPECT_EQ(Sound->SongDataString, soundtest::ReadFile(soundtest::BundledSong("frere_jacques.json")));

    // A chart that cannot be had fails the load although the audio is in.
    Events.clear();
    PutOnDisk("nochart.ogg", soundtest::ReadFile(soundtest::BundledSong("frere_jacques.ogg")));
    Server.FailWith("/Music/nochart.json", 404);
    Sound->LoadSongMode(Song(21, "nochart"));
    ASSERT_TRUE(WaitFor("LoadSongFailed"));
    PumpIdle();
    EXPECT_EQ(Events, (Strings{"LoadSongMP3Success", "LoadSongFailed"}));
    // The id follows the audio in the channel and not the outcome, so it is 21 even though the
    // load failed.
    EXPECT_EQ(Sound->CurrentSongLoaded(), 21);
}

TEST_F(SongLoading, BothFilesDownloadedThenLoaded) {
    ASSERT_TRUE(StartServer());
    ServeSong("fresh");
    Sound->LoadSongMode(Song(30, "fresh"));
    EXPECT_TRUE(Sound->IsDownloadSong(30));
    EXPECT_FALSE(Sound->IsPlayingSong(30));
    // No audio is in yet, so the id is still -1, while the download is already reported for song
    // 30.
    EXPECT_EQ(Sound->CurrentSongLoaded(), -1);
    ASSERT_TRUE(WaitFor("LoadSongSuccess"));
    EXPECT_EQ(Events, (Strings{"LoadSongDownloadStart", "LoadSongMP3Success", "LoadSongSuccess"}));
    EXPECT_FALSE(Sound->IsDownloadSong(30));
    EXPECT_FLOAT_EQ(Sound->CurrentDownloadProcess, 1.0f);
    EXPECT_TRUE(std::filesystem::exists(OnDisk("fresh.ogg")));
    EXPECT_TRUE(std::filesystem::exists(OnDisk("fresh.json")));
}

TEST_F(SongLoading, RepeatedPreviewsShareOneDownload) {
    ASSERT_TRUE(StartServer());
    ServeSong("shared");
    // Holds the answer back so that the second call meets the first download still running.
    Server.Delay("/Music/shared.ogg", std::chrono::milliseconds(200));
    Sound->LoadSongListeningZindle(Song(40, "shared"), {}, false);
    Sound->LoadSongListeningZindle(Song(40, "shared"), {}, false);
    ASSERT_TRUE(WaitFor("LoadSongMP3Success"));
    PumpIdle();
    EXPECT_EQ(Server.RequestCount("/Music/shared.ogg"), 1);
    // One start and one success for two calls; a preview needs the audio alone, so no
    // LoadSongSuccess follows.
    EXPECT_EQ(Events, (Strings{"LoadSongDownloadStart", "LoadSongMP3Success"}));
    EXPECT_TRUE(Sound->IsListeningSong(40));
    EXPECT_TRUE(Sound->IsPlayingSong(40));  // the preview starts once the audio is in
}

TEST_F(SongLoading, MergedDownloadStillFinishesTheWantedLoad) {
    ASSERT_TRUE(StartServer());
    ServeSong("merge");
    Server.Delay("/Music/merge.ogg", std::chrono::milliseconds(200));
    Sound->LoadSongListeningZindle(Song(41, "merge"), {}, false);
    Sound->LoadSongMode(Song(41, "merge"));  // joins the running audio download
    // The download was started by a preview, yet its end must complete the later full load, chart
    // included.
    ASSERT_TRUE(WaitFor("LoadSongSuccess"));
    PumpIdle();
    EXPECT_EQ(Server.RequestCount("/Music/merge.ogg"), 1);
    EXPECT_EQ(Sound->CurrentSongLoaded(), 41);
}

TEST_F(SongLoading, DownloadForASongNoLongerWantedInstallsNothingButRowsHearOfIt) {
    ASSERT_TRUE(StartServer());
    ServeSong("late");
    Server.Delay("/Music/late.ogg", std::chrono::milliseconds(200));
    Server.FailWith("/Music/gone.ogg", 404);
    Server.Delay("/Music/gone.ogg", std::chrono::milliseconds(200));

    Sound->LoadSongListeningZindle(Song(50, "late"), {}, false);
    Sound->LoadSongListeningZindle(Song(51, "gone"), {}, false);
    Sound->LoadSongMode(LocalSong(1));  // the player picked a bundled song meanwhile
    // Drops the events of all three calls, so what is compared below comes from the two old
    // downloads alone.
    Events.clear();
    ASSERT_TRUE(PumpUntil([&] { return !Sound->IsDownloadSong(50) && !Sound->IsDownloadSong(51); }));
    PumpIdle();

    // The finished download tells the song rows; the failed one says nothing.
    EXPECT_EQ(Events, (Strings{"LoadSongMP3Success"}));
    EXPECT_EQ(Sound->CurrentSongLoaded(), 1);
    EXPECT_FALSE(Sound->IsLoadSongMp3Success()) << "the bundled song's load already completed; nothing new is ready";
    EXPECT_TRUE(std::filesystem::exists(OnDisk("late.ogg")));  // kept for next time
    EXPECT_FALSE(Sound->IsListening());
}

TEST_F(SongLoading, AChartReadyForAnAbandonedLoadNeverCompletesAnotherSong) {
    ASSERT_TRUE(StartServer());
    ServeSong("slow");
    Server.Delay("/Music/slow.ogg", std::chrono::milliseconds(200));
    // With the chart already here, only the late audio is outstanding; its arrival must not
    // complete the load for whichever song is then current.
    PutOnDisk("slow.json", soundtest::ReadFile(soundtest::BundledSong("frere_jacques.json")));
    Sound->LoadSongMode(Song(90, "slow"));  // the chart is in at once, the audio downloads
    EXPECT_EQ(Events, (Strings{"LoadSongDownloadStart"}));

    // Back home before the audio came: the home preview is no song load.
    Events.clear();
    Sound->LoadSongListeningZindle(LocalSong(3), {}, false);
    EXPECT_EQ(Events, (Strings{"LoadSongMP3Success"}));
    ASSERT_TRUE(PumpUntil([&] { return !Sound->IsDownloadSong(90); }));
    PumpIdle();
    EXPECT_EQ(Events, (Strings{"LoadSongMP3Success", "LoadSongMP3Success"}));  // the second for the rows
    EXPECT_TRUE(Sound->IsPlayingSong(3));
}

TEST_F(SongLoading, CancelEndsOnlyTheLoadingSongsAudio) {
    ASSERT_TRUE(StartServer());
    ServeSong("preview");
    ServeSong("play");
    // Both transfers are slowed so that neither is over when the cancel comes.
    Server.Slow("/Music/preview.ogg", std::chrono::milliseconds(5), 4096);
    Server.Slow("/Music/play.ogg", std::chrono::milliseconds(5), 4096);
    Sound->LoadSongListeningZindle(Song(60, "preview"), {}, false);
    Sound->LoadSongMode(Song(61, "play"));
    Events.clear();
    // Cancel reaches the audio of the song being loaded, 61, and leaves preview 60 running; the
    // end of that download posts the third event below.
    Storage->CancelDownloadFile();
    ASSERT_TRUE(WaitFor("LoadSongFailed"));
    ASSERT_TRUE(PumpUntil([&] { return !Sound->IsDownloadSong(60); }));
    PumpIdle();
    // The preview's download finished after the player moved on: the rows hear of it.
    EXPECT_EQ(Events, (Strings{"DownloadSongFailed", "LoadSongFailed", "LoadSongMP3Success"}));
    EXPECT_EQ(Tracked, (Strings{"download_file_cancel:Music/play.ogg"}));
    EXPECT_FALSE(std::filesystem::exists(OnDisk("play.ogg")));
    EXPECT_TRUE(std::filesystem::exists(OnDisk("preview.ogg")));  // the other download ran on
}

TEST_F(SongLoading, CancelDoesNotReachAChartDownload) {
    ASSERT_TRUE(StartServer());
    ServeSong("chartonly");
    PutOnDisk("chartonly.ogg", soundtest::ReadFile(soundtest::BundledSong("frere_jacques.ogg")));
    // Slowed so that the chart is still under way at the cancel, which must have no effect on it.
    Server.Slow("/Music/chartonly.json", std::chrono::milliseconds(5), 64);
    Sound->LoadSongMode(Song(62, "chartonly"));
    Storage->CancelDownloadFile();
    ASSERT_TRUE(WaitFor("LoadSongSuccess"));
    EXPECT_EQ(Events, (Strings{"LoadSongMP3Success", "LoadSongSuccess"}));
}

TEST_F(SongLoading, UnplayableAudioIsDeletedAndFails) {
    PutOnDisk("junk.ogg", "this is not audio");
    PutOnDisk("junk.json", "{}");
    Sound->LoadSongMode(Song(70, "junk"));
    EXPECT_EQ(Events, (Strings{"LoadSongFailed"}));
    // Deleting the file matters: left in place, it would be found and fail again on each later
    // try.
    EXPECT_FALSE(std::filesystem::exists(OnDisk("junk.ogg")));
    EXPECT_NE(Sound->CurrentSongLoaded(), 70);

    // Served junk goes the same way once downloaded.
    ASSERT_TRUE(StartServer());
    Server.SetFile("/Music/junk2.ogg", "still not audio");
    Server.SetFile("/Music/junk2.json", "{}");
    Events.clear();
    Sound->LoadSongMode(Song(71, "junk2"));
    ASSERT_TRUE(WaitFor("LoadSongFailed"));
    PumpIdle();
    EXPECT_EQ(Events, (Strings{"LoadSongDownloadStart", "LoadSongFailed"}));
    EXPECT_FALSE(std::filesystem::exists(OnDisk("junk2.ogg")));
}

TEST_F(SongLoading, UnsafeDownloadNamesFailWithoutTouchingDiskOrNetwork) {
    ASSERT_TRUE(StartServer());
    // The explicit length 5 keeps the zero byte and the x inside the string; without it the name
    // would end at nul and be a plain one.
    const Strings names = {"../escape", "..", "a/b", "a\\b", std::string("nul\0x", 5), "tab\tname", "", "x..y"};
    for (const auto& name : names) {
        Events.clear();
        Sound->LoadSongMode(Song(80, name));
        EXPECT_EQ(Events, (Strings{"LoadSongFailed", "LoadSongFailed"})) << name;  // audio and chart
    }
    // Pumping first gives a wrongly started request time to reach the server before the count is
    // read.
    PumpIdle();
    EXPECT_EQ(Server.TotalRequestCount(), 0);
}

TEST_F(SongLoading, NamesAreEncodedInAddresses) {
    ASSERT_TRUE(StartServer());
    ServeSong("rock & roll #1");
    Sound->LoadSongMode(Song(81, "rock & roll #1"));
    ASSERT_TRUE(WaitFor("LoadSongSuccess"));
    PumpIdle();
    Strings targets;
    for (const auto& r : Server.Requests()) targets.push_back(r.Target);
    // The test relies on no order between the audio and chart requests, so the targets are sorted
    // before comparing.
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (Strings{"/Music/rock%20%26%20roll%20%231.json", "/Music/rock%20%26%20roll%20%231.ogg"}));
}

TEST_F(SongLoading, LoadSongKeepsTheAudioAlreadyInTheChannel) {
    Sound->LoadSongMode(LocalSong(5));
    // The handle is taken before the second load; an equal handle afterwards shows that the
    // channel still holds the same audio.
    const auto sound = Sound->Helper().sound;
    Events.clear();
    Sound->LoadSong(LocalSong(5));
    EXPECT_EQ(Events, (Strings{"LoadSongMP3Success", "LoadSongSuccess"}));
    EXPECT_EQ(Sound->Helper().sound, sound);
}

}  // namespace

TEST_F(SongLoading, AChartTheGameCannotPlayFailsTheLoadBeforeSuccessIsPosted) {
    ASSERT_TRUE(StartServer());
    Server.SetFile("/Music/badchart.json", R"({"DurationNote": 0, "eventList": []})");
    PutOnDisk("badchart.ogg", soundtest::ReadFile(soundtest::BundledSong("frere_jacques.ogg")));
    // This check is a plain text search for a zero DurationNote, so the test depends on the hook's
    // answer and not on the real chart reader. The served chart must keep that exact spacing.
    Quofen::SoundHooks::Current().IsChartPlayable = [](const std::string& text, std::string* why, std::any*) {
        const bool ok = text.find("\"DurationNote\": 0") == std::string::npos;
        if (!ok && why) *why = "no row length";
        return ok;
    };
    Sound->LoadSongMode(Song(22, "badchart"));
    ASSERT_TRUE(WaitFor("LoadSongFailed"));
    EXPECT_EQ(std::count(Events.begin(), Events.end(), "LoadSongSuccess"), 0);
    Quofen::SoundHooks::Current().IsChartPlayable = nullptr;
}

namespace {

// The bundled song's audio with one page of its middle taken out: every page
// left is intact and the last still ends the stream, but the audio does not
// decode to the length the stream declares.
std::string WithAPageMissing(const std::string& ogg) {
    std::vector<std::size_t> starts;
    // An Ogg page begins with the bytes OggS, so the places found are taken as page starts; the
    // search goes on 4 bytes further to pass the mark just found.
    for (std::size_t at = ogg.find("OggS"); at != std::string::npos; at = ogg.find("OggS", at + 4)) starts.push_back(at);
    // With 9 pages middle is 4: the bytes before page 4 and those from page 5 on are joined, and
    // page 4 is gone. At least three pages are needed, so that one follows the middle.
    const std::size_t middle = starts.size() / 2;
    return ogg.substr(0, starts[middle]) + ogg.substr(starts[middle + 1]);
}

}  // namespace

TEST_F(SongLoading, DownloadedAudioThatIsNotWholeIsAFailedDownloadNotAStoredSong) {
    const std::string whole = soundtest::ReadFile(soundtest::BundledSong("frere_jacques.ogg"));
    ASSERT_GT(whole.size(), 4096u);
    struct Case {
        const char* name;
        std::function<void(testsrv::StaticFileServer&, const std::string&)> serve;
    };
    const std::vector<Case> cases = {
        {"cut, the length announced", [&](auto& server, const std::string& path) { server.Truncate(path, whole.size() / 2); }},
        {"cut, no length sent", [&](auto& server, const std::string& path) { server.CutWithoutLength(path, whole.size() / 2); }},
        {"cut just before its end", [&](auto& server, const std::string& path) { server.CutWithoutLength(path, whole.size() - 1); }},
        {"a page missing", [&](auto& server, const std::string& path) { server.SetFile(path, WithAPageMissing(whole)); }},
    };
    ASSERT_TRUE(StartServer());
    // Each case takes a new id and file name, so no earlier file or loaded song can affect it.
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "cut" + std::to_string(id);
        ServeSong(name);
        // Must follow ServeSong, which puts up the intact pair; this spoils only the audio of it.
        c.serve(Server, "/Music/" + name + ".ogg");
        Events.clear();
        Sound->LoadSongMode(Song(id, name));
        ASSERT_TRUE(WaitFor("LoadSongFailed"));
        PumpIdle();
        EXPECT_EQ(Events, (Strings{"LoadSongDownloadStart", "LoadSongFailed"}));
        EXPECT_FALSE(std::filesystem::exists(OnDisk(name + ".ogg")));
        EXPECT_NE(Sound->CurrentSongLoaded(), id);
        ++id;
    }

    // A cut body walks on to the backup address, like a cut transfer.
    testsrv::StaticFileServer backup;
    ASSERT_TRUE(backup.Start());
    ServeSong("walk");
    Server.CutWithoutLength("/Music/walk.ogg", whole.size() / 3);
    backup.SetFile("/Music/walk.ogg", whole);
    // The main address stays first, so its cut answer is met before the backup is tried. The
    // backup offers only the audio; the chart still comes from the main one.
    Storage->SetupURLBackup({Server.BaseUrl(), backup.BaseUrl()});
    Events.clear();
    Sound->LoadSongMode(Song(120, "walk"));
    ASSERT_TRUE(WaitFor("LoadSongSuccess"));
    PumpIdle();
    // Compared byte for byte, so nothing of the cut third may remain in front of the full file.
    EXPECT_EQ(soundtest::ReadFile(OnDisk("walk.ogg")), whole);
    EXPECT_EQ(Sound->CurrentSongLoaded(), 120);
}

TEST_F(SongLoading, ARefusedDownloadedChartIsDeletedSoReloadFetchesItAgain) {
    Quofen::SoundHooks::Current().IsChartPlayable = [](const std::string& text, std::string* why, std::any* parsed) {
        return Quofen::Brevani::SongChart::IsPlayable(text, why, parsed);
    };
    ASSERT_TRUE(StartServer());
    Server.SetFile("/Music/refused.json", R"({"DurationNote": 0, "eventList": []})");
    // With the audio on disk, the chart is the only file left to fetch and decides the outcome.
    PutOnDisk("refused.ogg", soundtest::ReadFile(soundtest::BundledSong("frere_jacques.ogg")));
    Sound->LoadSongMode(Song(23, "refused"));
    ASSERT_TRUE(WaitFor("LoadSongFailed"));
    PumpIdle();
    // If the refused chart stayed on disk, the next load would take it from there and never see
    // the new one on the server.
    EXPECT_FALSE(std::filesystem::exists(OnDisk("refused.json")));

    // The storage now has a chart the game can play: Reload gets it.
    Server.SetFile("/Music/refused.json", soundtest::ReadFile(soundtest::BundledSong("frere_jacques.json")));
    Events.clear();
    Sound->LoadSongMode(Song(23, "refused"));
    ASSERT_TRUE(WaitFor("LoadSongSuccess"));
    EXPECT_EQ(Server.RequestCount("/Music/refused.json"), 2);
    EXPECT_TRUE(std::filesystem::exists(OnDisk("refused.json")));
}
