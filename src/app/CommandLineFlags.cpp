/*
 * Builds the table of flags the executable accepts. The first call to CommandLineFlags() fills a
 * static vector, and each call returns a view of it. Run checks the command line against the
 * table, prints the help from it and then asks for flags by name, so a flag renamed here must be
 * renamed there too.
 */
#include "app/CommandLineFlags.h"

#include "framework/scenes/UiDemoScene.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace tessiro::app {
namespace {

// The names are views, so the characters behind UiDemoScene::Demos() must stay in place as long as
// the static table does.
std::vector<std::string_view> DemoNames() {
    std::vector<std::string_view> names;
    for (const auto& demo : Quofen::UiDemoScene::Demos()) names.push_back(demo.Name);
    return names;
}

}  // namespace

std::span<const engine::FlagRule> CommandLineFlags() {
    using Kind = engine::FlagRule::Kind;
    // Run casts frames, song and autoplay-miss-at to int and seed to a 32-bit unsigned number, and
    // these bounds keep the casts from changing a value: 2147483648 is too large for --frames but
    // fits --seed, which goes up to 4294967295.
    constexpr std::int64_t INT_MAX_32 = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t UINT_MAX_32 = std::numeric_limits<std::uint32_t>::max();
    // The demo choices come from the scenes themselves, so a new demo needs no change here. The
    // battle modes are written out and have to match what BattleCommandLine::ParseMode knows, or
    // Run ends with code 2.
    static const std::vector<engine::FlagRule> flags = {
        {.Name = "headless", .Type = Kind::Switch, .Help = "run without a window or sound device"},
        {.Name = "frames", .Type = Kind::Number, .Help = "stop after N frames", .ValueName = "N", .Min = 0,
         .Max = INT_MAX_32},
        {.Name = "screenshot", .Type = Kind::Word, .Help = "write the last frame as PNG to PATH", .ValueName = "PATH"},
        {.Name = "data-dir", .Type = Kind::Word, .Help = "keep preferences and saves in DIR", .ValueName = "DIR"},
        {.Name = "seed", .Type = Kind::Number, .Help = "seed for every random choice", .ValueName = "N", .Min = 0,
         .Max = UINT_MAX_32},
        {.Name = "song", .Type = Kind::Number, .Help = "play the song with this id after start-up", .ValueName = "ID",
         .Min = 1, .Max = INT_MAX_32},
        {.Name = "autoplay", .Type = Kind::Switch, .Help = "the built-in player presses the tiles"},
        {.Name = "autoplay-miss-at", .Type = Kind::Number,
         .Help = "the built-in player stops pressing once the score reaches N (the game ends on a miss)",
         .ValueName = "N", .Min = 1, .Max = INT_MAX_32},
        {.Name = "deeplink", .Type = Kind::Word, .Help = "open the app as if through URL", .ValueName = "URL"},
        {.Name = "demo", .Type = Kind::Word, .Help = "show one demo scene instead of the game", .ValueName = "NAME",
         .Choices = DemoNames()},
        {.Name = "remote-config", .Type = Kind::Word,
         .Help = "the remote configuration answers with this JSON file's values over the built-in ones",
         .ValueName = "FILE"},
        {.Name = "storage-url", .Type = Kind::Word,
         .Help = "download songs and catalogues from URL (also TESSIRO_STORAGE_URL)", .ValueName = "URL"},
        {.Name = "offline", .Type = Kind::Switch, .Help = "behave as if no network is reachable"},
        {.Name = "gameserver-url", .Type = Kind::Word, .Help = "the game server's address instead of the setting",
         .ValueName = "URL"},
        {.Name = "battle", .Type = Kind::Word, .Help = "start matching in MODE on the home screen", .ValueName = "MODE",
         .Choices = {"Amateur", "Professional", "SuperStar"}},
        {.Name = "rooms-url", .Type = Kind::Word, .Help = "the room service for battles (ws://host:port)",
         .ValueName = "URL"},
        {.Name = "input-script", .Type = Kind::Word,
         .Help = "press, type and take screenshots as FILE says, step by step (see docs/ARCHITECTURE.md)",
         .ValueName = "FILE"},
        {.Name = "verbose", .Type = Kind::Switch, .Help = "keep the engine log on"},
        {.Name = "help", .Type = Kind::Switch, .Help = "show this text"},
    };
    // The span does not own the rows, so the vector has to stay static; a local one would leave
    // the caller with a dangling view.
    return flags;
}

}  // namespace tessiro::app
