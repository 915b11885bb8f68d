/*
 * Copies the build settings into one process-wide record that callers read through Current. A
 * storage override takes effect at the next Load, so it has to be set before that call.
 */
#include "gamedata/config/GameDataSettings.h"

#include "framework/config/QFGameConfig.h"

#include <cstdlib>

namespace Quofen {

namespace {
constexpr const char* STORAGE_OVERRIDE = "TESSIRO_STORAGE_URL";

std::string& StorageOverride()
{
    static std::string url;
    return url;
}
} // namespace

void GameDataSettings::SetStorageOverride(std::string url)
{
    StorageOverride() = std::move(url);
}

GameDataSettings& GameDataSettings::Current()
{
    static GameDataSettings settings;
    return settings;
}

void GameDataSettings::Load()
{
    auto& settings = Current();
    const auto* config = QFGameConfig::Instance();
    settings.URLStorages = config->URLStorages;
    settings.APKVersionConfig = config->APKVersionConfig;
    settings.FirstSongID = config->FirstSongID;
    settings.IsDebugMode = config->IsDebugMode;
    settings.DebugCountry = config->DebugConfig.CurrentCountry;
    // An override replaces the whole list, backups included. The one set in code wins over the
    // environment variable, and an empty variable counts as unset.
    if (!StorageOverride().empty())
        settings.URLStorages = {StorageOverride()};
    else if (const char* url = std::getenv(STORAGE_OVERRIDE); url && *url)
        settings.URLStorages = {url};
}

} // namespace Quofen
