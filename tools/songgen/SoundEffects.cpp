/*
 * Synthesises seven short sounds as mono float samples and lists them with their event paths. Each
 * generator sizes a zeroed buffer, then fills it or adds bells to it, with time counted as n /
 * RATE. All gathers the buffers and puts them through one normalising step; ManifestJson then
 * turns that list into the path-to-file map. Nothing depends on a clock or a random source, so the
 * samples repeat from run to run.
 */
#include "SoundEffects.h"

#include "Piano.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace tools::songgen {
namespace {

constexpr double PI = 3.14159265358979323846;
// A double, so that n / RATE gives fractions of a second.
constexpr double RATE = Piano::SAMPLE_RATE;

std::vector<float> Silence(double seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * RATE), 0.0f); }

// A struck bar: partials at the ratios of a small bell, each dying away.
void AddBell(std::vector<float>& out, double start, double frequency, double decay, float level) {
    // Partials die at 1, 2 and 3 times the base rate: with decay 0.25 the time constants are 0.25,
    // 0.125 and about 0.083 s, so the tone gets purer as it fades.
    static constexpr double RATIOS[] = {1.0, 2.76, 5.40};
    static constexpr double LEVELS[] = {1.0, 0.45, 0.2};
    const auto first = static_cast<std::size_t>(start * RATE);
    // Adds to what is there, so bells overlap; a bell still ringing is cut at the buffer's end.
    for (std::size_t n = 0; first + n < out.size(); ++n) {
        const double t = n / RATE;
        const double attack = std::min(1.0, t / 0.002);
        double value = 0;
        for (int p = 0; p < 3; ++p) {
            // Partials near half the sample rate are dropped, as they would fold back as false
            // tones.
            if (frequency * RATIOS[p] > RATE * 0.45) continue;
            value += LEVELS[p] * std::exp(-t * (1.0 + p) / decay) * std::sin(2 * PI * frequency * RATIOS[p] * t);
        }
        out[first + n] += static_cast<float>(level * attack * value);
    }
}

// A low, rough double buzz: two detuned saw-like tones that clash.
std::vector<float> WrongTap() {
    auto out = Silence(0.45);
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = n / RATE;
        double value = 0;
        for (double f : {98.0, 104.0}) {
            for (int k = 1; k <= 9; ++k) value += std::sin(2 * PI * f * k * t) / k;
        }
        // The last factor falls to zero over the final 30 ms, so the cut end makes no click.
        const double envelope = std::min(1.0, t / 0.005) * std::exp(-t / 0.16) * std::min(1.0, (0.45 - t) / 0.03);
        out[n] = static_cast<float>(value * envelope);
    }
    return out;
}

// Three quick bursts of bright noise and a longer last one, like two palms.
std::vector<float> HandClap() {
    auto out = Silence(0.3);
    std::uint32_t seed = 12345;
    double low = 0, previous = 0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = n / RATE;
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the seed, scaled to the range from -1 up to just below 1.
        const double noise = (seed >> 8) / 8388608.0 - 1.0;
        // A crude band-pass: the difference of a slow and the raw signal, smoothed.
        low += 0.35 * (noise - low);
        const double band = low - previous;
        previous = low;
        double envelope = 0;
        for (double burst : {0.0, 0.011, 0.022}) {
            if (t >= burst) envelope += std::exp(-(t - burst) / 0.006);
        }
        if (t >= 0.03) envelope += 1.4 * std::exp(-(t - 0.03) / 0.06);
        out[n] = static_cast<float>(band * envelope);
    }
    return out;
}

std::vector<float> StarTake() {
    auto out = Silence(0.7);
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int i = 0; i < 4; ++i) AddBell(out, 0.06 * i, notes[i], 0.25, 0.8f);
    return out;
}

// The number must be 1 to 3, as it indexes the notes; 3 also gets the octave above the first
// star's note.
std::vector<float> Star(int number) {
    auto out = Silence(0.9);
    const double notes[] = {1046.5, 1318.5, 1568.0};
    AddBell(out, 0.0, notes[number - 1], 0.35, 1.0f);
    if (number == 3) AddBell(out, 0.0, 2093.0, 0.35, 0.6f);
    return out;
}

// A short wooden tock with a falling pitch.
std::vector<float> Button() {
    auto out = Silence(0.09);
    double phase = 0;
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double t = n / RATE;
        const double f = 600.0 + 300.0 * std::exp(-t / 0.01);
        // Phase is summed step by step because the pitch moves, from 900 Hz towards 600 Hz;
        // computing it as f * t would bend the pitch wrongly.
        phase += 2 * PI * f / RATE;
        out[n] = static_cast<float>(std::sin(phase) * std::min(1.0, t / 0.001) * std::exp(-t / 0.018));
    }
    return out;
}

}  // namespace

std::vector<SoundEffect> SoundEffects::All() {
    std::vector<SoundEffect> effects{
        {"event:/SoundFX/error_river", "error_river.ogg", WrongTap()},
        {"event:/SoundFX/handclap", "handclap.ogg", HandClap()},
        {"event:/MiniGame/zd_star_take", "zd_star_take.ogg", StarTake()},
        {"event:/MiniGame/zd_star_1", "zd_star_1.ogg", Star(1)},
        {"event:/MiniGame/zd_star_2", "zd_star_2.ogg", Star(2)},
        {"event:/MiniGame/zd_star_3", "zd_star_3.ogg", Star(3)},
        {"event:/Master/button_sound", "button_sound.ogg", Button()},
    };
    for (auto& effect : effects) Piano::Normalise(effect.Samples, 0.8f);
    return effects;
}

std::string SoundEffects::ManifestJson(const std::vector<SoundEffect>& effects) {
    nlohmann::ordered_json doc;
    auto& events = doc["Events"] = nlohmann::ordered_json::object();
    // Ordered JSON keeps the order of the list. The "SFX/" prefix must match the folder the
    // samples are written to.
    for (const auto& effect : effects) events[effect.EventPath] = "SFX/" + effect.FileName;
    return doc.dump(1, '\t') + "\n";
}

}  // namespace tools::songgen
