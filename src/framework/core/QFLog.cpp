/*
 * Expands composite formats and forwards messages to the engine log. Format walks the text once
 * and hands each brace item to ParseItem, which advances the shared position; the first fault
 * abandons the work and returns the format unchanged. A process-wide flag, set by SetKeepLogging,
 * is read by Initialize to decide whether the engine log stays on. Asserts do not depend on that
 * flag: they throw either way.
 */
#include "framework/core/QFLog.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "framework/core/QFAssertionFailure.h"

namespace Quofen {
namespace {

std::atomic<bool> g_keepLogging{false};

struct Item {
    size_t index = 0;
    int alignment = 0;
};

// Parses "{index[,alignment][:format]}" starting after the '{'; `pos` ends
// after the '}'.
std::optional<Item> ParseItem(std::string_view format, size_t& pos) {
    auto skipBlanks = [&] {
        while (pos < format.size() && format[pos] == ' ') ++pos;
    };
    // Reads digits at `pos`, with a leading '-' if allowed, and leaves `out` alone on failure.
    auto readInt = [&](long long& out, bool allowSign) -> bool {
        size_t start = pos;
        if (allowSign && pos < format.size() && format[pos] == '-') ++pos;
        while (pos < format.size() && std::isdigit(static_cast<unsigned char>(format[pos]))) ++pos;
        // No digits at all, or a lone '-', is not a number.
        if (pos == start || (format[start] == '-' && pos == start + 1)) return false;
        // At most nine characters, sign included, so the value fits an int and the later casts
        // lose nothing.
        if (pos - start > 9) return false;
        std::from_chars(format.data() + start, format.data() + pos, out);
        return true;
    };
    Item item;
    long long value = 0;
    skipBlanks();
    if (!readInt(value, false)) return std::nullopt;
    item.index = static_cast<size_t>(value);
    skipBlanks();
    if (pos < format.size() && format[pos] == ',') {
        ++pos;
        skipBlanks();
        if (!readInt(value, true)) return std::nullopt;
        item.alignment = static_cast<int>(value);
        skipBlanks();
    }
    // The format part is skipped up to the first '}', so it cannot itself contain a closing brace.
    if (pos < format.size() && format[pos] == ':') {
        while (pos < format.size() && format[pos] != '}') ++pos;
    }
    if (pos >= format.size() || format[pos] != '}') return std::nullopt;
    ++pos;
    return item;
}

}  // namespace

std::string QFLog::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t pos = 0;
    while (pos < format.size()) {
        char c = format[pos];
        if (c == '{') {
            // Doubled braces are checked first, so "{{0}}" comes out as "{0}" and is not taken for
            // an item.
            if (pos + 1 < format.size() && format[pos + 1] == '{') {
                out += '{';
                pos += 2;
                continue;
            }
            ++pos;
            auto item = ParseItem(format, pos);
            // An index without an argument also counts as malformed: "{0} of {1}" with one
            // argument comes back whole, not half filled.
            if (!item || item->index >= args.size()) return std::string(format);
            const std::string& text = args[item->index];
            size_t width = static_cast<size_t>(item->alignment < 0 ? -item->alignment : item->alignment);
            // Caps the padding only; a longer argument is still written in full.
            if (width > 1024) width = 1024;
            // With "42", "{0,5}" gives three blanks and then 42, and "{0,-5}" puts the blanks
            // after it. Text at least as wide as the field gets no padding, which also keeps the
            // unsigned subtraction from wrapping.
            std::string pad = text.size() < width ? std::string(width - text.size(), ' ') : std::string();
            if (item->alignment > 0) out += pad + text;
            else out += text + pad;
            continue;
        }
        if (c == '}') {
            if (pos + 1 < format.size() && format[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            // A single '}' outside an item is malformed.
            return std::string(format);
        }
        out += c;
        ++pos;
    }
    return out;
}

void QFLog::Initialize() {
    const bool keep = g_keepLogging.load();
    // Written before the switch-off below, which would otherwise silence it.
    engine::Log::Info(std::string("[QFFramework] Logger enable: ") + (keep ? "True" : "False"));
    if (!keep) engine::Log::SetEnabled(false);
}

// Passing true turns the engine log back on even after Initialize; passing false only records the
// choice for a later Initialize.
void QFLog::SetKeepLogging(bool keep) {
    g_keepLogging = keep;
    if (keep) engine::Log::SetEnabled(true);
}
bool QFLog::KeepLogging() { return g_keepLogging.load(); }

// The message does not go through Format, so braces in plain text stay as written.
void QFLog::Log(std::string_view message) { engine::Log::Info(std::string(message)); }

void QFLog::LogTag(std::string_view logTag, std::string_view message) {
    engine::Log::Info(std::string(logTag) + " " + std::string(message));
}

void QFLog::LogWarning(std::string_view message) { engine::Log::Warning(std::string(message)); }
void QFLog::LogWarning(std::string_view message, const engine::Object* /*context*/) {
    engine::Log::Warning(std::string(message));
}

// The condition is what should hold, as with Assert, but a failure is logged and the caller
// carries on.
void QFLog::Warning(bool condition, std::string_view message) {
    if (!condition) LogWarning(message);
}
void QFLog::Warning(bool condition, std::string_view message, const engine::Object* context) {
    if (!condition) LogWarning(message, context);
}

void QFLog::LogError(std::string_view message) { engine::Log::Error(std::string(message)); }
void QFLog::LogErrorTag(std::string_view logTag, std::string_view message) {
    engine::Log::Error(std::string(logTag) + " " + std::string(message));
}

void QFLog::Assert(bool condition) {
    if (!condition) throw QFAssertionFailure("Assertion failed");
}
// The message is copied into the exception, so the caller's text need not outlive the throw.
void QFLog::Assert(bool condition, std::string_view message) {
    if (!condition) throw QFAssertionFailure(std::string(message));
}

}  // namespace Quofen
