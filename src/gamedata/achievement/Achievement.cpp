/*
 * Turns the completion of shared operators into one unlocked flag and a call to the listeners.
 * Initialize fetches an operator for each condition from the manager and hooks
 * TryUnlockAchievement to it, so a later counter change can unlock the achievement. The flags live
 * in the data record, which must outlive this object.
 */
#include "gamedata/achievement/Achievement.h"

#include "gamedata/achievement/AchievementManager.h"

#include <algorithm>

namespace Quofen {

std::unique_ptr<Achievement> Achievement::CreateAchievement(AchievementDataModel* data, AchievementManager* manager)
{
    if (!data || !manager)
        return nullptr;
    std::unique_ptr<Achievement> achievement(new Achievement(*data, *manager));
    if (!data->IsUnlocked)
        achievement->Initialize();
    return achievement;
}

void Achievement::Initialize()
{
    // Taken from the list before any operator is looked up: with two conditions and the second
    // one's counter unknown, the count never reaches 2 and the achievement stays locked.
    m_totalOperator = static_cast<int32_t>(m_data->ListConditions.size());
    for (auto& condition : m_data->ListConditions) {
        Operator* op = m_manager->AddOperator(condition);
        if (!op)
            return;
        op->SetOperatorCompleteCallBack([this](Operator&) { TryUnlockAchievement(); });
        op->SetOperatorUndoneCallback([](Operator&) {});
        m_operatorsDic.emplace_back(&condition, op);
    }
    // Conditions met before this achievement listened (a target of 0, a
    // shared condition already done) would otherwise wait for a change.
    if (m_totalOperator > 0)
        TryUnlockAchievement();
}

void Achievement::TryUnlockAchievement()
{
    m_operatorCompleted = static_cast<int32_t>(
        std::count_if(m_operatorsDic.begin(), m_operatorsDic.end(), [](const auto& e) { return e.second->IsCompleted(); }));
    if (m_operatorCompleted == m_totalOperator) {
        m_data->IsUnlocked = true;
        auto listeners = m_OnAchievementCompleted;
        for (auto& listener : listeners)
            listener(*this);
    }
}

float Achievement::GetCurrentProgress() const
{
    if (m_operatorsDic.empty())
        return 0.0f;
    const float share = 1.0f / static_cast<float>(m_operatorsDic.size());
    float progress = 0.0f;
    for (const auto& [condition, op] : m_operatorsDic) {
        // With two conditions, one done and one at 3 of 10, the result is 0.5 + 0.5 * 0.3 = 0.65.
        if (op->IsCompleted() || op->TargetValue() <= 0)
            progress += share;
        else
            progress += share * static_cast<float>(op->CurrentValue()) / static_cast<float>(op->TargetValue());
    }
    return progress;
}

std::string Achievement::GetProgressString() const
{
    int64_t current = 0, target = 0;
    for (const auto& [condition, op] : m_operatorsDic) {
        current += op->CurrentValue();
        target += op->TargetValue();
    }
    // Capped at the target, so 12 of 10 reads 10/10.
    return std::to_string(std::min(current, target)) + "/" + std::to_string(target);
}

void Achievement::Reset()
{
    // Cleared first, because an operator whose target the initial value meets completes again in
    // its Reset and unlocks the achievement anew.
    m_data->IsUnlocked = false;
    m_data->IsClaimed = false;
    for (auto& [condition, op] : m_operatorsDic)
        op->Reset();
}

} // namespace Quofen
