#pragma once
// What the game asks of the analytics service.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace services::analytics {

// One event parameter: text, a whole number or a real number.
struct AnalyticsParameter {
    using Value = std::variant<std::string, std::int64_t, double>;

    std::string Name;
    Value Data;

    AnalyticsParameter(std::string name, std::string value) : Name(std::move(name)), Data(std::move(value)) {}
    AnalyticsParameter(std::string name, const char* value) : Name(std::move(name)), Data(std::string(value)) {}
    AnalyticsParameter(std::string name, double value) : Name(std::move(name)), Data(value) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    AnalyticsParameter(std::string name, I value) : Name(std::move(name)), Data(static_cast<std::int64_t>(value)) {}

    bool operator==(const AnalyticsParameter&) const = default;
};

// Runs on the main thread with the result of the dependency check.
using DependencyCallback = std::function<void(bool available)>;

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    // Checks (and where it can, repairs) what the service needs; the service
    // is ready once this has reported true.
    virtual void CheckAndFixDependencies(DependencyCallback onResult) = 0;
    virtual bool IsReady() const = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;

    // False when the event was not taken (not ready, collection off, no name).
    virtual bool LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual bool SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace services::analytics
