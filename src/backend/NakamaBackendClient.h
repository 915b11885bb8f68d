#pragma once
// The backend client as the profile sees it (Port<IBackendClient>): the
// readiness of NakamaManager. It never creates the manager, so asking does
// not sign anyone in; the leaderboard and account-field calls keep the
// port's do-nothing answers until those operations are served.
#include "framework/ports/IBackendClient.h"

namespace Quofen::NakamaClient {

class NakamaBackendClient : public IBackendClient {
public:
    bool IsInitialized() const override;
    bool IsReady() const override;
    bool HasAccount() const override;
};

}  // namespace Quofen::NakamaClient
