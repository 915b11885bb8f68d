#pragma once

namespace Quofen::Brevani::EventSeason {

// Registers the season popup's template.
class EventSeasonViews {
public:
    static void RegisterTemplates();
};

} // namespace Quofen::Brevani::EventSeason
