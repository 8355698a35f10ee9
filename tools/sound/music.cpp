// The background music: sixteen calm bars in C major pentatonic, mallet melody over pads, looping.
#include <sstream>
#include <string>

#include "sound/clips.h"

namespace sound {

namespace {

constexpr int kBars = 16;
constexpr double kBeat = 60.0 / 90.0;  // 90 beats a minute: 29400 samples, so the loop ends on a sample
constexpr double kEighth = kBeat / 2;
constexpr double kBar = kBeat * 4;

// One bar of melody: note names with their length in eighths, "-" for a rest.
const char* const kMelody[kBars] = {
    "E5:2 G5:2 A5:3 G5:1", "E5:4 D5:2 C5:2", "A4:2 C5:2 E5:3 D5:1", "C5:6 -:2",
    "A4:2 C5:2 D5:2 E5:2", "G5:3 E5:1 D5:4", "D5:2 E5:2 G5:2 A5:2", "G5:6 -:2",
    "C6:2 A5:2 G5:3 E5:1", "G5:4 E5:2 D5:2", "E5:2 G5:2 A5:2 C6:2", "A5:6 -:2",
    "A5:2 G5:2 E5:2 D5:2", "C5:3 D5:1 E5:4", "D5:2 E5:2 D5:2 G4:2", "D5:6 -:2",
};

// Two bars per chord: C, Am, F, G, twice; the last G leads back into the first C.
struct Chord {
    int bass;
    int tones[4];
};
const Chord kChords[4] = {
    {48, {60, 64, 67, 71}},  // Cmaj7
    {45, {57, 60, 64, 67}},  // Am7
    {41, {53, 57, 60, 64}},  // Fmaj7
    {43, {55, 59, 62, 69}},  // G add 9
};

int midiOf(const std::string& name) {
    static const int pitch[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int pc = pitch[name[0] - 'A'];
    int octave = name.back() - '0';
    return 12 * (octave + 1) + pc;
}

void melody(Track& t) {
    for (int bar = 0; bar < kBars; ++bar) {
        std::istringstream in(kMelody[bar]);
        std::string token;
        double at = bar * kBar;
        while (in >> token) {
            auto colon = token.find(':');
            int eighths = std::stoi(token.substr(colon + 1));
            std::string name = token.substr(0, colon);
            if (name != "-") {
                Tone m;
                m.freq = note(midiOf(name));
                m.attack = 0.008;
                m.decay = 0.9;
                m.length = eighths * kEighth;
                m.release = 0.35;
                m.level = 0.30f;
                m.partials = malletPartials();
                addTone(t, at, m);
            }
            at += eighths * kEighth;
        }
    }
}

void harmony(Track& t) {
    for (int bar = 0; bar < kBars; bar += 2) {
        const Chord& c = kChords[(bar / 2) % 4];
        double at = bar * kBar;
        for (int midi : c.tones)
            for (double detune : {0.9975, 1.0025}) {
                Tone pad;
                pad.freq = note(midi) * detune;
                pad.attack = 1.0;
                pad.decay = 0;
                pad.length = 2 * kBar;
                pad.release = 1.2;
                pad.level = 0.045f;
                pad.partials = {{1, 1, 1}, {2, 0.12f, 1}};
                addTone(t, at, pad);
            }
        for (int half = 0; half < 4; ++half) {
            Tone bass;
            bass.freq = note(c.bass);
            bass.attack = 0.02;
            bass.decay = 1.1;
            bass.length = 2 * kBeat;
            bass.release = 0.3;
            bass.level = half % 2 == 0 ? 0.22f : 0.15f;
            bass.partials = {{1, 1, 1}, {2, 0.45f, 1.5f}, {3, 0.12f, 2}};
            addTone(t, at + half * 2 * kBeat, bass);
        }
        // A quiet kalimba ostinato joins after the first phrase, so the loop has a rise and a rest.
        if (bar >= 4)
            for (int b = 0; b < 2; ++b)
                for (int e = 0; e < 8; ++e) {
                    static const int order[8] = {0, 2, 1, 3, 2, 1, 3, 2};
                    Tone k;
                    k.freq = note(c.tones[order[e]] + 12);
                    k.attack = 0.003;
                    k.decay = 0.22;
                    k.length = 0.9;
                    k.release = 0.1;
                    k.level = e % 2 == 0 ? 0.05f : 0.035f;
                    k.partials = {{1, 1, 1}, {3.0f, 0.08f, 3}};
                    addTone(t, at + b * kBar + e * kEighth, k);
                }
    }
}

}  // namespace

Track makeMusicBack() {
    Track t(static_cast<std::size_t>(kBars * 4 * 29400), true);
    melody(t);
    harmony(t);
    addReverb(t, 0.3f, 0.8f, 0.5f);
    normalise(t, -19.0, 0.8);
    return t;
}

}  // namespace sound
