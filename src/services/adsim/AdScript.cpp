/*
 * Holds scripted answers per ad unit behind one mutex, so a test can set them on one thread while
 * the simulation asks on another. Setters create a unit's entry on first use. NextLoad and
 * TakeShowFailure consume what they return, while the other getters leave the script unchanged.
 */
#include "services/adsim/AdScript.h"

namespace services::adsim {

void AdScript::QueueLoads(const std::string& unit, const std::vector<LoadOutcome>& outcomes) {
    std::lock_guard lock(m_mutex);
    // The reference into the map is used only while the lock is held.
    auto& loads = m_units[unit].Loads;
    loads.insert(loads.end(), outcomes.begin(), outcomes.end());
}

void AdScript::SetDefaultLoad(LoadOutcome outcome) {
    std::lock_guard lock(m_mutex);
    m_default = outcome;
}

void AdScript::SetDefaultLoad(const std::string& unit, LoadOutcome outcome) {
    std::lock_guard lock(m_mutex);
    Unit& u = m_units[unit];
    u.HasDefault = true;
    u.Default = outcome;
}

LoadOutcome AdScript::NextLoad(const std::string& unit) {
    std::lock_guard lock(m_mutex);
    Unit& u = m_units[unit];
    // The queue wins, then the unit's own default, then the shared one. With one NoFill queued and
    // no unit default, the first call gives NoFill and the next gives m_default.
    if (u.Loads.empty()) return u.HasDefault ? u.Default : m_default;
    LoadOutcome next = u.Loads.front();
    u.Loads.pop_front();
    return next;
}

void AdScript::FailNextShow(const std::string& unit) {
    std::lock_guard lock(m_mutex);
    m_units[unit].FailShow = true;
}

// Reading clears the flag, so one FailNextShow fails one show; calling it twice before a show
// still fails only one.
bool AdScript::TakeShowFailure(const std::string& unit) {
    std::lock_guard lock(m_mutex);
    Unit& u = m_units[unit];
    bool fail = u.FailShow;
    u.FailShow = false;
    return fail;
}

void AdScript::SetRewardTiming(const std::string& unit, RewardTiming timing) {
    std::lock_guard lock(m_mutex);
    m_units[unit].Timing = timing;
}

RewardTiming AdScript::RewardTimingOf(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    // find instead of operator[], which would add an entry and cannot be used in a const method.
    auto it = m_units.find(unit);
    return it == m_units.end() ? RewardTiming::BeforeHidden : it->second.Timing;
}

void AdScript::SetRevenue(const std::string& unit, double revenue) {
    std::lock_guard lock(m_mutex);
    Unit& u = m_units[unit];
    u.HasRevenue = true;
    u.Revenue = revenue;
}

double AdScript::RevenueOf(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    auto it = m_units.find(unit);
    // HasRevenue tells a revenue set to 0 from one never set, which earns 0.001.
    return it != m_units.end() && it->second.HasRevenue ? it->second.Revenue : 0.001;
}

void AdScript::SetManual(const std::string& unit, bool manual) {
    std::lock_guard lock(m_mutex);
    m_units[unit].Manual = manual;
}

bool AdScript::IsManual(const std::string& unit) const {
    std::lock_guard lock(m_mutex);
    auto it = m_units.find(unit);
    return it != m_units.end() && it->second.Manual;
}

void AdScript::Count(const std::string& unit, const std::string& call) {
    std::lock_guard lock(m_mutex);
    // A call name seen for the first time starts at 0, so this makes it 1.
    ++m_units[unit].Counts[call];
}

int AdScript::Calls(const std::string& unit, const std::string& call) const {
    std::lock_guard lock(m_mutex);
    auto it = m_units.find(unit);
    if (it == m_units.end()) return 0;
    auto c = it->second.Counts.find(call);
    return c == it->second.Counts.end() ? 0 : c->second;
}

int AdScript::Calls(const std::string& call) const {
    std::lock_guard lock(m_mutex);
    int total = 0;
    for (const auto& [name, unit] : m_units) {
        // Units that never made the call add nothing: counts of 2 and 3 in two units and none in a
        // third give 5.
        auto c = unit.Counts.find(call);
        if (c != unit.Counts.end()) total += c->second;
    }
    return total;
}

}  // namespace services::adsim
