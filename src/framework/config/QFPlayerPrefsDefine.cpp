/*
 * Answers the two Christmas event questions from the preference store, with the remote switch
 * injected as a function so that this code need not depend on the remote configuration.
 */
#include "framework/config/QFPlayerPrefsDefine.h"

#include <utility>

#include "engine/prefs/Prefs.h"

namespace Quofen {
namespace {
QFPlayerPrefsDefine::RemoteSwitch& RemoteXMas() {
    static QFPlayerPrefsDefine::RemoteSwitch remoteSwitch;
    return remoteSwitch;
}
}  // namespace

void QFPlayerPrefsDefine::SetRemoteXMasSwitch(RemoteSwitch remoteSwitch) { RemoteXMas() = std::move(remoteSwitch); }

bool QFPlayerPrefsDefine::IsEnableXMasTheme() {
    // Calling an empty std::function throws, so the switch is tested before it is called.
    const bool remote = RemoteXMas() && RemoteXMas()();
    return remote && engine::Prefs::GetInt(EVENT_XMAS_THEME_ENABLE, 0) != 0;
}

bool QFPlayerPrefsDefine::IsEventXMasTutCompleted() {
    return engine::Prefs::GetInt(EVENT_XMAS_TUT_COMPLETED, 0) != 0;
}

}  // namespace Quofen
