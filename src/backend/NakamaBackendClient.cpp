#include "backend/NakamaBackendClient.h"

#include "backend/NakamaManager.h"

namespace Quofen::NakamaClient {

bool NakamaBackendClient::IsInitialized() const {
    const auto* manager = NakamaManager::TryGetInstance();
    return manager && manager->IsInitialized();
}

bool NakamaBackendClient::IsReady() const {
    const auto* manager = NakamaManager::TryGetInstance();
    return manager && manager->IsReady();
}

bool NakamaBackendClient::HasAccount() const { return IsReady(); }

}  // namespace Quofen::NakamaClient
