#include "app/GameManagerRemoteConfigHost.h"

#include "gamedata/game/GameManager.h"

namespace Quofen {

RemoteConfigDataModel& GameManagerRemoteConfigHost::RemoteConfigData() {
    auto* game = GameManager::Instance();
    const auto& view = game->RemoteConfigData();  // loads the stored copy first when none is in memory
    if (!m_read || m_revision != game->RemoteConfigRevision()) {
        // Assigned in place: whoever holds the record (the debug tool) keeps
        // holding the live one.
        RemoteConfigDataModel fresh;
        engine::json::FromJson(view.Values(), fresh);
        m_model = fresh;
        m_revision = game->RemoteConfigRevision();
        m_read = true;
    }
    return m_model;
}

void GameManagerRemoteConfigHost::UpdateNewRemoteconfig(const RemoteConfigDataModel& model, bool isSaveFile) {
    auto* game = GameManager::Instance();
    game->UpdateNewRemoteconfig(RemoteConfigView(engine::json::ToJson(model)), isSaveFile);
    if (&model != &m_model) m_model = model;
    m_revision = game->RemoteConfigRevision();
    m_read = true;
}

}  // namespace Quofen
