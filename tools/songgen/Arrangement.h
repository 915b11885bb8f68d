#pragma once
// Turns a score into the notes the piano plays: the melody as written, loud,
// and the chords as a soft bass-and-chord accompaniment on every pulse.
#include "Score.h"

#include <vector>

namespace tools::songgen {

struct SynthNote {
    double Start = 0;   // seconds
    double Length = 0;  // seconds
    int Midi = 60;
    float Velocity = 1;
};

class Arrangement {
public:
    static std::vector<SynthNote> Of(const Score& score);
};

}  // namespace tools::songgen
