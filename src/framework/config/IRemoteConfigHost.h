#pragma once
// Who owns the live remote configuration: it hands the record out for the
// fetched values to be written into, then installs and stores the result.
// The game-data manager takes this role once it is wired in; until then a
// plain in-memory holder serves (LocalRemoteConfigHost).
#include <memory>

#include "framework/config/RemoteConfigDataModel.h"

namespace Quofen {

class IRemoteConfigHost {
public:
    virtual ~IRemoteConfigHost() = default;

    // The live record; loads the stored or built-in copy first when none is.
    virtual RemoteConfigDataModel& RemoteConfigData() = 0;
    // Installs the record and, with isSaveFile, stores it.
    virtual void UpdateNewRemoteconfig(const RemoteConfigDataModel& model, bool isSaveFile) = 0;

    static IRemoteConfigHost& Get();
    static void Set(std::shared_ptr<IRemoteConfigHost> host);
};

}  // namespace Quofen
