/*
 * Holds the process's one set of ads SDKs, a mediation and a network SDK over a shared simulation.
 * The getters go through Current(), which installs the default set when the slot is empty. Install
 * replaces the whole set and Reset empties it, after which the next getter builds the defaults
 * again, so callers should not keep a getter's reference across either call.
 */
#include "ads/sdk/AdsSdks.h"

namespace Quofen::Ads {

using services::adsim::AdSimulation;
using services::adsim::MediationSdk;
using services::adsim::NetworkSdk;

namespace {
struct Installed {
    std::shared_ptr<AdSimulation> Simulation;
    std::shared_ptr<MediationSdk> Mediation;
    std::shared_ptr<NetworkSdk> Network;
};
Installed& Slot() {
    static Installed installed;
    return installed;
}
Installed& Current() {
    Installed& slot = Slot();
    // Only the simulation is tested, so the three pointers must be installed together.
    if (!slot.Simulation) AdsSdks::Install(AdsSdks::DefaultOptions());
    return slot;
}
}  // namespace

AdSimulation::Options AdsSdks::DefaultOptions() {
    AdSimulation::Options options;
    options.DeliveryMode = services::adsim::Delivery::Frames;
    return options;
}

MediationSdk& AdsSdks::Mediation() { return *Current().Mediation; }
NetworkSdk& AdsSdks::Network() { return *Current().Network; }
AdSimulation& AdsSdks::Simulation() { return *Current().Simulation; }

void AdsSdks::Install(AdSimulation::Options options) {
    auto simulation = std::make_shared<AdSimulation>(options);
    Install(simulation, MediationSdk::Create(simulation), NetworkSdk::Create(simulation));
}

void AdsSdks::Install(std::shared_ptr<AdSimulation> simulation, std::shared_ptr<MediationSdk> mediation,
                      std::shared_ptr<NetworkSdk> network) {
    Installed& slot = Slot();
    slot = Installed{};  // the old SDKs go before their simulation
    slot.Simulation = std::move(simulation);
    slot.Mediation = std::move(mediation);
    slot.Network = std::move(network);
}

void AdsSdks::Reset() { Slot() = Installed{}; }

}  // namespace Quofen::Ads
