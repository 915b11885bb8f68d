/*
 * Models permissions in process memory. Requesting a permission grants it at once and reports that
 * through the callback before the call returns, while opening the settings page just records the
 * intent. Both kinds of record live in one shared state until Reset.
 */
#include "framework/platform/AndroidPermissionsManager.h"

#include <array>
#include <set>

#include "framework/platform/AndroidJavaUti.h"

namespace Quofen {

std::string_view AndroidPermissionName(AndroidPermission permission) {
    // The enum value is the index, so the order must match the enum: CAMERA is 5 and picks the
    // sixth name. A new member needs its name at the same position.
    static constexpr std::array<std::string_view, 24> NAMES = {
        "ACCESS_COARSE_LOCATION", "ACCESS_FINE_LOCATION", "ADD_VOICEMAIL",   "BODY_SENSORS",
        "CALL_PHONE",             "CAMERA",               "GET_ACCOUNTS",    "PROCESS_OUTGOING_CALLS",
        "READ_CALENDAR",          "READ_CALL_LOG",        "READ_CONTACTS",   "READ_EXTERNAL_STORAGE",
        "READ_PHONE_STATE",       "READ_SMS",             "RECEIVE_MMS",     "RECEIVE_SMS",
        "RECEIVE_WAP_PUSH",       "RECORD_AUDIO",         "SEND_SMS",        "USE_SIP",
        "WRITE_CALENDAR",         "WRITE_CALL_LOG",       "WRITE_CONTACTS",  "WRITE_EXTERNAL_STORAGE",
    };
    const auto index = static_cast<int32_t>(permission);
    if (index < 0 || index >= static_cast<int32_t>(NAMES.size())) return {};
    return NAMES[static_cast<size_t>(index)];
}

namespace {
struct State {
    std::set<std::string> granted;
    std::vector<AndroidPermissionsManager::Intent> started;
};
// Built on first use, so it is ready even for calls made during static initialisation.
State& S() {
    static State state;
    return state;
}
}  // namespace

std::string AndroidPermissionsManager::GetPermissionStr(AndroidPermission permission) {
    // A value outside the enum has an empty name and yields the bare prefix.
    return PERMISSION_PREFIX + std::string(AndroidPermissionName(permission));
}

bool AndroidPermissionsManager::IsPermissionGranted(const std::string& permissionName) {
    // Names are matched exactly, so query with the same string that was requested.
    return S().granted.count(permissionName) != 0;
}

void AndroidPermissionsManager::RequestPermission(const std::string& permissionName,
                                                  AndroidPermissionCallback& callback) {
    RequestPermission(std::vector<std::string>{permissionName}, callback);
}

void AndroidPermissionsManager::RequestPermission(const std::vector<std::string>& permissionNames,
                                                  AndroidPermissionCallback& callback) {
    for (const auto& name : permissionNames) {
        // Stored before the callback runs, so IsPermissionGranted already says true inside it. A
        // name listed twice is stored once but reported twice.
        S().granted.insert(name);
        callback.OnPermissionGranted(name, true);
    }
}

AndroidPermissionsManager::Intent AndroidPermissionsManager::OpenAppSettingPermission() {
    Intent intent{SETTINGS_ACTION, DEFAULT_CATEGORY, std::string("package") + ":" + AndroidJavaUti::CurrentPkgName(),
                  FLAG_ACTIVITY_NEW_TASK};
    // The list keeps its own copy; changing the returned intent does not alter the record.
    S().started.push_back(intent);
    return intent;
}

// Refers to the live list: later openings add to it and Reset empties it, so copy it to keep a
// snapshot.
const std::vector<AndroidPermissionsManager::Intent>& AndroidPermissionsManager::StartedActivities() {
    return S().started;
}

void AndroidPermissionsManager::Reset() { S() = State{}; }

}  // namespace Quofen
