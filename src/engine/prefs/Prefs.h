#pragma once
// The preference store for small flags, counters and texts, with the
// static interface game code is written against. Values live in the
// current PrefsStore: the app installs a file store in the data folder at
// start-up, tests an in-memory one; until then an in-memory store serves.
//
// A value has one kind; reading it as another kind gives the default (an
// int key read with GetFloat is not converted), and setting it replaces
// value and kind. Nothing reaches the disk before Save or FlushIfDirty.
#include "engine/prefs/PrefsStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static void Use(std::shared_ptr<PrefsStore> store);
    static std::shared_ptr<PrefsStore> Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the store now.
    static bool Save();
    // For the app's frame end, pause and quit: writes only what changed.
    static bool FlushIfDirty();
};

}  // namespace engine
