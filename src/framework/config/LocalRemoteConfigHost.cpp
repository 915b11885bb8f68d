/*
 * Supplies the process-wide remote configuration host and its in-memory fallback, which reads the
 * built-in record on first use and keeps it until an update replaces it.
 */
#include "framework/config/LocalRemoteConfigHost.h"

#include "engine/resources/Resources.h"
#include "framework/core/QFLog.h"

namespace Quofen {

namespace {
std::shared_ptr<IRemoteConfigHost>& Slot() {
    static std::shared_ptr<IRemoteConfigHost> slot;
    return slot;
}
}  // namespace

IRemoteConfigHost& IRemoteConfigHost::Get() {
    auto& slot = Slot();
    // Created on demand, so Get works before any Set, and again after Set with a null pointer.
    if (!slot) slot = std::make_shared<LocalRemoteConfigHost>();
    return *slot;
}

void IRemoteConfigHost::Set(std::shared_ptr<IRemoteConfigHost> host) { Slot() = std::move(host); }

RemoteConfigDataModel& LocalRemoteConfigHost::RemoteConfigData() {
    if (!m_model) {
        if (auto text = engine::Resources::LoadText(RemoteConfigDataModel::RESOURCE_PATH))
            m_model = RemoteConfigDataModel::FromText(*text);
        // Reached both when the resource is missing and when its text does not parse.
        if (!m_model) {
            QFLog::LogWarning("The built-in remote configuration could not be read; defaults apply");
            m_model = RemoteConfigDataModel{};
        }
    }
    return *m_model;
}

void LocalRemoteConfigHost::UpdateNewRemoteconfig(const RemoteConfigDataModel& model, bool isSaveFile) {
    m_model = model;
    ++m_updates;
    // Only counts the request; this host writes no file.
    if (isSaveFile) ++m_saves;
}

}  // namespace Quofen
