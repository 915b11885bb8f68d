#pragma once
// The two ads SDKs the ad components talk to, and the simulation behind
// them. The build's are made on first use (answers a few frames after a
// request, as a network would); tests and the app's set-up install their own.
#include <memory>

#include "services/adsim/AdSimulation.h"
#include "services/adsim/MediationSdk.h"
#include "services/adsim/NetworkSdk.h"

namespace Quofen::Ads {

class AdsSdks {
public:
    static services::adsim::MediationSdk& Mediation();
    static services::adsim::NetworkSdk& Network();
    static services::adsim::AdSimulation& Simulation();

    // Both SDKs over one simulation with these options.
    static void Install(services::adsim::AdSimulation::Options options);
    static void Install(std::shared_ptr<services::adsim::AdSimulation> simulation,
                        std::shared_ptr<services::adsim::MediationSdk> mediation,
                        std::shared_ptr<services::adsim::NetworkSdk> network);
    static void Reset();

    // The options of the build's own simulation.
    static services::adsim::AdSimulation::Options DefaultOptions();
};

}  // namespace Quofen::Ads
