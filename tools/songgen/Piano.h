#pragma once
// A small additive piano: a few slightly stretched harmonics, each on two
// strings tuned a hair apart, with a soft hammer attack and an exponential
// decay that is longer for low notes and shorter for high harmonics. Every
// note stops (with a short fade) at its written end, so the next note's
// attack is never smeared by the last one.
#include "Arrangement.h"

#include <vector>

namespace tools::songgen {

class Piano {
public:
    static constexpr int SAMPLE_RATE = 22050;

    // Mono samples of seconds length, peak-normalised to a comfortable level.
    static std::vector<float> Render(const std::vector<SynthNote>& notes, double seconds);
    // Adds one note to samples (no normalising), for effects built from notes.
    static void AddNote(std::vector<float>& samples, const SynthNote& note);
    static void Normalise(std::vector<float>& samples, float peak);
};

}  // namespace tools::songgen
