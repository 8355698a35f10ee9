// Small synthesiser for the game's clips: enveloped tones, filtered noise, reverb, loudness.
#pragma once

#include <cstdint>
#include <vector>

namespace sound {

constexpr int kRate = 44100;

// Mono samples, nominally within -1..1. A looping buffer adds tails past its end back at its start.
class Track {
  public:
    explicit Track(double seconds, bool looping = false);
    explicit Track(std::size_t samples, bool looping);

    std::size_t size() const { return s_.size(); }
    double seconds() const { return static_cast<double>(s_.size()) / kRate; }
    bool looping() const { return looping_; }
    std::vector<float>& samples() { return s_; }
    const std::vector<float>& samples() const { return s_; }

    // Adds at sample index i; past the end it wraps when looping and is dropped otherwise.
    void add(std::int64_t i, float v);
    void addSamples(std::int64_t start, const std::vector<float>& v);
    void mixIn(const Track& other, double startSeconds, float gain = 1.0f);

  private:
    std::vector<float> s_;
    bool looping_;
};

// One partial of a tone: frequency ratio to the fundamental, level, and how much faster it dies.
struct Partial {
    float ratio = 1, level = 1, decayScale = 1;
};

struct Tone {
    double freq = 440, glideTo = 0;  // glideTo > 0 slides the pitch over glideTime
    double glideTime = 0;
    double attack = 0.005;  // seconds to full level
    double decay = 0.3;     // time constant of the exponential fall after the attack; 0 = held
    double length = 0.5;    // seconds until the release starts
    double release = 0.05;  // seconds of fade at the end, so nothing ends in a click
    float level = 0.5f;
    std::vector<Partial> partials = std::vector<Partial>(1);  // a pure sine
};

// Timbres used across the clips.
std::vector<Partial> bellPartials();
std::vector<Partial> malletPartials();
std::vector<Partial> glassPartials();

void addTone(Track& t, double startSeconds, const Tone& tone);

// Deterministic white noise.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1u) {}
    float next();  // -1..1
    float uniform() { return 0.5f * (next() + 1.0f); }

  private:
    std::uint32_t s_;
};

// Second-order filter with coefficients that may be changed per sample for sweeps.
class Biquad {
  public:
    enum class Kind { LowPass, HighPass, BandPass, HighShelf };
    void set(Kind kind, double freq, double q, double gainDb = 0);
    float process(float x);

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Band-limited noise whose centre frequency moves from f0 to f1, under an attack/decay envelope.
struct NoiseBurst {
    double length = 0.1, attack = 0.002, decay = 0.03;
    double f0 = 2000, f1 = 2000, q = 1.0;
    Biquad::Kind kind = Biquad::Kind::BandPass;
    float level = 0.3f;
    std::uint32_t seed = 1;
};
void addNoise(Track& t, double startSeconds, const NoiseBurst& burst);

// A light room: parallel damped combs into allpasses. A looping track is run twice so its tail
// flows round into its start.
void addReverb(Track& t, float wet, float roomSize = 0.7f, float damping = 0.4f);

// Loudness of the loudest 200 ms, weighted roughly as the ear hears (dB relative to full scale).
double peakLoudnessDb(const Track& t);
double peakLevel(const Track& t);
// Scales to the loudness target, but never lets a peak go above peakCeiling.
void normalise(Track& t, double targetDb, double peakCeiling);
// RMS of the whole clip in dB of full scale (what `sox FILE -n stats` calls "RMS lev dB").
double rmsDb(const Track& t);
// RMS of the loudest window of that length ("RMS Pk dB" with sox's 50 ms window).
double loudestRmsDb(const Track& t, double windowSeconds);
// An effect's loudness: the mean of the two above (50 ms window).
double effectLevelDb(const Track& t);
// Scales the clip to that loudness, bending peaks softly under the ceiling.
void levelRms(Track& t, double targetDb, double peakCeiling);
// Fades in and out over a few milliseconds: a one-shot clip must start and end at zero.
void fadeEdges(Track& t, double inSeconds, double outSeconds);

}  // namespace sound
