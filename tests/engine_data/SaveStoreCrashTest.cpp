/*
 * Kills a process in the middle of saving, again and again, and checks what is left on disk. In
 * each round a forked child saves numbered records in an endless loop and reports each finished
 * number through a pipe, until the parent kills it after a random delay. The parent then drains
 * the pipe, loads the record and compares its number with the last one reported. The number that
 * was loaded seeds the next round, so numbers keep rising across all rounds.
 */
#include "TempFolder.h"

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace crash_test_records {

// The payload is a function of N, so a record made of two writes' halves
// would show.
struct Snapshot {
    int N = 0;
    std::string Payload;
    std::vector<int> Checks;
};
TESSIRO_RECORD(Snapshot, N, Payload, Checks)

Snapshot Make(int n) {
    Snapshot s;
    s.N = n;
    // Neighbouring numbers get different letters: 27 % 26 is 1, so record 27 is all 'b' and record
    // 28 all 'c'.
    s.Payload = std::string(5000, static_cast<char>('a' + n % 26));
    for (int i = 0; i < 50; ++i) s.Checks.push_back(n * 31 + i);
    return s;
}

// Rebuilds the record from its own N, so no copy of what the child wrote is needed.
bool IsWhole(const Snapshot& s) {
    const Snapshot expected = Make(s.N);
    return s.Payload == expected.Payload && s.Checks == expected.Checks;
}

}  // namespace crash_test_records

namespace {

using crash_test_records::Make;
using crash_test_records::Snapshot;
using engine::SaveStore;

// A writer killed at any moment leaves a file that reads back as the last
// record it finished or the one it was writing: never nothing, never a mix.
TEST(SaveStoreCrash, AWriterKilledAtRandomMomentsLosesNothingFinished) {
    engine_data_test::TempFolder dir;
    // Configured before the first fork, so each child inherits the same folder and password.
    SaveStore::Configure(dir.Path(), {}, "crash-test-password");
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    // Record 0 gives the first round something to load even if its child dies before finishing a
    // save.
    ASSERT_TRUE(SaveStore::SaveRecord("progress", Make(0)));

    // A fixed seed repeats the same delays on each run, though where a kill lands still depends on
    // scheduling.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 12000);
    int last = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < 60; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            // The child leaves this loop only by _exit or by being killed, so it never runs the
            // parent's checks or the test framework's exit code.
            for (int n = last + 1;; ++n) {
                if (!SaveStore::SaveRecord("progress", Make(n))) ::_exit(3);
                // Sent only after the save returned, so a number in the pipe means a finished
                // record. A write this small is atomic on a pipe, so no half number arrives.
                if (::write(pipeEnds[1], &n, sizeof(n)) != static_cast<ssize_t>(sizeof(n))) ::_exit(4);
            }
        }
        ::close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Exit code 3 means a save failed and 4 that the pipe did; either would make the round
        // meaningless.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

        // Numbers already in the pipe outlive the child. With both write ends closed, the read
        // loop ends at the last one; if there is none, the previous round's number stands.
        int reported = last;
        int n = 0;
        while (::read(pipeEnds[0], &n, sizeof(n)) == static_cast<ssize_t>(sizeof(n))) reported = n;
        ::close(pipeEnds[0]);

        const auto loaded = SaveStore::LoadRecord<Snapshot>("progress");
        ASSERT_TRUE(loaded.has_value()) << "round " << round;
        ASSERT_TRUE(crash_test_records::IsWhole(*loaded)) << "round " << round;
        // After 41 was reported the file may hold 42: the kill can fall between the file being put
        // in place and its number being sent.
        ASSERT_TRUE(loaded->N == reported || loaded->N == reported + 1)
            << "round " << round << ": read " << loaded->N << " after " << reported << " finished";
        if (loaded->N == reported + 1) ++killedMidWrite;
        // Taken from the file and not from the pipe, so the next child does not write the same
        // number again.
        last = loaded->N;
    }
    engine::Log::SetSink(nullptr);
    SaveStore::UseMemory();
    RecordProperty("writes", last);
    RecordProperty("killed_after_rename", killedMidWrite);
}

}  // namespace
