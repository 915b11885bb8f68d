#pragma once

#include "engine/core/Behaviour.h"

#include <string>

namespace Quofen::Brevani {

// The praise word of a press quality: plays its pop (a scale punch with a
// fade) from the start each time it is asked to.
class UIQualityPop : public engine::Behaviour {
public:
    static constexpr float POP_SECONDS = 0.6f;

    // Plays the named state from its start.
    void Play(const std::string& stateName);
    const std::string& LastState() const { return m_lastState; }
    int PlayCount() const { return m_playCount; }

private:
    std::string m_lastState;
    int m_playCount = 0;
};

} // namespace Quofen::Brevani
