/*
 * Adds up decaying sine waves for notes and scales the sum. Render makes a silent buffer, lets
 * AddNote mix each note into it and calls Normalise last, since overlapping notes can add up past
 * full scale. AddNote works out the partials once per note, then runs sample by sample, so the
 * exponentials are not repeated.
 */
#include "Piano.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tools::songgen {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double ATTACK = 0.004;
constexpr double RELEASE = 0.03;
constexpr double STRETCH = 0.0004;  // inharmonicity of a real string
constexpr double DETUNE = 1.0007;
constexpr int HARMONICS = 7;
constexpr double LEVELS[HARMONICS] = {1.0, 0.55, 0.32, 0.2, 0.12, 0.07, 0.04};

}  // namespace

void Piano::AddNote(std::vector<float>& samples, const SynthNote& note) {
    const double rate = SAMPLE_RATE;
    const double frequency = 440.0 * std::pow(2.0, (note.Midi - 69) / 12.0);
    // About 1.1 seconds at middle C, longer below and shorter above; note 21 would get about 4.25
    // and is held to 3.0.
    const double decay = std::clamp(1.1 * std::pow(261.63 / frequency, 0.6), 0.35, 3.0);
    const auto first = static_cast<std::int64_t>(std::llround(note.Start * rate));
    const auto count = static_cast<std::int64_t>(std::llround(note.Length * rate));
    // Takes at most 35% of the note: a 0.05 second note fades over 0.0175 seconds.
    const double release = std::min(RELEASE, note.Length * 0.35);

    struct Partial {
        double step1, step2, level, fade;
    };
    std::vector<Partial> partials;
    for (int k = 1; k <= HARMONICS; ++k) {
        const double f = k * frequency * std::sqrt(1.0 + STRETCH * k * k);
        // The limit is 9922.5 Hz, under half the sample rate, so no partial folds back as a false
        // tone; f rises with k, so the rest can be skipped.
        if (f > rate * 0.45) break;
        const double tau = decay / (1.0 + 0.45 * (k - 1));
        partials.push_back({2 * PI * f / rate, 2 * PI * f * DETUNE / rate, LEVELS[k - 1], std::exp(-1.0 / (tau * rate))});
    }

    std::vector<double> envelope(partials.size(), 1.0);
    for (std::int64_t n = 0; n < count; ++n) {
        const std::int64_t at = first + n;
        if (at < 0) continue;
        // A note running past the buffer is cut there; the buffer never grows.
        if (at >= static_cast<std::int64_t>(samples.size())) break;
        const double t = n / rate;
        double shape = 1.0;
        if (t < ATTACK) shape = 0.5 - 0.5 * std::cos(PI * t / ATTACK);
        const double left = note.Length - t;
        // Rounding count can carry t just past the end, hence the floor at 0.
        if (left < release) shape *= 0.5 - 0.5 * std::cos(PI * std::max(left, 0.0) / release);
        double value = 0;
        for (std::size_t p = 0; p < partials.size(); ++p) {
            value += partials[p].level * envelope[p] *
                     (std::sin(partials[p].step1 * n) + 0.6 * std::sin(partials[p].step2 * n + 0.3));
            envelope[p] *= partials[p].fade;
        }
        // 1.6 is the combined weight of the two strings, 1 and 0.6.
        samples[static_cast<std::size_t>(at)] += static_cast<float>(note.Velocity * shape * value / 1.6);
    }
}

void Piano::Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence stays as it is and would otherwise divide by zero.
    if (loudest <= 0) return;
    const float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

std::vector<float> Piano::Render(const std::vector<SynthNote>& notes, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(std::llround(seconds * SAMPLE_RATE)), 0.0f);
    for (const auto& note : notes) AddNote(samples, note);
    Normalise(samples, 0.85f);
    return samples;
}

}  // namespace tools::songgen
