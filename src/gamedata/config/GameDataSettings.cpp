#include "gamedata/config/GameDataSettings.h"

#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"

#include <cstdlib>

namespace Quofen {

namespace {
struct StoredSettings {
    std::vector<std::string> URLStorages;
    int32_t APKVersionConfig = 0;
    int32_t FirstSongID = 1;
};
TESSIRO_RECORD(StoredSettings, URLStorages, APKVersionConfig, FirstSongID)

constexpr const char* SETTINGS_RESOURCE = "Settings/GameData";
constexpr const char* STORAGE_OVERRIDE = "TESSIRO_STORAGE_URL";
} // namespace

GameDataSettings& GameDataSettings::Current()
{
    static GameDataSettings settings;
    return settings;
}

void GameDataSettings::Load()
{
    auto& settings = Current();
    if (auto text = engine::Resources::LoadText(SETTINGS_RESOURCE))
        if (auto stored = engine::json::FromText<StoredSettings>(*text)) {
            settings.URLStorages = stored->URLStorages;
            settings.APKVersionConfig = stored->APKVersionConfig;
            settings.FirstSongID = stored->FirstSongID;
        }
    if (const char* url = std::getenv(STORAGE_OVERRIDE); url && *url)
        settings.URLStorages = {url};
}

} // namespace Quofen
