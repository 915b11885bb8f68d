/*
 * Forwards static calls to whichever store is current. The mutex guards only the pointer: callers
 * work on their own shared_ptr copy, so a store replaced by Use lives until the calls running on
 * it are done.
 */
#include "engine/prefs/Prefs.h"

#include <mutex>

namespace engine {
namespace {

std::mutex g_mutex;
std::shared_ptr<PrefsStore> g_store;

// T must be exactly one of the store's value types. A missing key and a value of another kind both
// give the fallback: after SetInt("n", 3), GetFloat("n", 1) returns 1.
template <class T>
T Read(std::string_view key, T fallback) {
    const auto value = Prefs::Current()->Get(key);
    if (!value) return fallback;
    if (const T* typed = std::get_if<T>(&*value)) return *typed;
    return fallback;
}

}  // namespace

// Values are not carried over from the old store. Passing null makes the next Current start an
// empty in-memory one.
void Prefs::Use(std::shared_ptr<PrefsStore> store) {
    std::lock_guard lock(g_mutex);
    g_store = std::move(store);
}

std::shared_ptr<PrefsStore> Prefs::Current() {
    std::lock_guard lock(g_mutex);
    if (!g_store) g_store = PrefsStore::InMemory();
    return g_store;
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Read<std::int32_t>(key, defaultValue); }
void Prefs::SetInt(std::string_view key, int value) { Current()->Set(key, static_cast<std::int32_t>(value)); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }
void Prefs::SetFloat(std::string_view key, float value) { Current()->Set(key, value); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read<std::string>(key, std::string(defaultValue));
}
void Prefs::SetString(std::string_view key, std::string_view value) { Current()->Set(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) { return Current()->Has(key); }
void Prefs::DeleteKey(std::string_view key) { Current()->Erase(key); }
void Prefs::DeleteAll() { Current()->Clear(); }
bool Prefs::Save() { return Current()->Save(); }
bool Prefs::FlushIfDirty() { return Current()->SaveIfDirty(); }

}  // namespace engine
