/*
 * Splits program arguments into flags, positionals and error messages in one pass, then answers
 * lookups from those lists. Parse runs from each constructor; where rules are given, they decide
 * which flags take the next word, and Check tests the values. Mistakes are gathered as text in
 * m_errors instead of stopping the parse. GetInt can add to that list later, so it is complete
 * only once the numbers have been read.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

// A bare "--" is not a flag, nor is "-5", so a negative number can follow a flag as its value.
bool LooksLikeFlag(std::string_view word) { return word.size() > 2 && word.substr(0, 2) == "--"; }

std::string Dashed(std::string_view name) { return "--" + std::string(name); }

std::string Range(const FlagRule& rule) {
    return std::to_string(rule.Min) + " to " + std::to_string(rule.Max);
}

}  // namespace

CommandLine::CommandLine(int argc, const char* const* argv) {
    std::vector<std::string> args;
    if (argc > 0 && argv && argv[0]) m_program = argv[0];
    // A null entry becomes an empty word, so the words after it keep their places.
    for (int i = 1; i < argc && argv; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    Parse(args);
}

CommandLine::CommandLine(const std::vector<std::string>& args) { Parse(args); }

CommandLine::CommandLine(const std::vector<std::string>& args, std::span<const FlagRule> known,
                         bool allowPositionals)
    : m_known(known), m_checked(true), m_allowPositionals(allowPositionals) {
    // The rules and both settings must be in place before this call, because Parse reads them.
    Parse(args);
}

const FlagRule* CommandLine::RuleFor(std::string_view name) const {
    for (const FlagRule& rule : m_known)
        if (rule.Name == name) return &rule;
    return nullptr;
}

void CommandLine::Parse(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Everything after "--" is positional, even words that look like flags.
        if (word == "--") {
            m_positionals.insert(m_positionals.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        // Stored as "help" without a rule lookup, so it is accepted even when the rules do not
        // list it.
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
        const bool inlineValue = body.find('=') != std::string::npos;
        if (inlineValue) {
            // Splits at the first '=', so "--a=b=c" gives "a" the value "b=c". "--a=" gives an
            // empty value, which is not the same as none.
            const auto eq = body.find('=');
            flag.Name = body.substr(0, eq);
            flag.Value = body.substr(eq + 1);
        } else {
            flag.Name = body;
        }
        const FlagRule* rule = RuleFor(flag.Name);
        const bool hasNext = i + 1 < args.size();
        if (m_checked && !rule) {
            m_errors.push_back("unknown flag " + Dashed(flag.Name));
        } else if (!inlineValue && rule && rule->Type != FlagRule::Kind::Switch) {
            // A rule that wants a value takes the next word whatever it looks like, so "--name
            // --other" makes "--other" the value.
            if (hasNext) flag.Value = args[++i];
            else m_errors.push_back(Dashed(flag.Name) + " needs a value");
        } else if (!inlineValue && !rule && hasNext && !LooksLikeFlag(args[i + 1]) && args[i + 1] != "--") {
            // Without a rule the parser has to guess: a following word that is not a flag becomes
            // the value, so "--verbose file" leaves no positional.
            flag.Value = args[++i];
        }
        // Check dereferences the value for every kind but Switch, so a flag whose value is
        // missing, already reported above, must not reach it.
        if (rule && (flag.Value || rule->Type == FlagRule::Kind::Switch)) Check(*rule, flag);
        // Flags with errors are recorded too, so Has still finds them.
        m_flags.push_back(std::move(flag));
    }
    // Done after the loop so that words following "--" are covered as well.
    if (m_checked && !m_allowPositionals)
        for (const auto& word : m_positionals) m_errors.push_back("unexpected argument '" + word + "'");
}

void CommandLine::Check(const FlagRule& rule, const Flag& flag) {
    const std::string name = Dashed(rule.Name);
    switch (rule.Type) {
        case FlagRule::Kind::Switch:
            // Only the "--name=value" form can get here, since a switch never takes the next word.
            if (flag.Value) m_errors.push_back(name + " takes no value");
            return;
        case FlagRule::Kind::Text: return;
        case FlagRule::Kind::Word:
            if (flag.Value->empty()) {
                m_errors.push_back(name + " needs a value that is not empty");
            } else if (!rule.Choices.empty() &&
                       std::find(rule.Choices.begin(), rule.Choices.end(), *flag.Value) == rule.Choices.end()) {
                std::string known;
                for (auto choice : rule.Choices) known += (known.empty() ? "" : ", ") + std::string(choice);
                m_errors.push_back(name + ": unknown value '" + *flag.Value + "' (known: " + known + ")");
            }
            return;
        case FlagRule::Kind::Number: {
            // Each occurrence is checked on its own value.
            std::int64_t value = 0;
            const char* begin = flag.Value->data();
            const char* end = begin + flag.Value->size();
            // from_chars accepts a minus sign but no plus, so the plus is stepped over.
            if (begin != end && *begin == '+') ++begin;
            const auto [ptr, ec] = std::from_chars(begin, end, value);
            // With a range of 1 to 10, "12" parses to the end and is out of range, while "12x"
            // stops before the end and is not a whole number. A number too big for 64 bits counts
            // as out of range.
            if (ec == std::errc::result_out_of_range || (ec == std::errc() && ptr == end && begin != end &&
                                                         (value < rule.Min || value > rule.Max))) {
                m_errors.push_back(name + ": " + *flag.Value + " is out of range (" + Range(rule) + ")");
            } else if (ec != std::errc() || ptr != end || begin == end) {
                m_errors.push_back(name + ": '" + *flag.Value + "' is not a whole number");
            }
            return;
        }
    }
}

const CommandLine::Flag* CommandLine::Find(std::string_view name) const {
    // Searches backwards so that the last occurrence of a repeated flag wins.
    for (auto it = m_flags.rbegin(); it != m_flags.rend(); ++it)
        if (it->Name == name) return &*it;
    return nullptr;
}

bool CommandLine::Has(std::string_view name) const { return Find(name) != nullptr; }

std::optional<std::string> CommandLine::Get(std::string_view name) const {
    const Flag* flag = Find(name);
    if (!flag) return std::nullopt;
    // Empty also for a flag given without a value; Has tells that apart from a flag not given.
    return flag->Value;
}

std::optional<std::int64_t> CommandLine::TryGetInt(std::string_view name, std::string* error) const {
    const auto text = Get(name);
    if (!text) {
        if (error) *error = Dashed(name) + (Has(name) ? " needs a number" : " is not given");
        return std::nullopt;
    }
    std::int64_t value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc::result_out_of_range) {
        if (error) *error = Dashed(name) + ": " + *text + " is too large";
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != end || begin == end) {
        if (error) *error = Dashed(name) + ": '" + *text + "' is not a whole number";
        return std::nullopt;
    }
    // The range applies only to flags that have a rule; others may be any 64-bit number.
    if (const FlagRule* rule = RuleFor(name); rule && (value < rule->Min || value > rule->Max)) {
        if (error) *error = Dashed(name) + ": " + *text + " is out of range (" + Range(*rule) + ")";
        return std::nullopt;
    }
    return value;
}

std::int64_t CommandLine::GetInt(std::string_view name, std::int64_t fallback) const {
    // Absence is not an error, but a flag that is present with an unusable value is recorded below
    // before the fallback is returned.
    if (!Has(name)) return fallback;
    std::string error;
    if (auto value = TryGetInt(name, &error)) return *value;
    // Keeps repeated calls from listing a message twice. Check words its "not a whole number" and
    // rule range messages exactly as TryGetInt does, so those are not doubled either; keep the
    // texts in step.
    if (std::find(m_errors.begin(), m_errors.end(), error) == m_errors.end()) m_errors.push_back(error);
    return fallback;
}

std::string CommandLine::HelpText(std::span<const FlagRule> known, std::string_view program) {
    std::string text = "usage: " + std::string(program) + " [options]\n";
    for (const FlagRule& rule : known) {
        std::string left = "  " + Dashed(rule.Name);
        if (!rule.ValueName.empty()) left += " " + std::string(rule.ValueName);
        // Help starts at column 22: "  --port N" is 10 characters and gets 12 spaces. A longer
        // left side pushes its help along by two spaces instead.
        if (left.size() < 22) left.resize(22, ' ');
        else left += "  ";
        text += left + std::string(rule.Help) + "\n";
    }
    return text;
}

}  // namespace engine
