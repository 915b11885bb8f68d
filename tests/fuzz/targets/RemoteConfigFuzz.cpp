// The remote configuration as the service returns it or the last fetched
// copy holds it.
#include "../FuzzTarget.h"

#include "gamedata/config/RemoteConfigView.h"

TESSIRO_FUZZ_TARGET(RemoteConfig) {
    const auto view = Quofen::RemoteConfigView::Parse(fuzz::Text(data, size));
    if (!view) return 0;
    (void)view->GetInt("DefaultThemeInGame", 0);
    (void)view->GetFloat("TimeWaitLoadRemoteConfig", 5.0f);
    (void)view->GetBool("LeaderboardEnable", false);
    (void)view->GetString("QUpdateNewGame");
    return 0;
}
