#pragma once
// The live remote configuration owned by the game-data manager: the record
// handed out is read from its configuration in force, and an update installs
// and stores the record there (ads settings, storage addresses, languages).
#include "framework/config/IRemoteConfigHost.h"

namespace Quofen {

class GameManagerRemoteConfigHost final : public IRemoteConfigHost {
public:
    // Re-read from the game data on every call; edits reach the game data
    // through UpdateNewRemoteconfig.
    RemoteConfigDataModel& RemoteConfigData() override;
    void UpdateNewRemoteconfig(const RemoteConfigDataModel& model, bool isSaveFile) override;

private:
    RemoteConfigDataModel m_model;
};

}  // namespace Quofen
