#pragma once
// The answer to a permission request: granted or denied, with whether the
// permission may be asked for again. Either action may be unset.
#include <functional>
#include <string>

namespace Quofen {

class AndroidPermissionCallback {
public:
    using Action = std::function<void(const std::string& permissionName, bool canRequest)>;

    AndroidPermissionCallback(Action onGranted, Action onDenied)
        : OnPermissionGrantedAction(std::move(onGranted)), OnPermissionDeniedAction(std::move(onDenied)) {}

    void OnPermissionGranted(const std::string& permissionName, bool canRequest) {
        if (OnPermissionGrantedAction) OnPermissionGrantedAction(permissionName, canRequest);
    }
    void OnPermissionDenied(const std::string& permissionName, bool canRequest) {
        if (OnPermissionDeniedAction) OnPermissionDeniedAction(permissionName, canRequest);
    }

    Action OnPermissionGrantedAction;
    Action OnPermissionDeniedAction;
};

}  // namespace Quofen
