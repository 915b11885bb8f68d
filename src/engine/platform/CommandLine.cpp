#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace engine {
namespace {

constexpr std::array<std::string_view, 4> SWITCHES = {"headless", "verbose", "help", "offline"};
constexpr std::array<std::string_view, 5> VALUE_FLAGS = {"frames", "screenshot", "data-dir", "seed", "deeplink"};
constexpr std::array<std::string_view, 2> NUMBER_FLAGS = {"frames", "seed"};

template <std::size_t N>
bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool LooksLikeFlag(std::string_view word) { return word.size() > 2 && word.substr(0, 2) == "--"; }

}  // namespace

CommandLine::CommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    if (argc > 0 && argv && argv[0]) m_program = argv[0];
    for (int i = 1; i < argc && argv; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    Parse(args);
}

CommandLine::CommandLine(const std::vector<std::string>& args) { Parse(args); }

void CommandLine::Parse(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--") {
            m_positionals.insert(m_positionals.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (word == "-h") {
            m_flags.push_back({"help", std::nullopt});
            continue;
        }
        if (!LooksLikeFlag(word)) {
            m_positionals.push_back(word);
            continue;
        }
        Flag flag;
        const std::string body = word.substr(2);
        if (const auto eq = body.find('='); eq != std::string::npos) {
            flag.Name = body.substr(0, eq);
            flag.Value = body.substr(eq + 1);
        } else {
            flag.Name = body;
            const bool hasNext = i + 1 < args.size();
            if (IsOneOf(VALUE_FLAGS, flag.Name)) {
                if (hasNext) flag.Value = args[++i];
                else m_errors.push_back("--" + flag.Name + " needs a value");
            } else if (!IsOneOf(SWITCHES, flag.Name) && hasNext && !LooksLikeFlag(args[i + 1]) && args[i + 1] != "--") {
                flag.Value = args[++i];
            }
        }
        m_flags.push_back(std::move(flag));
    }
    for (std::string_view name : NUMBER_FLAGS) {
        std::string error;
        if (Has(name) && !TryGetInt(name, &error)) m_errors.push_back(error);
    }
}

const CommandLine::Flag* CommandLine::Find(std::string_view name) const {
    for (auto it = m_flags.rbegin(); it != m_flags.rend(); ++it)
        if (it->Name == name) return &*it;
    return nullptr;
}

bool CommandLine::Has(std::string_view name) const { return Find(name) != nullptr; }

std::optional<std::string> CommandLine::Get(std::string_view name) const {
    const Flag* flag = Find(name);
    if (!flag) return std::nullopt;
    return flag->Value;
}

std::optional<std::int64_t> CommandLine::TryGetInt(std::string_view name, std::string* error) const {
    const auto text = Get(name);
    if (!text) {
        if (error) *error = "--" + std::string(name) + (Has(name) ? " needs a number" : " is not given");
        return std::nullopt;
    }
    std::int64_t value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc::result_out_of_range) {
        if (error) *error = "--" + std::string(name) + ": " + *text + " is too large";
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != end || begin == end) {
        if (error) *error = "--" + std::string(name) + ": '" + *text + "' is not a whole number";
        return std::nullopt;
    }
    return value;
}

std::int64_t CommandLine::GetInt(std::string_view name, std::int64_t fallback) const {
    if (!Has(name)) return fallback;
    std::string error;
    if (auto value = TryGetInt(name, &error)) return *value;
    if (std::find(m_errors.begin(), m_errors.end(), error) == m_errors.end()) m_errors.push_back(error);
    return fallback;
}

std::string CommandLine::HelpText() {
    return "usage: tessiro [options]\n"
           "  --headless          run without a window or sound device\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot PATH   write the last frame as PNG to PATH\n"
           "  --data-dir DIR      keep preferences and saves in DIR\n"
           "  --seed N            seed for every random choice\n"
           "  --deeplink URL      open the app as if through URL\n"
           "  --offline           behave as if no network is reachable\n"
           "  --verbose           keep the engine log on\n"
           "  --help              show this text\n";
}

}  // namespace engine
