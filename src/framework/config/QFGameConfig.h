#pragma once
// The per-build settings, read from the resource "Settings/GameConfig"
// (fields missing there keep the defaults below), and the one settings
// record every save file of the game is written and read with.
//
// When it registers it also sets the process up: frame rate at the screen's
// refresh rate but at least 60 with vertical sync off, the screen kept
// awake, debug mode off, logging switched off (QFLog).
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/save/SaveSettings.h"
#include "framework/config/QFDebugDataModel.h"
#include "framework/core/SingletonMono.h"

namespace Quofen {

class QFGameConfig : public SingletonMono<QFGameConfig> {
public:
    static constexpr const char* TYPE_NAME = "QFGameConfig";
    static constexpr const char* SETTINGS_RESOURCE = "Settings/GameConfig";
    static constexpr const char* LOG_TAG = "[QFGameConfig] ";

    std::string Q_Core_ForceUpdate_URL_Android;
    std::string Q_Core_ForceUpdate_URL_IOS;
    int FirstSongID = 0;
    int APKVersionConfig = 0;
    bool IsWaitRemoteConfigLoaded = true;
    float TimeWaitLoadRemoteConfig = 5.0f;
    bool IsDebugMode = false;
    QFDebugDataModel DebugConfig;
    std::vector<std::string> URLStorages;  // the main one first, then backups in order
    std::vector<int> ListLTVDay = {0, 3};
    // The single-precision checkpoints 0.1 .. 1 widened to double.
    std::vector<double> ListLTVCheckpoint = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    std::vector<int> D7_LevelStartCheckPoint = {5, 10, 15, 20, 25, 30};
    std::vector<int> D7_AdsCheckPoint = {5, 10, 15, 20, 25, 30, 40};
    // Base address of the social network's avatar pictures (empty: none).
    std::string AvatarPictureBaseURL;

    // Encryption with the store's configured password, files in the data
    // folder, entry "MyData".
    static const engine::SaveSettings& SaveSetting();

    bool IsSkipAds() const { return IsDebugMode && DebugConfig.IsSkipAds; }

    // Reads the settings resource into the fields; false (defaults kept)
    // when it is missing or is not a JSON object.
    bool LoadSettings();
    void FixFPSIssue();
    void SetupScreen();
    void SetupDebugMode();
    void LoadCachedDebug();
    static int FrameRateFor(float refreshRate);

protected:
    bool RegisterSingleton() override;
};

TESSIRO_RECORD(QFGameConfig, Q_Core_ForceUpdate_URL_Android, Q_Core_ForceUpdate_URL_IOS, FirstSongID, APKVersionConfig,
               IsWaitRemoteConfigLoaded, TimeWaitLoadRemoteConfig, IsDebugMode, DebugConfig, URLStorages, ListLTVDay,
               ListLTVCheckpoint, D7_LevelStartCheckPoint, D7_AdsCheckPoint, AvatarPictureBaseURL)

}  // namespace Quofen
