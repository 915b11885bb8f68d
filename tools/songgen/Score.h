#pragma once
// A song written as a short text score. The format, line by line:
//
//   # a comment (a '#' that starts a word; C#4 is a note)
//   title: Ode to Joy            display name of the song
//   author: Ludwig van Beethoven
//   difficulty: Easy             Easy, Medium, Hard or Extreme
//   tempo: 120                   quarter notes per minute
//   unit: 4                      the base note (4 quarter, 8 eighth, 16 sixteenth):
//                                one tile row lasts one unit
//   pulse: 2                     units between accompaniment chords (default one beat)
//   tutorial: 28                 also write "<name>_tutorial" with the first 28 tiles
//   melody:                      the notes that become tiles, over any number of lines
//   chords:                      a quiet accompaniment, repeated to the end of the melody
//
// Melody words: a note is a pitch name with octave (C4 is middle C; sharps
// '#', flats 'b') and an optional length in units after ':' (E4:2, C5:1.5;
// default 1). Every tile lasts at least one unit; a tile longer than 1.3
// units is a hold. "C5+E4" sounds two notes at once as a two-finger tile.
// A word starting with '_' sounds inside the tile before it without a tile
// of its own (a passing note: "E4:1.5 _D4:0.5" is one tile of 2 units).
// "r" or "r:2" is a rest, '|' marks a bar and is ignored, "[ ... ]x2"
// repeats what it encloses (nesting allowed; plain "]" repeats twice).
// Chord words: a chord name (C, Am, G7, F#m, Bbmaj7, Bdim, Dsus4) with a
// length in units, "r:4" for silence, the same bars and repeats.
#include <stdexcept>
#include <string>
#include <vector>

namespace tools::songgen {

class ScoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScoreNote {
    std::vector<int> Pitches;  // MIDI numbers, highest first; empty for a rest
    double Length = 1;         // units
    bool Passing = false;
};

struct ScoreChord {
    std::vector<int> PitchClasses;  // root first; empty for silence
    double Length = 1;
};

struct Score {
    std::string Title;
    std::string Author;
    std::string Difficulty;
    double Tempo = 0;
    int Unit = 0;
    double Pulse = 0;
    int TutorialTiles = 0;
    std::vector<ScoreNote> Melody;
    std::vector<ScoreChord> Chords;

    // Seconds per unit, rounded to 0.1 ms so that the chart and the audio
    // compute every time from the same number.
    double SecondsPerUnit() const;
    // The time of a position in units, rounded the same way.
    double SecondsAt(double units) const;
    double MelodyUnits() const;
    // The same song cut before its (tiles + 1)th tile.
    Score FirstTiles(int tiles) const;

    // Throws ScoreError naming the source and line.
    static Score Parse(const std::string& text, const std::string& sourceName);
};

}  // namespace tools::songgen
