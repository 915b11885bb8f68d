/*
 * Sets up the process when the settings singleton registers, and loads the build settings and the
 * debug switches. RegisterSingleton fixes the order: settings are read first, because the later
 * steps work on or override what they filled in.
 */
#include "framework/config/QFGameConfig.h"
#include "engine/json/JsonRecord.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/save/SaveStore.h"
#include "framework/config/GameDataFilePath.h"
#include "framework/core/QFLog.h"

namespace Quofen {

const engine::SaveSettings& QFGameConfig::SaveSetting() {
    static const engine::SaveSettings settings{};
    return settings;
}

bool QFGameConfig::RegisterSingleton() {
    // When the base refuses the registration, none of the process-wide setup below runs for this
    // instance.
    if (!SingletonMono::RegisterSingleton()) return false;
    LoadSettings();
    FixFPSIssue();
    SetupScreen();
    // Has to follow LoadSettings, since IsDebugMode is one of the fields the resource can set.
    SetupDebugMode();
    QFLog::Initialize();
    LoadCachedDebug();
    return true;
}

bool QFGameConfig::LoadSettings() {
    auto text = engine::Resources::LoadText(SETTINGS_RESOURCE);
    if (!text) {
        QFLog::LogWarning(std::string(LOG_TAG) + "no build settings found; using the defaults");
        return false;
    }
    auto j = engine::json::Parse(*text);
    if (j.is_discarded() || !j.is_object() || !engine::json::FromJson(j, *this)) {
        QFLog::LogError(std::string(LOG_TAG) + "the build settings are not a JSON object; using the defaults");
        return false;
    }
    return true;
}

int QFGameConfig::FrameRateFor(float refreshRate) {
    // A 59.94 Hz screen rounds to 60, 144 stays 144, and a reading that is not finite becomes 0
    // and is raised to 60. The cap at 1000 keeps a huge reading from overflowing the conversion to
    // int.
    const float rate = std::isfinite(refreshRate) ? std::round(refreshRate) : 0.0f;
    return std::max(60, rate > 1000.0f ? 1000 : static_cast<int>(rate));
}

void QFGameConfig::FixFPSIssue() {
    engine::Application::vSyncCount = 0;
    engine::Application::targetFrameRate = FrameRateFor(engine::Screen::refreshRate());
}

void QFGameConfig::SetupScreen() { engine::Screen::sleepTimeout = engine::Screen::NeverSleep; }

void QFGameConfig::SetupDebugMode() { IsDebugMode = false; }

void QFGameConfig::LoadCachedDebug() {
    if (!IsDebugMode) return;
    const char* file = GameDataFilePath::DEBUG_DATA;
    if (engine::SaveStore::Exists(file, SaveSetting())) {
        if (auto record = engine::SaveStore::LoadRecord<QFDebugDataModel>(file, SaveSetting())) {
            DebugConfig = *record;
        } else {
            DebugConfig = QFDebugDataModel{};
            // An unreadable file is removed and replaced by the defaults, written below.
            engine::SaveStore::DeleteFile(file, SaveSetting());
        }
    } else {
        DebugConfig = QFDebugDataModel{};
    }
    // Written back in every case, so afterwards the file holds the full set of current fields.
    engine::SaveStore::SaveString(file, engine::json::ToText(DebugConfig), SaveSetting());
}

}  // namespace Quofen
