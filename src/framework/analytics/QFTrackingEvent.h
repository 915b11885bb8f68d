#pragma once
// Names of the analytics user properties.

namespace Quofen::Analytics {

class QFTrackingEvent {
public:
    static constexpr const char* RETENTION_TYPE = "retent_type";
    static constexpr const char* DAYS_PLAYED = "days_played";
    static constexpr const char* LEVEL = "level";
};

}  // namespace Quofen::Analytics
