#pragma once
// What the simulated ads network answers, unit by unit: the outcome of each
// coming load (fill, no fill, failure; fill once the list runs out unless
// the default says otherwise), whether the next show fails, when the reward
// of a rewarded ad arrives, what an impression earns, and a count of every
// call made. Any thread may read and change it.
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "services/adsim/AdSimTypes.h"

namespace services::adsim {

// When a rewarded ad's reward reaches the caller, against its "hidden".
enum class RewardTiming { BeforeHidden, AfterHidden, Never };

class AdScript {
public:
    // Outcomes of the next loads of `unit`, in order, after those queued before.
    void QueueLoads(const std::string& unit, const std::vector<LoadOutcome>& outcomes);
    // The outcome once a unit's queue is empty (Fill at start).
    void SetDefaultLoad(LoadOutcome outcome);
    void SetDefaultLoad(const std::string& unit, LoadOutcome outcome);
    // Takes the outcome of one load.
    LoadOutcome NextLoad(const std::string& unit);

    // The unit's next show fails to display (once).
    void FailNextShow(const std::string& unit);
    bool TakeShowFailure(const std::string& unit);

    void SetRewardTiming(const std::string& unit, RewardTiming timing);
    RewardTiming RewardTimingOf(const std::string& unit) const;

    // Revenue of each impression in currency units (0.001 at start).
    void SetRevenue(const std::string& unit, double revenue);
    double RevenueOf(const std::string& unit) const;

    // Manual units hold every callback until the test completes it.
    void SetManual(const std::string& unit, bool manual);
    bool IsManual(const std::string& unit) const;

    void Count(const std::string& unit, const std::string& call);
    int Calls(const std::string& unit, const std::string& call) const;
    // The same call summed over every unit.
    int Calls(const std::string& call) const;

private:
    struct Unit {
        std::deque<LoadOutcome> Loads;
        bool HasDefault = false;
        LoadOutcome Default = LoadOutcome::Fill;
        bool FailShow = false;
        RewardTiming Timing = RewardTiming::BeforeHidden;
        bool HasRevenue = false;
        double Revenue = 0;
        bool Manual = false;
        std::map<std::string, int> Counts;
    };
    mutable std::mutex m_mutex;
    std::map<std::string, Unit> m_units;
    LoadOutcome m_default = LoadOutcome::Fill;
};

}  // namespace services::adsim
