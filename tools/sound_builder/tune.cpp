// Reading tunes: the header words, the voices, the patterns and the song, checked as they are read.
#include "tune.h"

#include "note_names.h"
#include "support/error_chain.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tw::sound {

namespace {

using Words = std::vector<std::string>;

/// The words of a line up to a comment. A comment starts with a word beginning "#"; inside a word "#" is a sharp.
Words splitWords(const std::string& line) {
    std::istringstream in(line);
    Words words;
    for (std::string word; in >> word && word[0] != '#';) {
        // A "|" standing alone is dropped, so bar lines can be drawn between steps without
        // counting as steps.
        if (word != "|") {
            words.push_back(word);
        }
    }
    return words;
}

// Reads words[at] as a number within lo to hi, both ends included. The words must not be empty,
// since the first one is named in the error.
double numberWord(const Words& words, std::size_t at, double lo, double hi) {
    if (at >= words.size()) {
        throw std::runtime_error("\"" + words[0] + "\" needs a number after it");
    }
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(words[at], &used);
    } catch (const std::exception&) {
        // stod throws on text with no number or one too large. Leaving the count at 0 sends those
        // cases to the same message as trailing letters, because a word is never empty.
        used = 0;
    }
    // stod stops at the first character it cannot use, so "12x" reads 2 of 3 characters and is
    // refused here.
    if (used != words[at].size()) {
        throw std::runtime_error("\"" + words[at] + "\" is not a number");
    }
    if (value < lo || value > hi) {
        throw std::runtime_error(words[at] + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    }
    return value;
}

// Expects the head word, a name and a waveform or "drums", then options in any order. An option
// that is repeated overwrites its earlier value.
TuneVoice parseVoice(const Words& words) {
    if (words.size() < 3) {
        throw std::runtime_error("a voice needs a name and a waveform");
    }
    TuneVoice voice;
    voice.name = words[1];
    if (words[2] == "drums") {
        voice.drums = true;
    } else {
        voice.wave = parseWave(words[2]);
    }
    for (std::size_t i = 3; i < words.size(); ++i) {
        const std::string& option = words[i];
        // Each ++i moves to the option's value, so the loop's own step then lands on the next
        // option. A missing value is caught by numberWord's bounds check.
        if (option == "gain") {
            voice.gain = numberWord(words, ++i, 0.0, 4.0);
        } else if (option == "duty") {
            voice.duty = numberWord(words, ++i, 0.05, 0.95);
        } else if (option == "env") {
            // The four values are positional: attack, decay, sustain level and release. All four
            // must be given.
            voice.envelope.attack = numberWord(words, ++i, 0.0005, 2.0);
            voice.envelope.decay = numberWord(words, ++i, 0.0, 4.0);
            voice.envelope.sustain = numberWord(words, ++i, 0.0, 1.0);
            voice.envelope.release = numberWord(words, ++i, 0.002, 4.0);
        } else if (option == "vibrato") {
            // The rate is read in its own statement first, which keeps the order of rate then
            // depth plain.
            double rate = numberWord(words, ++i, 0.1, 30.0);
            voice.vibrato = Modulation{rate, numberWord(words, ++i, 0.0, 2.0)};
        } else if (option == "lowpass") {
            voice.lowpass = numberWord(words, ++i, 50.0, 20000.0);
        } else if (option == "octave") {
            // The cast drops any fraction, so 1.5 becomes 1.
            voice.octave = static_cast<int>(numberWord(words, ++i, -4, 4));
        } else {
            throw std::runtime_error("unknown voice option \"" + option + "\"");
        }
    }
    return voice;
}

/// The steps a voice plays in one pattern, each remembered with its source line for error messages.
struct StepWord {
    std::string word;
    int line = 0;
};

struct Pattern {
    // Keyed by the voice's index in Tune::voices. A voice that has no line in the pattern has no
    // key, and buildNotes lets it rest.
    std::map<std::size_t, std::vector<StepWord>> steps;
    // The line of the "pattern" word, kept for the check on unequal lengths, which runs after the
    // whole text is read.
    int line = 0;
};

// Rejects a bad step while its line is being read, so the error can carry that line number. Rests
// and holds are accepted for drum voices as well.
void checkStep(const std::string& word, const TuneVoice& voice) {
    if (word == "." || word == "-") {
        return;
    }
    if (voice.drums) {
        if (word.size() != 1 || std::string("ksoht").find(word[0]) == std::string::npos) {
            throw std::runtime_error("unknown drum \"" + word + "\" (k, s, h, o or t)");
        }
        return;
    }
    if (!looksLikeNoteName(word)) {
        throw std::runtime_error("unknown step \"" + word + "\" (a note such as C5, \"-\" to hold, \".\" to rest)");
    }
    // The result is discarded; the call is here only for any exception it raises, as the pitch
    // itself is worked out in buildNotes.
    parseNoteName(word);
}

/// Turns each voice's steps through the whole song into notes: a note word starts a note, "-" lengthens it.
void buildNotes(Tune& tune, const std::map<std::string, Pattern>& patterns,
                const std::vector<std::pair<std::string, int>>& song) {
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    // For each voice, the index in tune.notes of the note that "-" would lengthen, or none after a
    // rest. It lives outside the song loop, so a hold at the start of a pattern lengthens a note
    // from the one before. Indices stay valid when the vector grows, where pointers would not.
    std::vector<std::size_t> sounding(tune.voices.size(), none);
    int at = 0;
    for (const auto& [name, transpose] : song) {
        const Pattern& pattern = patterns.at(name);
        // The first voice's length stands for the whole pattern, which holds because parseTune has
        // already refused voices of unequal length.
        int length = pattern.steps.empty() ? 0 : static_cast<int>(pattern.steps.begin()->second.size());
        for (std::size_t v = 0; v < tune.voices.size(); ++v) {
            const TuneVoice& voice = tune.voices[v];
            auto found = pattern.steps.find(v);
            for (int s = 0; s < length; ++s) {
                const std::string word = found == pattern.steps.end() ? "." : found->second[s].word;
                if (word == "-") {
                    // A hold with nothing sounding acts as a rest. Drum hits are never lengthened,
                    // so they keep a length of 1.
                    if (sounding[v] != none && !voice.drums) {
                        ++tune.notes[sounding[v]].lengthSteps;
                    }
                    continue;
                }
                // Both a rest and a new note end the one before. For example C5 - - . gives one
                // note of 3 steps.
                sounding[v] = none;
                if (word == ".") {
                    continue;
                }
                TuneNote note;
                note.voice = v;
                // Steps count from the start of the song, not of the pattern. Notes are added
                // voice by voice within each song entry, so the list as a whole is not in time
                // order.
                note.startStep = at + s;
                if (voice.drums) {
                    note.drum = word[0];
                } else {
                    // The song's transposition and the voice's octave add up: -3 with octave 1
                    // shifts the note by 9 semitones. Drums skip this, so transposing a pattern
                    // leaves them alone.
                    note.note = parseNoteName(word) + transpose + 12 * voice.octave;
                    if (note.note < lowestNote || note.note > highestNote) {
                        // This can only be checked here, since the same written note may be in
                        // range in one song entry and out of range in another.
                        throw std::runtime_error("line " + std::to_string(found->second[s].line) + ": note " + word +
                                                 " shifted by " + std::to_string(transpose + 12 * voice.octave) +
                                                 " semitones is out of range (C1 to B7)");
                    }
                }
                tune.notes.push_back(note);
                sounding[v] = tune.notes.size() - 1;
            }
        }
        at += length;
    }
    tune.totalSteps = at;
}

} // namespace

// Works in three stages: it reads every line into voices, patterns and song entries, then checks
// what needs the whole text, then has buildNotes lay out the notes. Header words are compared
// before voice names.
Tune parseTune(std::string_view text) {
    Tune tune;
    std::map<std::string, Pattern> patterns;
    std::vector<std::pair<std::string, int>> song;
    std::string current;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        Words words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        // Errors thrown while a line is handled gain its number here; the checks after the loop
        // add their own where one applies.
        try {
            const std::string& head = words[0];
            if (head == "tempo") {
                tune.tempo = numberWord(words, 1, 30.0, 300.0);
            } else if (head == "steps") {
                tune.stepsPerBeat = static_cast<int>(numberWord(words, 1, 1, 8));
            } else if (head == "lowpass") {
                tune.lowpass = numberWord(words, 1, 200.0, 20000.0);
            } else if (head == "loop") {
                if (words.size() != 2 || (words[1] != "true" && words[1] != "false")) {
                    throw std::runtime_error("\"loop\" is followed by true or false");
                }
                tune.loop = words[1] == "true";
            } else if (head == "voice") {
                // Once a pattern exists the list of voices is closed.
                if (!patterns.empty()) {
                    throw std::runtime_error("voices come before the patterns");
                }
                tune.voices.push_back(parseVoice(words));
                // The bound i + 1 leaves out the voice just added, which would otherwise match
                // itself.
                for (std::size_t i = 0; i + 1 < tune.voices.size(); ++i) {
                    if (tune.voices[i].name == tune.voices.back().name) {
                        throw std::runtime_error("voice \"" + tune.voices.back().name + "\" is named twice");
                    }
                }
            } else if (head == "pattern") {
                if (words.size() != 2 || patterns.contains(words[1])) {
                    throw std::runtime_error("\"pattern\" needs one new name");
                }
                current = words[1];
                // This assignment also creates the pattern, so a pattern with no steps still
                // counts as known to the song and as a taken name.
                patterns[current].line = lineNumber;
            } else if (head == "song") {
                for (std::size_t i = 1; i < words.size(); ++i) {
                    // The name ends at the first sign: "verse-5" is pattern "verse" moved down 5
                    // semitones, and "verse+7" moves it up 7. A name with no sign is not
                    // transposed.
                    std::size_t sign = words[i].find_first_of("+-");
                    std::string name = words[i].substr(0, sign);
                    int transpose = 0;
                    if (sign != std::string::npos) {
                        // numberWord takes a list of words, so the shift is wrapped in one whose
                        // first word serves its error message.
                        Words shift{"song", words[i].substr(sign)};
                        transpose = static_cast<int>(numberWord(shift, 1, -48, 48));
                    }
                    if (!patterns.contains(name)) {
                        throw std::runtime_error("the song names an unknown pattern \"" + name + "\"");
                    }
                    // Song lines add to one another, and a name may be repeated to play its
                    // pattern again. Patterns must be defined before the line that names them.
                    song.emplace_back(name, transpose);
                }
            } else {
                auto voice = std::find_if(tune.voices.begin(), tune.voices.end(),
                                          [&](const TuneVoice& v) { return v.name == head; });
                if (voice == tune.voices.end()) {
                    throw std::runtime_error("unknown word \"" + head + "\"");
                }
                if (current.empty()) {
                    throw std::runtime_error("steps of \"" + head + "\" come before any pattern");
                }
                // Steps are appended, so a voice's part may be spread over several lines of the
                // same pattern. The key is the voice's position in tune.voices.
                auto& steps = patterns[current].steps[static_cast<std::size_t>(voice - tune.voices.begin())];
                for (std::size_t i = 1; i < words.size(); ++i) {
                    checkStep(words[i], *voice);
                    steps.push_back({words[i], lineNumber});
                }
            }
        } catch (const std::exception&) {
            throwWithCause("line " + std::to_string(lineNumber));
        }
    }
    // Lengths are compared only now because any later line could have added steps. Every voice is
    // measured against the one declared first among those in the pattern, so 16 steps against 15
    // is an error naming both.
    for (const auto& [name, pattern] : patterns) {
        std::size_t length = pattern.steps.empty() ? 0 : pattern.steps.begin()->second.size();
        for (const auto& [voice, steps] : pattern.steps) {
            if (steps.size() != length) {
                throw std::runtime_error(
                    "line " + std::to_string(pattern.line) + ": in pattern \"" + name + "\" voice \"" +
                    tune.voices[voice].name + "\" has " + std::to_string(steps.size()) + " steps but voice \"" +
                    tune.voices[pattern.steps.begin()->first].name + "\" has " + std::to_string(length));
            }
        }
    }
    if (tune.voices.empty()) {
        throw std::runtime_error("the tune has no voices");
    }
    if (song.empty()) {
        throw std::runtime_error("the tune needs a \"song\" line naming its patterns");
    }
    buildNotes(tune, patterns, song);
    // Reached when every pattern in the song is empty; without this the tune would have a length
    // of 0 seconds.
    if (tune.totalSteps == 0) {
        throw std::runtime_error("the song has no steps");
    }
    return tune;
}

} // namespace tw::sound
