/*
 * Reads the home themes from JSON text, turns each record into a ThemeBlendModel and answers
 * lookups by id. Instance() loads the database on first use into a shared slot, which SetInstance
 * can fill beforehand or replace. Lookups return pointers into the themes vector, so they hold
 * only while that database and its vector stay unchanged.
 */
#include "framework/ui/theme/BlendTextureDatabase.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "framework/config/QFPlayerPrefsDefine.h"

namespace Quofen::Tessiro {

namespace {

// The asset's form: the caption colour as "#RRGGBB".
struct ThemeBlendRecord {
    int id = 0;
    std::string name, coinBar, longNavDetail, shortNavDetail, tabColor, btnPlay, btnAdsPlay;
};
TESSIRO_RECORD(ThemeBlendRecord, id, name, coinBar, longNavDetail, shortNavDetail, tabColor, btnPlay, btnAdsPlay)
struct BlendTexturesRecord {
    std::vector<ThemeBlendRecord> themes;
};
TESSIRO_RECORD(BlendTexturesRecord, themes)

std::shared_ptr<BlendTextureDatabase>& Slot() {
    // Both Instance() and SetInstance() go through this one pointer; null means not loaded yet.
    static std::shared_ptr<BlendTextureDatabase> instance;
    return instance;
}

std::optional<engine::Color> ParseHex(const std::string& text) {
    // "#2EC4B6" passes and gives 0x2EC4B6; "2EC4B6" and the short form "#FFF" are refused.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
    // strtoul stops at the first character it cannot use, so "#12GG56" ends after "12" and is
    // refused instead of giving a partial colour.
    if (end != text.c_str() + 7) return std::nullopt;
    return engine::Color::Hex(static_cast<uint32_t>(rgb));
}

}  // namespace

// Only text that cannot be read as a record gives nullopt; a bad colour costs a theme its colour,
// not its place.
std::optional<BlendTextureDatabase> BlendTextureDatabase::Parse(std::string_view text) {
    auto record = engine::json::FromText<BlendTexturesRecord>(text);
    if (!record) return std::nullopt;
    BlendTextureDatabase database;
    for (const auto& r : record->themes) {
        // The values follow the member order of ThemeBlendModel, so a field added or moved there
        // must be matched here. White stands until the colour is parsed.
        ThemeBlendModel theme{r.id, r.name, r.coinBar, r.longNavDetail, r.shortNavDetail,
                              engine::Color::white(), r.btnPlay, r.btnAdsPlay};
        // An empty colour keeps white silently; only a non-empty one that fails to parse is
        // logged.
        if (auto colour = ParseHex(r.tabColor)) theme.tabColor = *colour;
        else if (!r.tabColor.empty())
            engine::Log::Warning("Home theme " + std::to_string(r.id) + ": tab colour '" + r.tabColor +
                                 "' is not #RRGGBB; white is used");
        database.themes.push_back(std::move(theme));
    }
    return database;
}

BlendTextureDatabase& BlendTextureDatabase::Instance() {
    auto& slot = Slot();
    if (!slot) {
        const auto text = engine::Resources::LoadText(RESOURCE_PATH);
        auto parsed = text ? Parse(*text) : std::nullopt;
        if (!parsed) engine::Log::Error(std::string("The home themes ") + RESOURCE_PATH + " are missing or broken");
        // An empty database is stored on failure too, so the load and its error line are not
        // repeated on each call.
        slot = std::make_shared<BlendTextureDatabase>(parsed ? std::move(*parsed) : BlendTextureDatabase{});
    }
    return *slot;
}

// Passing null makes the next Instance() load the resource again. References from earlier calls
// may dangle once the old database is released.
void BlendTextureDatabase::SetInstance(std::shared_ptr<BlendTextureDatabase> database) { Slot() = std::move(database); }

// With duplicate ids the first one listed wins.
const ThemeBlendModel* BlendTextureDatabase::GetTheme(int id) const {
    for (const auto& theme : themes)
        if (theme.id == id) return &theme;
    return nullptr;
}

const ThemeBlendModel* BlendTextureDatabase::GetCurrentTheme() const {
    // There is no fallback from 1 to 0: if the chosen theme is not in the database the result is
    // null, and callers must allow for it.
    return GetTheme(QFPlayerPrefsDefine::IsEnableXMasTheme() ? 1 : 0);
}

}  // namespace Quofen::Tessiro
