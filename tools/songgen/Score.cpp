/*
 * Reads the text form of a song into a Score and answers questions about its timing. Parse goes in
 * two passes: it first sorts words into settings, melody and chords, then, with the settings
 * checked, ExpandRepeats plays the words back in order and callbacks turn them into notes and
 * chords. Words carry their line number, so errors in the second pass still point at the source.
 * Failure throws ScoreError, so nothing partial is returned. Positions are counted in units, and
 * SecondsAt turns them into seconds.
 */
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace tools::songgen {
namespace {

struct Word {
    std::string Text;
    int Line;
};

class Failure {
public:
    explicit Failure(std::string source) : m_source(std::move(source)) {}
    [[noreturn]] void At(int line, const std::string& message) const {
        throw ScoreError(m_source + ":" + std::to_string(line) + ": " + message);
    }

private:
    std::string m_source;
};

const std::map<char, int> NATURAL{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};

// The semitone above the natural note for "C", "F#", "Bb" at the start of
// text, unwrapped (Cb is -1) so that a note keeps its letter's octave.
int Semitone(const std::string& text, std::size_t& at) {
    // -100 lies below any value the callers accept, as they refuse less than -12; at is then left
    // unmoved.
    if (at >= text.size() || !NATURAL.contains(text[at])) return -100;
    int semitone = NATURAL.at(text[at++]);
    while (at < text.size() && (text[at] == '#' || text[at] == 'b')) semitone += text[at++] == '#' ? 1 : -1;
    return semitone;
}

double ParseLength(const std::string& text, int line, const Failure& fail) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Written as !(value > 0) so that NaN is refused too; the end check refuses trailing text such
    // as "2x".
    if (text.empty() || *end != '\0' || !(value > 0) || !std::isfinite(value)) fail.At(line, "bad length '" + text + "'");
    return value;
}

// Splits "body:length" and returns the body.
std::string SplitLength(const std::string& word, double& length, int line, const Failure& fail) {
    const auto colon = word.find(':');
    if (colon == std::string::npos) {
        length = 1;
        return word;
    }
    length = ParseLength(word.substr(colon + 1), line, fail);
    return word.substr(0, colon);
}

int ParseNote(const std::string& text, int line, const Failure& fail) {
    std::size_t at = 0;
    const int semitone = Semitone(text, at);
    const std::string octave = at < text.size() ? text.substr(at) : std::string();
    if (semitone < -12 || octave.empty() || octave.find_first_not_of("0123456789") != std::string::npos) {
        fail.At(line, "bad note '" + text + "'");
    }
    // "C4" gives 12 * 5 + 0 = 60 and "Cb4" gives 59, the key just below it, not 71.
    const int midi = 12 * (std::stoi(octave) + 1) + semitone;
    if (midi < 21 || midi > 108) fail.At(line, "note '" + text + "' is off the keyboard");
    return midi;
}

std::vector<int> ParseChord(const std::string& text, int line, const Failure& fail) {
    std::size_t at = 0;
    const int semitone = Semitone(text, at);
    if (semitone < -12) fail.At(line, "bad chord '" + text + "'");
    // Adding 12 first keeps Cb (-1) from giving a negative remainder; it becomes 11.
    const int root = (semitone + 12) % 12;
    static const std::map<std::string, std::vector<int>> QUALITY{
        {"", {0, 4, 7}},       {"m", {0, 3, 7}},     {"7", {0, 4, 7, 10}},   {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}}, {"sus4", {0, 5, 7}},     {"sus2", {0, 2, 7}}};
    const auto quality = QUALITY.find(text.substr(at));
    if (quality == QUALITY.end()) fail.At(line, "unknown chord '" + text + "'");
    std::vector<int> out;
    // The root stays first, which the accompaniment relies on for its bass: "Bb7" gives 10, 2, 5,
    // 8.
    for (int interval : quality->second) out.push_back((root + interval) % 12);
    return out;
}

// Expands "[ ... ]xN" groups, calling each for every word in playing order.
void ExpandRepeats(const std::vector<Word>& words, const Failure& fail, const std::function<void(const Word&)>& each) {
    // Plays words from at until the close of its group or the end of the list, calling itself for
    // inner groups. "[ a [ b ]x3 ]" plays a b b b twice, as a plain "]" means two times.
    std::function<std::size_t(std::size_t, bool)> run = [&](std::size_t at, bool nested) -> std::size_t {
        std::vector<Word> body;
        while (at < words.size()) {
            const Word& w = words[at];
            if (w.Text == "[") {
                const std::size_t start = at + 1;
                // Find the matching close to learn the count, then play the inside that many times.
                int depth = 1;
                std::size_t close = start;
                for (; close < words.size(); ++close) {
                    if (words[close].Text == "[") ++depth;
                    if (words[close].Text.starts_with("]") && --depth == 0) break;
                }
                // Must precede the read of words[close], which would otherwise be past the end.
                if (close >= words.size()) fail.At(w.Line, "'[' is never closed");
                int times = 2;
                const std::string& closing = words[close].Text;
                if (closing.size() > 1) {
                    if (closing[1] != 'x' || closing.size() < 3 ||
                        closing.find_first_not_of("0123456789", 2) != std::string::npos) {
                        fail.At(words[close].Line, "bad repeat '" + closing + "'");
                    }
                    times = std::stoi(closing.substr(2));
                }
                // Every pass starts again at the same word; a count of 0 skips the group.
                for (int i = 0; i < times; ++i) run(start, true);
                at = close + 1;
                continue;
            }
            if (w.Text.starts_with("]")) {
                if (!nested) fail.At(w.Line, "']' without '['");
                return at;
            }
            if (w.Text != "|") each(w);
            ++at;
        }
        return at;
    };
    run(0, false);
}

}  // namespace

double Score::SecondsPerUnit() const {
    // A whole note lasts 240 / Tempo seconds and holds Unit units: tempo 120 and unit 8 give 0.25.
    return std::round(240.0 / (Tempo * Unit) * 10000.0) / 10000.0;
}

double Score::SecondsAt(double units) const {
    // Builds on the rounded unit, so positions agree with SecondsPerUnit: at tempo 130 and unit 8
    // a unit is 0.2308 and ten units are 2.308.
    return std::round(units * SecondsPerUnit() * 10000.0) / 10000.0;
}

Score Score::FirstTiles(int tiles) const {
    Score cut = *this;
    cut.Melody.clear();
    int seen = 0;
    for (const auto& note : Melody) {
        const bool startsTile = !note.Pitches.empty() && !note.Passing;
        // Stops where the next tile would begin, so passing notes of the last kept tile stay in.
        if (startsTile && ++seen > tiles) break;
        cut.Melody.push_back(note);
    }
    // A cut song ends on its last note, not on a rest that led elsewhere.
    while (!cut.Melody.empty() && cut.Melody.back().Pitches.empty()) cut.Melody.pop_back();
    return cut;
}

double Score::MelodyUnits() const {
    double total = 0;
    for (const auto& note : Melody) total += note.Length;
    return total;
}

Score Score::Parse(const std::string& text, const std::string& sourceName) {
    const Failure fail(sourceName);
    Score score;
    std::vector<Word> melody, chords;
    std::vector<Word>* section = nullptr;

    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) {
            // A comment must begin a word, so the sharp in "F#4" is left alone.
            if (w[0] == '#') break;
            words.push_back(w);
        }
        if (words.empty()) continue;
        const std::string& first = words[0];
        const auto colon = first.find(':');
        // A key is at least two lowercase letters with the colon last, which keeps "r:2" a rest
        // with a length.
        const bool isKey = colon != std::string::npos && colon >= 2 && colon + 1 == first.size() &&
                           first.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == colon;
        if (isKey) {
            const std::string key = first.substr(0, colon);
            std::string value;
            for (std::size_t i = 1; i < words.size(); ++i) value += (i > 1 ? " " : "") + words[i];
            if (key == "melody" || key == "chords") {
                // A section named again goes on where it left off, as words are appended.
                section = key == "melody" ? &melody : &chords;
                for (std::size_t i = 1; i < words.size(); ++i) section->push_back({words[i], number});
                continue;
            }
            // A setting closes the section, so notes after it need a new heading.
            section = nullptr;
            if (key == "title") score.Title = value;
            else if (key == "author") score.Author = value;
            else if (key == "difficulty") score.Difficulty = value;
            else if (key == "tempo") score.Tempo = ParseLength(value, number, fail);
            else if (key == "unit") score.Unit = static_cast<int>(ParseLength(value, number, fail));
            else if (key == "pulse") score.Pulse = ParseLength(value, number, fail);
            else if (key == "tutorial") score.TutorialTiles = static_cast<int>(ParseLength(value, number, fail));
            else fail.At(number, "unknown setting '" + key + "'");
            continue;
        }
        if (!section) fail.At(number, "notes outside a melody: or chords: section");
        for (const auto& w : words) section->push_back({w, number});
    }

    if (score.Title.empty() || score.Author.empty()) fail.At(1, "title and author are required");
    if (score.Difficulty != "Easy" && score.Difficulty != "Medium" && score.Difficulty != "Hard" &&
        score.Difficulty != "Extreme") {
        fail.At(1, "difficulty must be Easy, Medium, Hard or Extreme");
    }
    if (score.Tempo <= 0 || (score.Unit != 4 && score.Unit != 8 && score.Unit != 16)) {
        fail.At(1, "tempo and a unit of 4, 8 or 16 are required");
    }
    // ParseLength refuses values of 0 or less, so this means the file set no pulse. The default is
    // a quarter note: 2 units when Unit is 8.
    if (score.Pulse <= 0) score.Pulse = std::max(1, score.Unit / 4);

    ExpandRepeats(melody, fail, [&](const Word& w) {
        ScoreNote note;
        std::string body = SplitLength(w.Text, note.Length, w.Line, fail);
        if (body.starts_with("_")) {
            note.Passing = true;
            body.erase(0, 1);
            // Looks at the last note in playing order, so inside a repeat it can be one from the
            // pass before.
            if (score.Melody.empty() || score.Melody.back().Pitches.empty()) {
                fail.At(w.Line, "a passing note needs a note before it");
            }
        }
        if (body != "r") {
            for (std::size_t start = 0;;) {
                const auto plus = body.find('+', start);
                // Without a further plus the length runs past the end and substr takes the rest;
                // an empty part, as in "C4+", fails as a bad note.
                note.Pitches.push_back(ParseNote(body.substr(start, plus - start), w.Line, fail));
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
            if (note.Pitches.size() > 2) fail.At(w.Line, "a tile takes one or two notes");
            // Sorting through reverse iterators puts the higher note first, and the arrangement
            // plays that one louder: "C4+E4" becomes 64, 60.
            std::sort(note.Pitches.rbegin(), note.Pitches.rend());
        } else if (note.Passing) {
            fail.At(w.Line, "a rest cannot be a passing note");
        }
        score.Melody.push_back(note);
    });
    ExpandRepeats(chords, fail, [&](const Word& w) {
        ScoreChord chord;
        const std::string body = SplitLength(w.Text, chord.Length, w.Line, fail);
        // A rest keeps its length with no pitch classes, so the accompaniment falls silent for
        // that time.
        if (body != "r") chord.PitchClasses = ParseChord(body, w.Line, fail);
        score.Chords.push_back(chord);
    });
    // Checked after expansion, since bar lines or a repeat of 0 can leave nothing. An empty chord
    // list is allowed.
    if (score.Melody.empty()) fail.At(1, "the melody is empty");
    return score;
}

}  // namespace tools::songgen
