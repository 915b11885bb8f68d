/*
 * Tests what the engine needs from its surroundings: files replaced as a whole with a backup, the
 * data folder, the device id and the command line. The file tests work on real files inside a
 * TempFolder and check contents, names left behind and permission bits. The data folder test also
 * changes the process's environment and a process-wide override, which other code in the same run
 * would see. The command line is tested without a flag table, where unknown flags are accepted,
 * and with one, where each misuse has its exact message.
 */
#include "TempFolder.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceId.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace {

using engine::CommandLine;
using engine::platform::AtomicFile;
using engine_data_test::TempFolder;

// Keeps the nine permission bits and drops the file type. The struct starts zeroed, so a path that
// cannot be examined gives 0 and fails the 0600 checks.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(AtomicFile, ReplacesContentAndKeepsThePreviousAsBackup) {
    TempFolder dir;
    // Nothing here creates "sub", so Write has to make the missing parent folder.
    const auto file = dir / "sub/state.json";
    ASSERT_TRUE(AtomicFile::Write(file, "one", {.KeepBackup = true}));
    // The first write has no previous content, so asking for a backup leaves none. After three
    // writes the file holds "three", the backup "two", and "one" is gone.
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::BackupPath(file)));
    ASSERT_TRUE(AtomicFile::Write(file, "two", {.KeepBackup = true}));
    ASSERT_TRUE(AtomicFile::Write(file, "three", {.KeepBackup = true}));
    EXPECT_EQ(AtomicFile::Read(file), "three");
    EXPECT_EQ(AtomicFile::Read(AtomicFile::BackupPath(file)), "two");
    EXPECT_FALSE(std::filesystem::exists(dir / "sub/state.json.tmp"));

    // "three" has five bytes, one over the cap of 4. The read gives nothing at all rather than the
    // first four bytes.
    EXPECT_FALSE(AtomicFile::Read(file, 4).has_value()) << "reads are capped";
    EXPECT_FALSE(AtomicFile::Read(dir / "missing").has_value());

    const auto aside = AtomicFile::MoveAside(file, "damaged");
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(AtomicFile::Read(*aside), "three");
    // The first MoveAside took the file away, so a new one is needed before the same suffix can be
    // asked for again.
    ASSERT_TRUE(AtomicFile::Write(file, "four"));
    const auto second = AtomicFile::MoveAside(file, "damaged");
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*second, *aside) << "an earlier damaged copy is not overwritten";

    // The file was just moved aside, so Remove has to succeed without it, and no backup may remain
    // afterwards.
    EXPECT_TRUE(AtomicFile::Remove(file));
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::BackupPath(file)));
}

TEST(AtomicFile, ModeIsAppliedWhateverTheUmask) {
    TempFolder dir;
    // With a umask of 0 the system masks nothing off, so the 0600 found below must come from Write
    // itself.
    const mode_t old = ::umask(0);
    ASSERT_TRUE(AtomicFile::Write(dir / "secret", "x", {.Mode = 0600}));
    ::umask(old);
    EXPECT_EQ(ModeOf(dir / "secret"), 0600u);
}

TEST(DataFolder, FollowsXdgThenHomeThenTheOverride) {
    TempFolder dir;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because the setenv calls below may invalidate the pointer getenv
    // returned. Afterwards the pointer serves only to tell an unset variable from an empty one.
    const std::string savedXdg = oldXdg ? oldXdg : "";

    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(engine::platform::DataFolder(), dir / "xdg/tessiro");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg/tessiro"));

    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is ignored and the folder under the home directory is used. The
    // home directory differs between machines, so just the last two names, share/tessiro, are
    // checked. The result also shows that the variable is read again on a later call.
    EXPECT_EQ(engine::platform::DataFolder().filename(), "tessiro");
    EXPECT_EQ(engine::platform::DataFolder().parent_path().filename(), "share");

    // XDG_DATA_HOME is still set here, so this shows that the override comes before the
    // environment.
    engine::platform::SetDataFolder(dir / "custom");
    EXPECT_EQ(engine::platform::DataFolder(), dir / "custom");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "custom"));
    engine::platform::SetDataFolder({});

    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

TEST(DeviceId, IsMadeOnceKeptPrivateAndReplacedWhenDamaged) {
    TempFolder dir;
    const std::string id = engine::platform::DeviceIdIn(dir.Path());
    // 32 hex digits of four bits each make a 128-bit id.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(ModeOf(dir / "device_id"), 0600u);
    // A second call has to return the stored id; making a new one at each start would change the
    // device's identity.
    EXPECT_EQ(engine::platform::DeviceIdIn(dir.Path()), id);

    TempFolder other;
    { std::ofstream(other / "device_id") << "not an id"; }
    ::chmod((other / "device_id").c_str(), 0644);
    // Content that is not an id is moved to device_id.damaged and a new id is written. The new
    // file must be 0600 although the one it replaces was 0644.
    const std::string fresh = engine::platform::DeviceIdIn(other.Path());
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
    EXPECT_EQ(ModeOf(other / "device_id"), 0600u);
    EXPECT_TRUE(std::filesystem::exists(other / "device_id.damaged"));

    // An id copied by hand may carry a newline and looser permissions. It is still accepted,
    // without the newline, and the file's mode is tightened to 0600.
    TempFolder copied;
    { std::ofstream(copied / "device_id") << id << "\n"; }
    ::chmod((copied / "device_id").c_str(), 0644);
    EXPECT_EQ(engine::platform::DeviceIdIn(copied.Path()), id);
    EXPECT_EQ(ModeOf(copied / "device_id"), 0600u);
}

TEST(CommandLine, ReadsKnownAndLaterFlags) {
    // Without a table a flag takes the next word as its value unless that word starts with two
    // dashes. So --seed takes -7, while --headless and --mute stay without a value. A lone "--"
    // ends the flags: the word after it is positional even though it looks like a flag, and "--"
    // itself is not listed.
    const char* argv[] = {"tessiro", "extra", "--headless", "--frames", "120", "--screenshot=out.png", "--seed", "-7",
                          "--data-dir", "/tmp/d", "--deeplink", "app://x?song", "--song-id", "12", "--mute",
                          "--verbose", "--", "--not-a-flag"};
    const CommandLine line(static_cast<int>(std::size(argv)), argv);
    EXPECT_TRUE(line.Ok());
    EXPECT_EQ(line.ProgramName(), "tessiro");
    // A flag given without a value is present for Has but empty for Get, which is how it differs
    // from one that is absent.
    EXPECT_TRUE(line.Has("headless"));
    EXPECT_FALSE(line.Get("headless").has_value());
    EXPECT_EQ(line.GetInt("frames", 0), 120);
    EXPECT_EQ(line.Get("screenshot"), "out.png");
    EXPECT_EQ(line.GetInt("seed", 0), -7);
    EXPECT_EQ(line.Get("data-dir"), "/tmp/d");
    EXPECT_EQ(line.Get("deeplink"), "app://x?song");
    EXPECT_EQ(line.GetInt("song-id", 0), 12);
    EXPECT_TRUE(line.Has("mute"));
    EXPECT_FALSE(line.Get("mute").has_value());
    EXPECT_TRUE(line.Has("verbose"));
    EXPECT_FALSE(line.Has("help"));
    EXPECT_EQ(line.GetInt("absent", 5), 5);
    EXPECT_EQ(line.Positionals(), (std::vector<std::string>{"extra", "--not-a-flag"}));
}

// A small program's table: the checks do not depend on which flags exist.
const std::vector<engine::FlagRule>& TestFlags() {
    using Kind = engine::FlagRule::Kind;
    // Static because the function returns a reference, which must outlive the call. "seed" has no
    // Min or Max, so the full 64-bit range applies to it. "note" is Text and may be empty, where a
    // Word such as "data-dir" may not.
    static const std::vector<engine::FlagRule> flags = {
        {.Name = "headless", .Type = Kind::Switch, .Help = "no window"},
        {.Name = "frames", .Type = Kind::Number, .Help = "frames", .ValueName = "N", .Min = 0, .Max = 2147483647},
        {.Name = "song", .Type = Kind::Number, .Help = "song", .ValueName = "ID", .Min = 1, .Max = 2147483647},
        {.Name = "seed", .Type = Kind::Number, .Help = "seed", .ValueName = "N"},
        {.Name = "screenshot", .Type = Kind::Word, .Help = "png", .ValueName = "PATH"},
        {.Name = "data-dir", .Type = Kind::Word, .Help = "data", .ValueName = "DIR"},
        {.Name = "demo", .Type = Kind::Word, .Help = "demo", .ValueName = "NAME", .Choices = {"ui"}},
        {.Name = "note", .Type = Kind::Text, .Help = "any text", .ValueName = "TEXT"},
        {.Name = "help", .Type = Kind::Switch, .Help = "this text"},
    };
    return flags;
}

TEST(CommandLine, ATableRefusesWhatTheProgramCannotUse) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // 4294967298 is 2^32 + 2 and would turn into a valid 2 if cut to 32 bits, so the range must be
    // checked on the wide value. A number too long even for 64 bits is still reported as out of
    // range, not as text. A switch does not consume the next word, so the 5 after --headless
    // becomes an argument, which is refused with this table.
    const Case cases[] = {
        {{"--frames", "ten"}, "--frames: 'ten' is not a whole number"},
        {{"--frames", "12x"}, "--frames: '12x' is not a whole number"},
        {{"--frames="}, "--frames: '' is not a whole number"},
        {{"--frames", "-1"}, "--frames: -1 is out of range (0 to 2147483647)"},
        {{"--song", "abc"}, "--song: 'abc' is not a whole number"},
        {{"--song", "4294967298"}, "--song: 4294967298 is out of range (1 to 2147483647)"},
        {{"--song", "0"}, "--song: 0 is out of range (1 to 2147483647)"},
        {{"--seed", "99999999999999999999"}, "--seed: 99999999999999999999 is out of range (-9223372036854775808 to 9223372036854775807)"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value that is not empty"},
        {{"--data-dir="}, "--data-dir needs a value that is not empty"},
        {{"--demo", "menu"}, "--demo: unknown value 'menu' (known: ui)"},
        {{"--fast"}, "unknown flag --fast"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "5"}, "unexpected argument '5'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const CommandLine line(c.args, TestFlags());
        // One mistake must give one message. The assertion also ends the test before an empty list
        // could be indexed.
        ASSERT_EQ(line.Errors().size(), 1u);
        EXPECT_EQ(line.Errors()[0], c.error);
        // A refused value is not used: after "--frames -1" the caller's fallback of 3 comes back,
        // as it does when the flag is absent.
        EXPECT_EQ(line.GetInt("frames", 3), 3);
    }

    // What the table allows reads as given; a value flag takes the next
    // word even when it starts with a dash.
    const CommandLine good({"--headless", "--frames", "0", "--song=7", "--seed", "-7", "--note", "", "--demo", "ui"},
                           TestFlags());
    EXPECT_TRUE(good.Ok()) << (good.Errors().empty() ? "" : good.Errors()[0]);
    // The fallback is 3, so a given 0, the lowest value allowed, is told from a missing flag.
    EXPECT_EQ(good.GetInt("frames", 3), 0);
    EXPECT_EQ(good.TryGetInt("song"), 7);
    EXPECT_EQ(good.GetInt("seed", 0), -7);
    // An empty text is a value that is present, unlike the missing value of a bare switch.
    EXPECT_EQ(good.Get("note"), "");

    // Without a table nothing is refused, and a bad number is still reported
    // when it is read.
    const CommandLine later({"--count", "many"});
    EXPECT_TRUE(later.Ok());
    EXPECT_EQ(later.GetInt("count", 2), 2);
    // Read twice on purpose: the bad number gives the fallback both times, but the error list
    // below must hold its message once.
    EXPECT_EQ(later.GetInt("count", 2), 2);
    EXPECT_EQ(later.Errors(), (std::vector<std::string>{"--count: 'many' is not a whole number"}));
}

TEST(CommandLine, HelpIsAFlagToo) {
    // The short -h is stored under "help", with or without a table, so callers need to ask for one
    // name.
    EXPECT_TRUE(CommandLine(std::vector<std::string>{"-h"}).Has("help"));
    EXPECT_TRUE(CommandLine(std::vector<std::string>{"--help", "x"}).Has("help"));
    EXPECT_TRUE(CommandLine(std::vector<std::string>{"-h"}, TestFlags()).Ok());
    const std::string help = CommandLine::HelpText(TestFlags());
    // Both descriptions start after 22 characters: two spaces, the flag with its value name, then
    // padding. That is 14 + 6 for --data-dir DIR and 10 + 10 for --headless.
    EXPECT_NE(help.find("  --data-dir DIR      data\n"), std::string::npos) << help;
    EXPECT_NE(help.find("  --headless          no window\n"), std::string::npos) << help;
    EXPECT_TRUE(CommandLine().Ok());
    // With a count of 0 the null argv must not be read, not even for the program name.
    EXPECT_TRUE(CommandLine(0, nullptr).Positionals().empty());
}

}  // namespace
