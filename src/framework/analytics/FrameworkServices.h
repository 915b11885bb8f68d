#pragma once
// Start-up of the framework's outside services for one run of the app: the
// analytics, remote-configuration and attribution clients (writing to the
// data folder), and the managers that stand on them.
//
// --offline       the device reports no network
// --deeplink URL  the link the game was opened with
// --remote-config FILE  the remote service answers with the file's values
//                 over those of its usual source
//
// Settings (resource "Settings/Analytics"): "RemoteConfigSource" (an http(s)
// endpoint or a file; empty: the built-in "RemoteConfigData" copy) and
// "DependenciesAvailable" (false makes the analytics service refuse to
// start; absent: the service checks for itself).
#include "engine/platform/CommandLine.h"

namespace Quofen {

// Call once the engine's App exists, in the first scene's build (or before
// loading it). Creates FirebaseManager, TrackingManager, QF_MMPManager and
// QFDeeplinkManager and arms the update check.
void StartFrameworkServices(const engine::CommandLine& commandLine);

}  // namespace Quofen
