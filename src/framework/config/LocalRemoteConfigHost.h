#pragma once
// The remote configuration held in memory, starting from the built-in copy
// among the resources (or the record's defaults when that is missing).
#include <optional>

#include "framework/config/IRemoteConfigHost.h"

namespace Quofen {

class LocalRemoteConfigHost final : public IRemoteConfigHost {
public:
    RemoteConfigDataModel& RemoteConfigData() override;
    void UpdateNewRemoteconfig(const RemoteConfigDataModel& model, bool isSaveFile) override;

    int UpdateCount() const { return m_updates; }
    int SaveCount() const { return m_saves; }

private:
    std::optional<RemoteConfigDataModel> m_model;
    int m_updates = 0;
    int m_saves = 0;
};

}  // namespace Quofen
