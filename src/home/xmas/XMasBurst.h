#pragma once
// A burst of sparkles drawn in code: its child images fly out from the
// centre and fade. Stands where a particle effect plays.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
}

namespace Quofen::Tessiro {

class XMasBurst : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ui::Image>> sparkles;
    float radius = 260;
    float duration = 0.6f;
    // Keeps sparkling until stopped, else plays once.
    bool loop = false;

    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }

private:
    void Burst();
    bool m_playing = false;
};

} // namespace Quofen::Tessiro
