// Oscillators, filters, reverb and loudness measure behind every generated clip.
#include "sound/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sound {

namespace {
// Adds up tones and filtered noise in a Track, then adds reverb and sets the level of the finished
// samples in place. Tones are built in a buffer of their own and noise goes in sample by sample,
// but both reach the track through calls that wrap round the end of a looping track and cut at the
// edges of a plain one. Reverb changes the loudness, so it has to come before levelling.
constexpr double kTwoPi = 6.283185307179586;

// Rises as a sine squared to 1 at the end of the attack, then falls exponentially, or holds at 1
// when decay is 0. Past length a cosine-squared fade multiplies whatever is left and stays at 0
// once release has passed.
double envelope(double t, double attack, double decay, double length, double release) {
    double e;
    if (t < attack) {
        double k = std::sin(0.5 * 3.141592653589793 * t / attack);
        e = k * k;
    } else {
        e = decay > 0 ? std::exp(-(t - attack) / decay) : 1.0;
    }
    if (t > length) {
        double k = std::cos(0.5 * 3.141592653589793 * std::min(1.0, (t - length) / release));
        e *= k * k;
    }
    return e;
}
}  // namespace

Track::Track(double seconds, bool looping)
    : s_(static_cast<std::size_t>(std::llround(seconds * kRate)), 0.0f), looping_(looping) {}

Track::Track(std::size_t samples, bool looping) : s_(samples, 0.0f), looping_(looping) {}

// On a looping track of 100 samples, index 205 lands on 5. C++ keeps the sign in a remainder, so
// -3 needs the extra n to land on 97. A plain track drops what falls outside.
void Track::add(std::int64_t i, float v) {
    auto n = static_cast<std::int64_t>(s_.size());
    if (n == 0) return;
    if (looping_) {
        i %= n;
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    s_[static_cast<std::size_t>(i)] += v;
}

void Track::addSamples(std::int64_t start, const std::vector<float>& v) {
    auto n = static_cast<std::int64_t>(s_.size());
    if (n == 0) return;
    std::int64_t i = start;
    // Only the start needs the full wrap; after that one subtraction at each end crossing is
    // enough, even when v is longer than the track. On a plain track a negative start skips
    // samples until index 0.
    if (looping_) i = ((i % n) + n) % n;
    for (float x : v) {
        if (i >= n) {
            if (!looping_) return;
            i -= n;
        }
        if (i >= 0) s_[static_cast<std::size_t>(i)] += x;
        ++i;
    }
}

void Track::mixIn(const Track& other, double startSeconds, float gain) {
    auto start = static_cast<std::int64_t>(std::llround(startSeconds * kRate));
    for (std::size_t i = 0; i < other.size(); ++i)
        add(start + static_cast<std::int64_t>(i), other.samples()[i] * gain);
}

std::vector<Partial> bellPartials() {
    return {{1, 1, 1}, {2, 0.28f, 1.8f}, {3, 0.08f, 2.6f}, {4.2f, 0.04f, 3.5f}};
}

std::vector<Partial> malletPartials() {
    return {{1, 1, 1}, {2, 0.22f, 2.2f}, {3, 0.05f, 3.0f}};
}

std::vector<Partial> glassPartials() {
    return {{1, 1, 1}, {2.76f, 0.18f, 1.7f}, {5.4f, 0.06f, 2.8f}};
}

void addTone(Track& t, double startSeconds, const Tone& tone) {
    auto start = static_cast<std::int64_t>(std::llround(startSeconds * kRate));
    auto count = static_cast<std::size_t>(std::ceil((tone.length + tone.release) * kRate));
    auto attackEnd = static_cast<std::size_t>(tone.attack * kRate);
    auto releaseStart = static_cast<std::size_t>(tone.length * kRate);
    std::vector<float> out(count, 0.0f);
    for (const Partial& p : tone.partials) {
        // Judged by the highest pitch of the glide, so a partial is left out whole instead of
        // vanishing midway. A 4000 Hz glass tone loses its 5.4 partial (21600 Hz) but keeps the
        // 2.76 one (11040 Hz).
        double top = std::max(tone.freq, tone.glideTo) * p.ratio;
        if (top > 18000.0) continue;
        // A larger decayScale makes a partial die sooner: 0.12 s with scale 1.8 gives about 0.067
        // s.
        double decay = tone.decay > 0 ? tone.decay / p.decayScale : 0.0;
        // Envelope and oscillator both advance by multiplication: no exp or sin per sample.
        double fall = decay > 0 ? std::exp(-1.0 / (decay * kRate)) : 1.0, level = tone.level * p.level,
               e = 1.0;
        double w = kTwoPi * tone.freq * p.ratio / kRate;
        double cw = std::cos(w), sw = std::sin(w), c = 1.0, s = 0.0, phase = 0.0;
        bool glide = tone.glideTo > 0;
        for (std::size_t i = 0; i < count; ++i) {
            double shape = 1.0;
            // Smoothstep ramps: as soft as a sine-squared fade at a fraction of the cost.
            if (i < attackEnd) {
                double x = static_cast<double>(i) / attackEnd;
                shape = x * x * (3 - 2 * x);
            } else {
                e *= fall;
                // At 1e-5 the partial is 100 dB below its start, so the rest of the buffer can
                // stay as it is. A tone with decay 0 never gets here, since its e stays at 1.
                if (e < 1e-5) break;
            }
            if (i >= releaseStart) {
                double x =
                    1.0 - std::min(1.0, static_cast<double>(i - releaseStart) / (tone.release * kRate));
                shape *= x * x * (3 - 2 * x);
            }
            double v;
            if (glide) {
                double time = static_cast<double>(i) / kRate;
                // Past glideTime g stays at 1 and the pitch rests on glideTo. Halfway, the
                // exponent is 1 - 0.5 * 0.5 = 0.75, so a glide from 620 to 980 Hz has already
                // reached about 874 Hz.
                double g = tone.glideTime > 0 ? std::min(1.0, time / tone.glideTime) : 1.0;
                // Glide along a curve that settles gently into the final pitch.
                double f = tone.freq * std::pow(tone.glideTo / tone.freq, 1.0 - (1.0 - g) * (1.0 - g));
                v = std::sin(phase);
                // Phase is summed step by step; computing it as frequency times time would make
                // the wave jump as the pitch moves.
                phase += kTwoPi * f * p.ratio / kRate;
            } else {
                v = s;
                // Turns the point (c, s) by one sample's angle. Both new values need the old pair,
                // hence the temporary.
                double nc = c * cw - s * sw;
                s = s * cw + c * sw;
                c = nc;
                // Rounding slowly moves the point off the unit circle, which would change the
                // volume, so it is pulled back every 1024 samples.
                if ((i & 1023) == 1023) {
                    double m = 1.0 / std::hypot(c, s);
                    c *= m;
                    s *= m;
                }
            }
            out[i] += static_cast<float>(v * e * shape * level);
        }
    }
    t.addSamples(start, out);
}

// An xorshift step: the same state always gives the same noise, and a state of zero would stay
// zero. The upper bits are scaled to the range from -1 up to, but not including, 1.
float Noise::next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// Replaces the coefficients but leaves the filter's memory alone, so addNoise can retune in the
// middle of a burst. The frequency is held below half the sample rate, and q must not be 0. Only
// the shelf uses gainDb.
void Biquad::set(Kind kind, double freq, double q, double gainDb) {
    freq = std::clamp(freq, 10.0, kRate * 0.45);
    double w0 = kTwoPi * freq / kRate, cw = std::cos(w0), alpha = std::sin(w0) / (2 * q);
    double b0, b1, b2, a0, a1, a2;
    switch (kind) {
        case Kind::LowPass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::HighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2, a0 = 1 + alpha, a1 = -2 * cw,
            a2 = 1 - alpha;
            break;
        case Kind::BandPass:
            b0 = alpha, b1 = 0, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::HighShelf:
        default: {
            // The 40 makes a the square root of the shelf's amplitude gain: 4 dB gives about 1.26,
            // whose square, about 1.58, is the gain at the top.
            double a = std::pow(10.0, gainDb / 40.0), sa = 2 * std::sqrt(a) * alpha;
            b0 = a * ((a + 1) + (a - 1) * cw + sa);
            b1 = -2 * a * ((a - 1) + (a + 1) * cw);
            b2 = a * ((a + 1) + (a - 1) * cw - sa);
            a0 = (a + 1) - (a - 1) * cw + sa;
            a1 = 2 * ((a - 1) - (a + 1) * cw);
            a2 = (a + 1) - (a - 1) * cw - sa;
            break;
        }
    }
    // Dividing by a0 here lets process leave that coefficient out.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::process(float x) {
    double y = b0_ * x + z1_;
    // z1_ takes the old z2_, so these two updates must keep their order.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
}

void addNoise(Track& t, double startSeconds, const NoiseBurst& b) {
    Noise noise(b.seed);
    Biquad filter;
    auto start = static_cast<std::int64_t>(std::llround(startSeconds * kRate));
    auto count = static_cast<std::int64_t>(std::ceil(b.length * kRate));
    // Ends on a fade of its own, so a burst cut short by its length still dies away smoothly.
    double tail = std::min(0.06, 0.25 * b.length);
    for (std::int64_t i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / kRate;
        // Retuning costs a pow and several trigonometric calls, so it is done every 16 samples.
        // Sample 0 qualifies, which sets the filter before its first use.
        if ((i & 15) == 0) {
            // Sweeps by equal ratios, so 600 to 2400 Hz passes 1200 Hz at half time. Both ends
            // must be above 0.
            double f = b.f0 * std::pow(b.f1 / b.f0, time / b.length);
            filter.set(b.kind, f, b.q);
        }
        // The release starts one tail before the end, so the fade reaches zero at b.length.
        double e = envelope(time, b.attack, b.decay, b.length - tail, tail);
        t.add(start + i, static_cast<float>(filter.process(noise.next()) * e * b.level));
    }
}

namespace {

// A delay line that feeds back on itself. The feedback passes through a one-pole low-pass, so a
// higher damp makes the treble of the echoes die sooner than the bass.
class Comb {
  public:
    explicit Comb(int size) : buf_(static_cast<std::size_t>(size), 0.0f) {}
    float process(float x, float feedback, float damp) {
        float y = buf_[i_];
        store_ = y * (1 - damp) + store_ * damp;
        buf_[i_] = x + store_ * feedback;
        if (++i_ == buf_.size()) i_ = 0;
        return y;
    }

  private:
    std::vector<float> buf_;
    std::size_t i_ = 0;
    float store_ = 0;
};

// Spreads each echo into a denser series without favouring a pitch as strongly as a comb does.
class Allpass {
  public:
    explicit Allpass(int size) : buf_(static_cast<std::size_t>(size), 0.0f) {}
    float process(float x) {
        float b = buf_[i_];
        buf_[i_] = x + b * 0.5f;
        if (++i_ == buf_.size()) i_ = 0;
        return b - x;
    }

  private:
    std::vector<float> buf_;
    std::size_t i_ = 0;
};

}  // namespace

void addReverb(Track& t, float wet, float roomSize, float damping) {
    static constexpr std::array<int, 8> combSizes = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr std::array<int, 4> allpassSizes = {556, 441, 341, 225};
    std::vector<Comb> combs(combSizes.begin(), combSizes.end());
    std::vector<Allpass> allpasses(allpassSizes.begin(), allpassSizes.end());
    // Must stay below 1 or the echoes would grow: a roomSize of 0.55 gives 0.854 and 0.8 gives
    // 0.924.
    float feedback = roomSize * 0.28f + 0.7f;
    std::vector<float>& s = t.samples();
    std::vector<float> dry = s;
    // A loop is run twice: the first pass only fills the delay lines, so in the second the tail
    // from the end already sounds under the start. A plain track's tail stops at its last sample.
    int passes = t.looping() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < s.size(); ++i) {
            float in = dry[i] * 0.015f, acc = 0;
            for (Comb& c : combs) acc += c.process(in, feedback, damping);
            for (Allpass& a : allpasses) acc = a.process(acc);
            if (pass == passes - 1) s[i] = dry[i] + acc * wet * 3.0f;
        }
}

// Finds the loudest 200 ms after a filter pair that lifts the treble by 4 dB and takes out the
// deep bass.
double peakLoudnessDb(const Track& t) {
    Biquad shelf, highpass;
    shelf.set(Biquad::Kind::HighShelf, 1681.97, 0.7072, 4.0);
    highpass.set(Biquad::Kind::HighPass, 38.135, 0.5003);
    const auto& s = t.samples();
    std::vector<double> sq(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        double y = highpass.process(shelf.process(s[i]));
        sq[i] = y * y;
    }
    constexpr std::size_t window = kRate / 5;
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < sq.size(); ++i) {
        sum += sq[i];
        // Dropping the sample that leaves the window keeps a running sum, so no window is added up
        // afresh.
        if (i >= window) sum -= sq[i - window];
        best = std::max(best, sum);
    }
    // Divides by the full window even for a shorter clip, which therefore reads lower. The floor
    // makes silence -120 dB instead of minus infinity.
    return 10.0 * std::log10(std::max(best / window, 1e-12));
}

double peakLevel(const Track& t) {
    double p = 0;
    for (float v : t.samples()) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

void normalise(Track& t, double targetDb, double peakCeiling) {
    double gain = std::pow(10.0, (targetDb - peakLoudnessDb(t)) / 20.0);
    double peak = peakLevel(t);
    // The ceiling wins over the target: a peak of 0.5 with gain 2 and ceiling 0.8 gets gain 1.6.
    // Silence has peak 0 and never reaches the division.
    if (peak * gain > peakCeiling) gain = peakCeiling / peak;
    for (float& v : t.samples()) v = static_cast<float>(v * gain);
}

double rmsDb(const Track& t) {
    double sum = 0;
    for (float v : t.samples()) sum += static_cast<double>(v) * v;
    return 10 * std::log10(std::max(sum / std::max<std::size_t>(1, t.samples().size()), 1e-12));
}

double loudestRmsDb(const Track& t, double windowSeconds) {
    const auto& s = t.samples();
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(windowSeconds * kRate));
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += static_cast<double>(s[i]) * s[i];
        if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
        best = std::max(best, sum);
    }
    // Unlike peakLoudnessDb, a clip shorter than the window is averaged over its own length.
    return 10 * std::log10(std::max(best / static_cast<double>(std::min(window, s.size())), 1e-12));
}

double effectLevelDb(const Track& t) {
    // Averages decibels, not power: -26 and -14 give -20.
    return 0.5 * (rmsDb(t) + loudestRmsDb(t, 0.05));
}

void levelRms(Track& t, double targetDb, double peakCeiling) {
    // The level is the mean of the whole clip's RMS and its loudest 50 ms (sox's "RMS lev dB" and
    // "RMS Pk dB"): a long jingle is judged by its notes, not only by its quiet tail. Peaks above the
    // knee bend smoothly towards the ceiling, so a spiky clip (a crack, a riffle)
    // reaches the same loudness as a smooth one without clipping. A few rounds make up for what the
    // bending takes.
    const double knee = 0.5 * peakCeiling;
    for (int round = 0; round < 4; ++round) {
        // Measured again each round, because the bending below lowers the level that the last gain
        // aimed at.
        double gain = std::pow(10.0, (targetDb - effectLevelDb(t)) / 20.0);
        for (float& v : t.samples()) {
            double x = v * gain, a = std::fabs(x);
            // The curve leaves the knee with slope 1, so there is no kink. With a ceiling of 0.70
            // the knee is 0.35, and 0.70 comes out at about 0.617.
            if (a > knee) a = knee + (peakCeiling - knee) * std::tanh((a - knee) / (peakCeiling - knee));
            v = static_cast<float>(x < 0 ? -a : a);
        }
    }
}

// Straight ramps that bring the first and last samples to exactly 0, cut to the track's size if it
// is shorter. On a loop they would leave a dip at the join.
void fadeEdges(Track& t, double inSeconds, double outSeconds) {
    auto& s = t.samples();
    auto in = std::min(s.size(), static_cast<std::size_t>(inSeconds * kRate));
    auto out = std::min(s.size(), static_cast<std::size_t>(outSeconds * kRate));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace sound
