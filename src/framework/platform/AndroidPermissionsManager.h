#pragma once
// Runtime permissions and the app's system settings page. Nothing calls it
// in this build; the desktop stand-in grants what is asked for and records
// the settings page it would open.
#include <string>
#include <vector>

#include "framework/platform/AndroidPermission.h"
#include "framework/platform/AndroidPermissionCallback.h"

namespace Quofen {

class AndroidPermissionsManager {
public:
    static constexpr const char* PERMISSION_PREFIX = "android.permission.";
    static constexpr const char* SETTINGS_ACTION = "android.settings.APPLICATION_DETAILS_SETTINGS";
    static constexpr const char* DEFAULT_CATEGORY = "android.intent.category.DEFAULT";
    static constexpr int FLAG_ACTIVITY_NEW_TASK = 0x10000000;

    struct Intent {
        std::string Action;
        std::string Category;
        std::string Data;
        int Flags = 0;
    };

    static std::string GetPermissionStr(AndroidPermission permission);
    static bool IsPermissionGranted(const std::string& permissionName);
    static void RequestPermission(const std::string& permissionName, AndroidPermissionCallback& callback);
    static void RequestPermission(const std::vector<std::string>& permissionNames, AndroidPermissionCallback& callback);
    static Intent OpenAppSettingPermission();

    static const std::vector<Intent>& StartedActivities();
    static void Reset();
};

}  // namespace Quofen
