#pragma once

#include "engine/json/JsonRecord.h"
#include "gamedata/items/ItemPrice.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quofen::Tessiro {

// One in-game theme of the catalogue. Icons are sprite resource paths.
struct ThemesInGameConfig {
    int32_t ID = 0;
    std::string Icon;       // shown when the theme is owned
    std::string IconLocked; // shown when it is not
    ItemPrice Price;
    // Display name of the look (not read by the game's rules).
    std::string Name;

    bool IsFree() const { return Price.Type == PriceType::Free; }
};
TESSIRO_RECORD(ThemesInGameConfig, ID, Icon, IconLocked, Price, Name)

// The catalogue of in-game themes, in display order. Ids double as indices:
// they run from 0 to the number of entries minus one.
class ThemesInGameDatabase {
public:
    static constexpr const char* RESOURCE_PATH = "Database/ThemesInGameDatabase";
    static constexpr const char* PATH_DATA = "ThemesInGameCat/Style_Zindle_";
    static constexpr const char* TEXTURE_PREVIEW_PATH = "Textures/ThemesIngamePreview/preview_themes_";

    std::vector<ThemesInGameConfig> ListThemes;

    // Loaded from the resources the first time it is asked for (or after
    // Unload); an unreadable asset gives a one-theme catalogue.
    static const ThemesInGameDatabase& Instance();
    static void SetInstance(std::shared_ptr<const ThemesInGameDatabase> database);
    static void Unload();

    // Nothing when the text is not a catalogue. Ids that are not 0..n-1 are
    // logged as an error: the game indexes its theme cache by them.
    static std::optional<ThemesInGameDatabase> Parse(std::string_view text);
    static bool HasIndexIds(const std::vector<ThemesInGameConfig>& themes);

    // The entry with this id, else the first entry (the default theme
    // when the list is empty).
    const ThemesInGameConfig& GetThemes(int id) const;
    bool Contains(int id) const;
    std::string GetThemesDataPath(int id) const;
    static std::string GetThemesPreviewPath(int id);
    int Count() const { return static_cast<int>(ListThemes.size()); }
};
TESSIRO_RECORD(ThemesInGameDatabase, ListThemes)

} // namespace Quofen::Tessiro
