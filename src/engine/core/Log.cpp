/*
 * Sends a message to the sink if one is set, otherwise to stderr as one line with a level prefix.
 * One mutex guards the sink and the writing, and it stays held while the sink runs, so a sink must
 * not log or call SetSink itself.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
// Atomic because SetEnabled and IsEnabled do not take the mutex.
std::atomic<bool> g_enabled{true};
std::mutex g_mutex;
Log::Sink g_sink;
}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    std::lock_guard lock(g_mutex);
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    if (!g_enabled) return;
    const char* prefix = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

void Log::Info(const std::string& message) { Write(LogLevel::Info, message); }
void Log::Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Log::Error(const std::string& message) { Write(LogLevel::Error, message); }
void Log::SetEnabled(bool enabled) { g_enabled = enabled; }
bool Log::IsEnabled() { return g_enabled; }
void Log::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

}  // namespace engine
