/*
 * Sends song-screen events to TrackingManager when an instance exists, and otherwise to the
 * ITrackingService port, choosing anew on each call.
 */
#include "gameplay/songlist/SongListEvents.h"

#include "framework/analytics/TrackingManager.h"
#include "framework/ports/ITrackingService.h"
#include "framework/ports/Port.h"

namespace Quofen::Tessiro::UI {

void SongListEvents::Log(const std::string& name) {
    if (TrackingManager* tracking = TrackingManager::TryGetInstance())
        tracking->LogEvent(name);
    else
        Port<ITrackingService>::Get().LogEvent(name);
}

// The port call receives the event name and value only, so the parameter name reaches just the
// manager's branch.
void SongListEvents::Log(const std::string& name, const std::string& parameter, const std::string& value) {
    if (TrackingManager* tracking = TrackingManager::TryGetInstance())
        tracking->LogEvent(name, parameter, value);
    else
        Port<ITrackingService>::Get().LogEvent(name, value);
}

} // namespace Quofen::Tessiro::UI
