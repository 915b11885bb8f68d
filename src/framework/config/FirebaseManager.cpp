/*
 * Starts analytics once, then fetches remote values and writes them into the live configuration.
 * Control runs from Initialize through the dependency check to OnDependencies, which starts the
 * fetch and announces readiness; the fetch's callback ends in HandleRemoteConfigData. The service
 * handles and IsInitSuccess are shared by the process, so SetServices has to come before
 * Initialize. Flags are raised before their events are posted, so listeners can read them.
 */
#include "framework/config/FirebaseManager.h"

#include "framework/config/IRemoteConfigHost.h"
#include "framework/core/EventDispatcher.h"
#include "framework/core/QFLog.h"
#include "framework/platform/PlatformBridge.h"

namespace Quofen {

using services::analytics::FetchOutcome;

// A null analytics handle is accepted: Initialize then ends as if the dependencies had failed. A
// null remote handle merely skips the fetch.
void FirebaseManager::SetServices(std::shared_ptr<services::analytics::IAnalyticsService> analytics,
                                  std::shared_ptr<services::analytics::IRemoteConfigService> remoteConfig) {
    m_analytics = std::move(analytics);
    m_firebaseRemote = std::move(remoteConfig);
}

services::analytics::IAnalyticsService* FirebaseManager::Analytics() { return m_analytics.get(); }

// Clears static state only. m_isInit belongs to the instance, so a manager that has already run
// Initialize will not run it again after this.
void FirebaseManager::ResetStatics() {
    IsInitSuccess = false;
    m_analytics.reset();
    m_firebaseRemote.reset();
}

void FirebaseManager::Start() { Initialize(); }

bool FirebaseManager::IsNetworkAvaiable() { return PlatformBridge::IsNetworkReachable(); }

void FirebaseManager::Initialize() {
    if (m_isInit) return;
    // Set before any of the exits below, so a start without network also counts and a later call
    // does not retry.
    m_isInit = true;

    if (!IsNetworkAvaiable()) {
        QFLog::LogTag(LOG_TAG, "No network: the loaded configuration stays, analytics stays off");
        // The flag goes first so that a listener of the event reads the truth.
        IsLoadRemoteCompleted = true;
        EventDispatcher::Instance()->PostEvent(QFEventID::FirebaseLoadRemoteCompleted);
        return;
    }
    if (!m_analytics) {
        OnDependencies(false);
        return;
    }
    engine::Ref<FirebaseManager> self(this);
    // The answer arrives through a callback, so the handle is tested before the manager is
    // touched.
    m_analytics->CheckAndFixDependencies([self](bool available) {
        if (self) self->OnDependencies(available);
    });
}

void FirebaseManager::OnDependencies(bool available) {
    if (!available) {
        QFLog::LogErrorTag(LOG_TAG, "The analytics service's dependencies are not available");
        IsLoadRemoteCompleted = true;
        EventDispatcher::Instance()->PostEvent(QFEventID::FirebaseLoadRemoteCompleted);
        return;
    }
    m_analytics->SetCollectionEnabled(true);
    // The fetch starts before FirebaseInitSuccess is posted. If its callback runs at once,
    // FirebaseLoadRemoteCompleted comes first, so listeners should not count on an order between
    // the two.
    InitializeRemoteConfig();
    AwaitSetUserProperty({});
    IsInitSuccess = true;
    QFLog::LogTag(LOG_TAG, "Analytics ready");
    EventDispatcher::Instance()->PostEvent(QFEventID::FirebaseInitSuccess);
}

void FirebaseManager::InitializeRemoteConfig() {
    if (!m_firebaseRemote) return;
    engine::Ref<FirebaseManager> self(this);
    m_firebaseRemote->FetchAndActivate([self](FetchOutcome outcome) {
        if (!self) return;
        if (outcome != FetchOutcome::Completed) {
            QFLog::LogWarning(std::string(LOG_TAG) + "Remote fetch ended: " + services::analytics::ToString(outcome));
            return;
        }
        self->HandleRemoteConfigData();
    });
}

void FirebaseManager::HandleRemoteConfigData() {
    auto& host = IRemoteConfigHost::Get();
    // A reference to the host's own record, so the values applied below change the live
    // configuration before UpdateNewRemoteconfig is called.
    RemoteConfigDataModel& model = host.RemoteConfigData();
    // A local copy of the shared handle keeps the service alive until both passes over the keys
    // are done, even if ResetStatics runs meanwhile.
    const auto remote = m_firebaseRemote;
    const auto failed = model.ApplyRemoteValues([&remote](const std::string& key) {
        return remote ? remote->GetString(key) : std::string();
    });
    // Keys the service does not hold are expected to fail for numbers; only
    // values that were there and could not be read are worth a line.
    for (const auto& key : failed)
        if (remote && !remote->GetString(key).empty())
            QFLog::LogTag(LOG_TAG, "Remote value of {0} not readable; kept", key);
    IsLoadRemoteCompleted = true;
    host.UpdateNewRemoteconfig(model, true);
    EventDispatcher::Instance()->PostEvent(QFEventID::FirebaseLoadRemoteCompleted);
}

void FirebaseManager::AwaitSetUserProperty(std::vector<std::string> parametersString) {
    if (IsInitSuccess) {
        SetUserProperty(parametersString);
        return;
    }
    StartRoutine(AwaitSetUserPropertyRoutine(std::move(parametersString)));
}

engine::Routine FirebaseManager::AwaitSetUserPropertyRoutine(std::vector<std::string> parametersString) {
    // Waits before each check, so a service ready after 3.5 seconds is noticed at about the fourth
    // check.
    for (int check = 0; check < USER_PROPERTY_MAX_CHECKS; ++check) {
        co_await engine::WaitForSeconds(1.0);
        if (IsInitSuccess) {
            SetUserProperty(parametersString);
            co_return;
        }
    }
    QFLog::LogTag(LOG_TAG, "Analytics never became ready; user properties dropped");
}

void FirebaseManager::SetUserProperty(const std::vector<std::string>& parametersString) {
    if (!m_analytics) return;
    // Adding to i avoids subtracting from an unsigned size, which would wrap on an empty list.
    // With three elements, i = 0 sends the first pair and i = 2 stops the loop.
    for (size_t i = 0; i + 1 < parametersString.size(); i += 2)
        m_analytics->SetUserProperty(parametersString[i], parametersString[i + 1]);
}

void FirebaseManager::SetCurrentScreen(const std::string&) {}

}  // namespace Quofen
