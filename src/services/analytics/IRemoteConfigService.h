#pragma once
// What the game asks of the remote-configuration service.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/analytics/RemoteConfigValue.h"

namespace services::analytics {

enum class FetchOutcome { Completed, Failed, Cancelled };

const char* ToString(FetchOutcome outcome);

// Runs on the main thread, never inside the call that started the fetch.
using FetchCallback = std::function<void(FetchOutcome)>;

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    // Fetches the current values and, when that works, makes them the active
    // ones. A call while a fetch is running joins it.
    virtual void FetchAndActivate(FetchCallback onDone) = 0;
    // The running fetch ends as Cancelled; the active values stay.
    virtual void CancelFetch() = 0;

    // A key the service does not hold reads as "".
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
    virtual std::vector<std::string> GetKeys() const = 0;

    std::string GetString(const std::string& key) const { return GetValue(key).AsString(); }
    std::optional<bool> GetBool(const std::string& key) const { return GetValue(key).AsBool(); }
    std::optional<std::int64_t> GetLong(const std::string& key) const { return GetValue(key).AsLong(); }
    std::optional<double> GetDouble(const std::string& key) const { return GetValue(key).AsDouble(); }
};

}  // namespace services::analytics
