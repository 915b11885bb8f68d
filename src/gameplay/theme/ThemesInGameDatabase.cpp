/*
 * Keeps one shared, read-only theme catalogue and answers lookups by theme id. The first call to
 * Instance fills the shared slot with what Parse makes of the resource text, or with a one-entry
 * fallback when there is no text, it does not parse or it lists no themes. SetInstance and Unload
 * replace or empty that same slot. An id that is not in the list resolves to a default instead of
 * failing.
 */
#include "gameplay/theme/ThemesInGameDatabase.h"

#include "engine/resources/Resources.h"
#include "framework/core/QFLog.h"

namespace Quofen::Tessiro {

namespace {
constexpr const char* LOG_TAG = "[ThemesInGameDatabase] ";

// A function-local static is built on the first call, so the slot exists even if another static
// initializer asks for it early.
std::shared_ptr<const ThemesInGameDatabase>& Slot() {
    static std::shared_ptr<const ThemesInGameDatabase> slot;
    return slot;
}

ThemesInGameDatabase Fallback() {
    ThemesInGameDatabase database;
    ThemesInGameConfig classic;
    classic.Name = "Classic";
    database.ListThemes.push_back(classic);
    return database;
}
} // namespace

const ThemesInGameDatabase& ThemesInGameDatabase::Instance() {
    auto& slot = Slot();
    if (!slot) {
        std::optional<ThemesInGameDatabase> loaded;
        if (auto text = engine::Resources::LoadText(RESOURCE_PATH)) loaded = Parse(*text);
        if (!loaded || loaded->ListThemes.empty()) {
            QFLog::LogError(std::string(LOG_TAG) + "the theme catalogue cannot be read; only the default theme is offered");
            loaded = Fallback();
        }
        slot = std::make_shared<const ThemesInGameDatabase>(std::move(*loaded));
    }
    // The reference is valid only while something owns this catalogue; SetInstance and Unload drop
    // the slot's share.
    return *slot;
}

void ThemesInGameDatabase::SetInstance(std::shared_ptr<const ThemesInGameDatabase> database) {
    Slot() = std::move(database);
}

void ThemesInGameDatabase::Unload() { Slot().reset(); }

bool ThemesInGameDatabase::HasIndexIds(const std::vector<ThemesInGameConfig>& themes) {
    std::vector<bool> seen(themes.size(), false);
    for (const auto& theme : themes) {
        // The range test comes first so that the index into seen stays in bounds. Ids 2, 0, 1
        // pass; 0, 0, 1 fail at the second entry. An empty list passes.
        if (theme.ID < 0 || static_cast<std::size_t>(theme.ID) >= themes.size() || seen[static_cast<std::size_t>(theme.ID)])
            return false;
        seen[static_cast<std::size_t>(theme.ID)] = true;
    }
    return true;
}

std::optional<ThemesInGameDatabase> ThemesInGameDatabase::Parse(std::string_view text) {
    auto database = engine::json::FromText<ThemesInGameDatabase>(text);
    if (!database) return std::nullopt;
    // Bad ids are reported but the catalogue is still returned. An empty list passes the check, so
    // the upper bound in the message is at least 0.
    if (!HasIndexIds(database->ListThemes))
        QFLog::LogError(std::string(LOG_TAG) + "theme ids must run from 0 to " +
                        std::to_string(static_cast<int>(database->ListThemes.size()) - 1) +
                        "; themes outside that range fall back to theme 0");
    return database;
}

const ThemesInGameConfig& ThemesInGameDatabase::GetThemes(int id) const {
    for (const auto& theme : ListThemes)
        if (theme.ID == id) return theme;
    if (!ListThemes.empty()) return ListThemes.front();
    // Static, so the returned reference outlives the call.
    static const ThemesInGameConfig none;
    return none;
}

bool ThemesInGameDatabase::Contains(int id) const {
    for (const auto& theme : ListThemes)
        if (theme.ID == id) return true;
    return false;
}

std::string ThemesInGameDatabase::GetThemesDataPath(int id) const {
    return std::string(PATH_DATA) + std::to_string(Contains(id) ? id : 0);
}

std::string ThemesInGameDatabase::GetThemesPreviewPath(int id) {
    return std::string(TEXTURE_PREVIEW_PATH) + std::to_string(id);
}

} // namespace Quofen::Tessiro
