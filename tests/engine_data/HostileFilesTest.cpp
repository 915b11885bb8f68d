// Save and preference files replaced by things that are not files (a
// folder, a pipe, a file without permission), staging files of killed
// writes, and very large preference files.
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/save/SaveStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using engine::PrefsStore;
using engine::SaveStore;
using engine::platform::AtomicFile;
using engine_data_test::TempFolder;
using FileState = AtomicFile::FileState;

// Runs `work` on its own thread and says whether it ended within a second.
// A call that blocks on a pipe is freed by opening the pipe's other end, so
// a failing test ends instead of hanging the run.
bool EndsWithoutBlocking(const std::function<void()>& work, const fs::path& pipe) {
    // A write freed that way finds no reader: an error, not the end of the run.
    std::signal(SIGPIPE, SIG_IGN);
    std::atomic<bool> done{false};
    std::thread runner([&] {
        work();
        done = true;
    });
    // A call that blocks never ends by itself, so the limit only has to
    // outlast a loaded machine's scheduling (1 s did not, once).
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool ended = done;
    while (!done) {
        // Whichever end the blocked call waits for.
        for (int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK}) {
            const int fd = ::open(pipe.c_str(), flags);
            if (fd >= 0) ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    runner.join();
    return ended;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HostileFiles, APipeInAFilesPlaceIsRefusedNotWaitedOn) {
    TempFolder dir;
    const auto pipe = dir / "state.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::optional<std::string> read = "not read";
    EXPECT_TRUE(EndsWithoutBlocking([&] { read = AtomicFile::Read(pipe); }, pipe));
    EXPECT_FALSE(read.has_value());
    EXPECT_EQ(AtomicFile::State(pipe), FileState::Unopenable);

    // A pipe left at the staging name does not hold up the write either.
    const auto file = dir / "other.json";
    const auto staging = dir / "other.json.tmp";
    ASSERT_EQ(::mkfifo(staging.c_str(), 0600), 0);
    bool written = false;
    EXPECT_TRUE(EndsWithoutBlocking([&] { written = AtomicFile::Write(file, "new"); }, staging));
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadAll(file), "new");
}

TEST(HostileFiles, FileStatesTellMissingFromUnopenable) {
    TempFolder dir;
    std::ofstream(dir / "file") << "x";
    fs::create_directories(dir / "folder");
    EXPECT_EQ(AtomicFile::State(dir / "file"), FileState::Readable);
    EXPECT_EQ(AtomicFile::State(dir / "missing"), FileState::Missing);
    EXPECT_EQ(AtomicFile::State(dir / "file/below"), FileState::Missing);
    EXPECT_EQ(AtomicFile::State(dir / "folder"), FileState::Unopenable);
    if (::geteuid() != 0) {  // permissions do not bind the superuser
        ::chmod((dir / "file").c_str(), 0);
        EXPECT_EQ(AtomicFile::State(dir / "file"), FileState::Unopenable);
    }
}

class UnopenableSaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        SaveStore::Configure(m_data.Path(), {}, "password-for-tests-only");
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { m_log.push_back(line); });
        // A good file and backup, as two saves leave them.
        ASSERT_TRUE(SaveStore::SaveString("user_data", "first"));
        ASSERT_TRUE(SaveStore::SaveString("user_data", "second"));
        m_backup = ReadAll(m_data / "user_data.bak");
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        SaveStore::UseMemory();
    }
    // Neither read (nor its backup), nor written over, and the log says so.
    void ExpectLeftAlone() {
        EXPECT_TRUE(SaveStore::Exists("user_data"));
        EXPECT_TRUE(SaveStore::IsUnopenable("user_data"));
        EXPECT_FALSE(SaveStore::LoadString("user_data").has_value()) << "the backup is not played on either";
        EXPECT_FALSE(SaveStore::SaveString("user_data", "fresh record"));
        EXPECT_EQ(ReadAll(m_data / "user_data.bak"), m_backup);
        EXPECT_FALSE(fs::exists(m_data / "user_data.damaged"));
        bool said = false;
        for (const auto& line : m_log) said |= line.find("cannot be opened") != std::string::npos;
        EXPECT_TRUE(said);
    }
    TempFolder m_data;
    std::vector<std::string> m_log;
    std::string m_backup;
};

TEST_F(UnopenableSaveFile, AFolderInItsPlaceIsLeftAsItIs) {
    fs::remove(m_data / "user_data");
    fs::create_directories(m_data / "user_data");
    std::ofstream(m_data / "user_data/keep") << "mine";
    ExpectLeftAlone();
    EXPECT_EQ(ReadAll(m_data / "user_data/keep"), "mine");
}

TEST_F(UnopenableSaveFile, APipeInItsPlaceIsLeftAsItIs) {
    const auto pipe = m_data / "user_data";
    fs::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_TRUE(EndsWithoutBlocking([&] { ExpectLeftAlone(); }, pipe));
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(UnopenableSaveFile, AFileWithoutPermissionIsNeverWrittenOver) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const std::string sealed = ReadAll(m_data / "user_data");
    ::chmod((m_data / "user_data").c_str(), 0);
    ExpectLeftAlone();
    ::chmod((m_data / "user_data").c_str(), 0600);
    EXPECT_EQ(ReadAll(m_data / "user_data"), sealed);
}

TEST(HostileFiles, StagingFilesOfKilledWritesGoAtTheNextStart) {
    TempFolder data;
    for (const char* name : {"user_data.tmp", "user_data.bak.tmp", "RemoteConfigData.tmp", "prefs.json.tmp"})
        std::ofstream(data / name) << "half a write";
    std::ofstream(data / "user_data") << "kept";
    std::ofstream(data / "notes.tmpl") << "kept";
    fs::create_directories(data / "folder.tmp");
    SaveStore::Configure(data.Path(), {}, "password-for-tests-only");
    SaveStore::UseMemory();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(data.Path())) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder.tmp", "notes.tmpl", "user_data"}));

    // The preferences clean up after their own file when they open it.
    TempFolder other;
    std::ofstream(other / "prefs.json") << R"({"k": 1})";
    std::ofstream(other / "prefs.json.tmp") << R"({"k": 2, "half)";
    std::ofstream(other / "prefs.json.bak.tmp") << "x";
    auto prefs = PrefsStore::OpenFile(other / "prefs.json");
    EXPECT_EQ(std::get<std::int32_t>(*prefs->Get("k")), 1);
    EXPECT_FALSE(fs::exists(other / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(other / "prefs.json.bak.tmp"));
}

TEST(HostileFiles, PreferencesOpenInsteadOfWaitingOnAPipe) {
    TempFolder dir;
    const auto pipe = dir / "prefs.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::shared_ptr<PrefsStore> store;
    EXPECT_TRUE(EndsWithoutBlocking([&] { store = PrefsStore::OpenFile(pipe); }, pipe));
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Keys().empty());
    store->Set("k", 1);
    EXPECT_TRUE(store->Save());
}

// Saving (and opening) grows with the number of keys, not with its square:
// ten times the keys may cost at most about ten times the time (the margin
// is wide; a square would be a hundred times).
TEST(HostileFiles, LargePreferenceFilesCostTimeInProportionToTheirSize) {
    TempFolder dir;
    auto timeOf = [&](int keys) {
        const auto path = dir / ("prefs" + std::to_string(keys) + ".json");
        auto store = PrefsStore::OpenFile(path);
        for (int i = 0; i < keys; ++i) store->Set("key_" + std::to_string(i), i);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(store->Save());
        const auto reopened = PrefsStore::OpenFile(path);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(reopened->Keys().size(), static_cast<std::size_t>(keys));
        return std::chrono::duration<double>(took).count();
    };
    timeOf(1000);  // warm-up
    const double small = timeOf(10000);
    const double large = timeOf(100000);
    EXPECT_LT(large, small * 30) << "10,000 keys: " << small << " s, 100,000 keys: " << large << " s";
}

}  // namespace
