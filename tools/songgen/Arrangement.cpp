/*
 * Lays a score's melody and chords out as one list of timed piano notes. AddMelody walks the
 * melody once; AddAccompaniment then loops the chord line under it, up to the length MelodyUnits
 * gives. Both keep a running position in units and convert it through SecondsAt, so the parts
 * share one time grid. The list is not sorted by time.
 */
#include "Arrangement.h"

#include <algorithm>

namespace tools::songgen {
namespace {

constexpr float MELODY = 1.0f;
constexpr float SECOND_VOICE = 0.7f;
constexpr float BASS = 0.28f;
constexpr float CHORD = 0.11f;
constexpr double RING_OUT = 1.5;

// The pitch class placed in [low, low + 12).
int Place(int pitchClass, int low) { return low + ((pitchClass - low) % 12 + 12) % 12; }

void AddMelody(const Score& score, std::vector<SynthNote>& out) {
    double at = 0;
    for (const auto& note : score.Melody) {
        const double start = score.SecondsAt(at);
        // Taken as the difference of two rounded positions, so rounding does not add up along the
        // song.
        const double length = score.SecondsAt(at + note.Length) - start;
        for (std::size_t i = 0; i < note.Pitches.size(); ++i) {
            out.push_back({start, length, note.Pitches[i], i == 0 ? MELODY : SECOND_VOICE});
        }
        at += note.Length;
    }
    // The last tile's notes ring on after the song, as a pianist would let them.
    if (out.empty()) return;
    // Rests add no notes, so this is the last sounding note even when the melody ends in a rest.
    const double last = out.back().Start;
    for (auto& note : out) {
        if (note.Start == last) note.Length += RING_OUT;
    }
}

void AddAccompaniment(const Score& score, std::vector<SynthNote>& out) {
    if (score.Chords.empty()) return;
    const double end = score.MelodyUnits();
    double at = 0;
    // The chord line repeats from its start until the melody ends.
    for (std::size_t i = 0; at < end - 1e-9; i = (i + 1) % score.Chords.size()) {
        const ScoreChord& chord = score.Chords[i];
        const double chordEnd = std::min(at + chord.Length, end);
        if (!chord.PitchClasses.empty()) {
            // The bass is held for the whole chord: root C (0) from 40 gives 40 + 8 = 48.
            out.push_back({score.SecondsAt(at), score.SecondsAt(chordEnd) - score.SecondsAt(at),
                           Place(chord.PitchClasses[0], 40), BASS});
            // The other tones are struck again on every pulse, counted from the chord's start: 6
            // units with a pulse of 4 give strokes of 4 and 2 units.
            for (double beat = at; beat < chordEnd - 1e-9; beat += score.Pulse) {
                const double beatEnd = std::min(beat + score.Pulse, chordEnd);
                for (std::size_t t = 1; t < chord.PitchClasses.size(); ++t) {
                    out.push_back({score.SecondsAt(beat), score.SecondsAt(beatEnd) - score.SecondsAt(beat),
                                   Place(chord.PitchClasses[t], 55), CHORD});
                }
            }
        }
        at += chord.Length;
    }
}

}  // namespace

std::vector<SynthNote> Arrangement::Of(const Score& score) {
    std::vector<SynthNote> notes;
    // Must come first: the ring-out lengthens anything in the list that starts with the last
    // melody note, accompaniment included.
    AddMelody(score, notes);
    AddAccompaniment(score, notes);
    return notes;
}

}  // namespace tools::songgen
