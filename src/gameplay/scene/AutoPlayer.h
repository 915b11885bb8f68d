#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <vector>

namespace Quofen::Brevani {

class BrevaniGamePlay;
class NoteSimple;

// A built-in player for demos and tests: presses the start tile, then each
// tile as it reaches the best line, holding long tiles to their end. It
// touches the screen through the engine's input like a person would.
class AutoPlayer : public engine::Behaviour {
public:
    engine::Ref<BrevaniGamePlay> m_gameController;
    // Once the score has reached this (above 0), no new tile is pressed, so
    // the game ends on the next tile that passes: a deliberate miss.
    static inline int StopAtScore = 0;

    int Presses() const { return m_presses; }
    void Update() override;

private:
    struct Finger {
        int id = 0;
        engine::Vector2 screen;
        engine::Ref<NoteSimple> tile;
        bool holding = false;
        bool lifting = false;
    };
    int FreeFingerId() const;
    void Touch(NoteSimple* tile, engine::Vector3 world, bool hold);
    bool IsTouched(const NoteSimple* tile) const;

    std::vector<Finger> m_fingers;
    int m_presses = 0;
};

} // namespace Quofen::Brevani
