#include "app/GameManagerRemoteConfigHost.h"

#include "gamedata/game/GameManager.h"

namespace Quofen {

RemoteConfigDataModel& GameManagerRemoteConfigHost::RemoteConfigData() {
    m_model = RemoteConfigDataModel{};
    engine::json::FromJson(GameManager::Instance()->RemoteConfigData().Values(), m_model);
    return m_model;
}

void GameManagerRemoteConfigHost::UpdateNewRemoteconfig(const RemoteConfigDataModel& model, bool isSaveFile) {
    GameManager::Instance()->UpdateNewRemoteconfig(RemoteConfigView(engine::json::ToJson(model)), isSaveFile);
}

}  // namespace Quofen
