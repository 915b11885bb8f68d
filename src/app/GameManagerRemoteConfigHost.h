#pragma once
// The live remote configuration owned by the game-data manager: one record,
// handed out to every caller, read again from the configuration in force
// whenever that changed, and an update installs and stores the record there
// (ads settings, storage addresses, languages).
#include <cstdint>

#include "framework/config/IRemoteConfigHost.h"

namespace Quofen {

class GameManagerRemoteConfigHost final : public IRemoteConfigHost {
public:
    // Always the same record. Edits made in it reach the game data through
    // UpdateNewRemoteconfig.
    RemoteConfigDataModel& RemoteConfigData() override;
    void UpdateNewRemoteconfig(const RemoteConfigDataModel& model, bool isSaveFile) override;

private:
    RemoteConfigDataModel m_model;
    uint64_t m_revision = 0;
    bool m_read = false;
};

}  // namespace Quofen
