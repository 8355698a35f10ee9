// Short effects: soft sine and bell tones, glides and filtered noise, never hard-edged waves.
#include "sound/clips.h"

#include <cmath>
#include <tuple>

namespace sound {

namespace {

// Every effect is set to one loudness (effectLevelDb), with head-room left under full scale; the
// rewarding ones (a pair removed, a star, the win) a little above the rest.
constexpr double kEffectLoudness = -19.0;  // the music channel's clock keeps the peak measure
constexpr double kEffectRms = -20.5;
constexpr double kRewardRms = -17.0;
constexpr double kPeakCeiling = 0.70;

Track finish(Track t, double reverb = 0.12, double rms = kEffectRms) {
    if (reverb > 0) addReverb(t, static_cast<float>(reverb), 0.55f, 0.5f);
    fadeEdges(t, 0.001, 0.02);
    levelRms(t, rms, kPeakCeiling);
    fadeEdges(t, 0.001, 0.02);
    return t;
}

Tone bell(double freq, double decay, float level) {
    Tone t;
    t.freq = freq;
    t.attack = 0.004;
    t.decay = decay;
    t.length = decay * 5;
    t.release = 0.05;
    t.level = level;
    t.partials = bellPartials();
    return t;
}

}  // namespace

double note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Track makeSelect() {
    // A small rising drop of water.
    Track t(0.22);
    Tone pop;
    pop.freq = 620;
    pop.glideTo = 980;
    pop.glideTime = 0.05;
    pop.attack = 0.003;
    pop.decay = 0.045;
    pop.length = 0.15;
    pop.release = 0.03;
    pop.level = 0.5f;
    pop.partials = {{1, 1, 1}, {2, 0.12f, 2}};
    addTone(t, 0, pop);
    return finish(t);
}

Track makeDeSelect() {
    // The same drop falling back, a little softer.
    Track t(0.22);
    Tone pop;
    pop.freq = 900;
    pop.glideTo = 560;
    pop.glideTime = 0.06;
    pop.attack = 0.003;
    pop.decay = 0.05;
    pop.length = 0.15;
    pop.release = 0.03;
    pop.level = 0.4f;
    pop.partials = {{1, 1, 1}, {2, 0.1f, 2}};
    addTone(t, 0, pop);
    return finish(t);
}

Track makeEat() {
    // Two bright bell notes a fifth apart and a breath of shimmer: the reward of a matched pair.
    Track t(0.75);
    addTone(t, 0.0, bell(note(88), 0.12, 0.45f));   // E6
    addTone(t, 0.075, bell(note(95), 0.16, 0.4f));  // B6
    NoiseBurst air;
    air.length = 0.12;
    air.decay = 0.04;
    air.f0 = 7000;
    air.f1 = 9000;
    air.q = 0.8;
    air.level = 0.05f;
    air.seed = 7;
    addNoise(t, 0.075, air);
    return finish(t, 0.16, kRewardRms);
}

Track makeButtonClick() {
    Track t(0.09);
    Tone tick;
    tick.freq = 1500;
    tick.glideTo = 1150;
    tick.glideTime = 0.02;
    tick.attack = 0.001;
    tick.decay = 0.012;
    tick.length = 0.07;
    tick.release = 0.01;
    tick.level = 0.5f;
    addTone(t, 0, tick);
    NoiseBurst click;
    click.length = 0.02;
    click.attack = 0.0005;
    click.decay = 0.004;
    click.f0 = click.f1 = 3200;
    click.q = 1.2;
    click.level = 0.25f;
    click.seed = 3;
    addNoise(t, 0, click);
    return finish(t, 0.0);
}

Track makeShuffle() {
    // A riffle of soft paper flicks over a faint whoosh.
    Track t(0.8);
    NoiseBurst whoosh;
    whoosh.length = 0.7;
    whoosh.attack = 0.2;
    whoosh.decay = 0.2;
    whoosh.f0 = 600;
    whoosh.f1 = 2400;
    whoosh.q = 0.7;
    whoosh.level = 0.12f;
    whoosh.seed = 11;
    addNoise(t, 0.02, whoosh);
    Noise jitter(99);
    double time = 0.03;
    for (int i = 0; i < 16; ++i) {
        NoiseBurst flick;
        flick.length = 0.035;
        flick.attack = 0.001;
        flick.decay = 0.008;
        flick.f0 = 2200 + 1800 * jitter.uniform();
        flick.f1 = flick.f0 * 0.8;
        flick.q = 1.6;
        float arc = std::sin(3.14159f * (i + 0.5f) / 16);  // rises and falls across the riffle
        flick.level = 0.35f * (0.4f + 0.6f * arc);
        flick.seed = 100 + i;
        addNoise(t, time, flick);
        time += 0.022 + 0.018 * (1 - arc) + 0.006 * jitter.uniform();
    }
    return finish(t, 0.1);
}

Track makeCantMove() {
    // Two soft low knocks stepping down: "not those two", without a buzz.
    Track t(0.45);
    for (auto [start, midi, level] : {std::tuple{0.0, 63, 0.5f}, std::tuple{0.11, 58, 0.45f}}) {
        Tone knock;
        knock.freq = note(midi) * 1.05;
        knock.glideTo = note(midi);
        knock.glideTime = 0.02;
        knock.attack = 0.004;
        knock.decay = 0.07;
        knock.length = 0.22;
        knock.release = 0.04;
        knock.level = level;
        knock.partials = {{1, 1, 1}, {2, 0.25f, 1.8f}, {3, 0.06f, 2.5f}};
        addTone(t, start, knock);
    }
    return finish(t, 0.1);
}

Track makeIceBreak() {
    // A crisp crack, then glassy crumbs tinkling down.
    Track t(0.9);
    NoiseBurst crack;
    crack.length = 0.09;
    crack.attack = 0.0008;
    crack.decay = 0.022;
    crack.f0 = 4200;
    crack.f1 = 1800;
    crack.q = 0.9;
    crack.kind = Biquad::Kind::BandPass;
    crack.level = 0.9f;
    crack.seed = 21;
    addNoise(t, 0, crack);
    Noise pick(5);
    double time = 0.03;
    for (int i = 0; i < 11; ++i) {
        Tone crumb;
        crumb.freq = 2000 + 2200 * pick.uniform();
        crumb.attack = 0.001;
        crumb.decay = 0.025 + 0.03 * pick.uniform();
        crumb.length = crumb.decay * 5;
        crumb.release = 0.02;
        crumb.level = 0.22f * (1.0f - i / 13.0f);
        crumb.partials = glassPartials();
        addTone(t, time, crumb);
        time += 0.02 + 0.045 * pick.uniform();
    }
    return finish(t, 0.14);
}

Track makeFallDown() {
    // A short downward slide that settles with a soft tap.
    Track t(0.45);
    NoiseBurst slide;
    slide.length = 0.22;
    slide.attack = 0.04;
    slide.decay = 0.12;
    slide.f0 = 2600;
    slide.f1 = 500;
    slide.q = 0.9;
    slide.level = 0.25f;
    slide.seed = 31;
    addNoise(t, 0, slide);
    Tone glide;
    glide.freq = 560;
    glide.glideTo = 300;
    glide.glideTime = 0.18;
    glide.attack = 0.02;
    glide.decay = 0.09;
    glide.length = 0.2;
    glide.release = 0.04;
    glide.level = 0.18f;
    addTone(t, 0, glide);
    Tone tap;
    tap.freq = 180;
    tap.glideTo = 140;
    tap.glideTime = 0.03;
    tap.attack = 0.002;
    tap.decay = 0.05;
    tap.length = 0.15;
    tap.release = 0.03;
    tap.level = 0.5f;
    tap.partials = {{1, 1, 1}, {2.0f, 0.3f, 2}};
    addTone(t, 0.19, tap);
    return finish(t, 0.08);
}

Track makeIceAdd() {
    // Frost forming: glass notes climbing a pentatonic run over a rising hiss.
    Track t(1.0);
    const int run[] = {84, 86, 88, 91, 93, 96};  // C6 D6 E6 G6 A6 C7
    for (int i = 0; i < 6; ++i) {
        Tone g;
        g.freq = note(run[i]);
        g.attack = 0.003;
        g.decay = 0.16;
        g.length = 0.6;
        g.release = 0.05;
        g.level = 0.26f;
        g.partials = glassPartials();
        addTone(t, 0.05 * i, g);
    }
    NoiseBurst frost;
    frost.length = 0.5;
    frost.attack = 0.25;
    frost.decay = 0.15;
    frost.f0 = 3000;
    frost.f1 = 8500;
    frost.q = 1.0;
    frost.level = 0.08f;
    frost.seed = 41;
    addNoise(t, 0, frost);
    return finish(t, 0.2);
}

Track makeGameWin() {
    // A bell arpeggio up to a held major chord over a warm pad, with a few sparkles.
    Track t(2.6);
    const int arp[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) addTone(t, 0.12 * i, bell(note(arp[i]), 0.22, 0.34f));
    for (int midi : {84, 88, 91}) addTone(t, 0.52, bell(note(midi), 0.55, 0.26f));
    for (int midi : {60, 64, 67}) {
        Tone pad;
        pad.freq = note(midi);
        pad.attack = 0.25;
        pad.decay = 0;
        pad.length = 1.2;
        pad.release = 1.0;
        pad.level = 0.1f;
        pad.partials = {{1, 1, 1}, {2, 0.15f, 1}};
        addTone(t, 0.45, pad);
        pad.freq *= 1.003;  // a hair of detune keeps the pad from sounding static
        addTone(t, 0.45, pad);
    }
    Noise pick(77);
    for (int i = 0; i < 7; ++i) {
        Tone s;
        s.freq = note(96 + static_cast<int>(pick.uniform() * 8));
        s.attack = 0.002;
        s.decay = 0.06;
        s.length = 0.3;
        s.release = 0.03;
        s.level = 0.08f;
        s.partials = glassPartials();
        addTone(t, 0.6 + 0.11 * i + 0.04 * pick.uniform(), s);
    }
    return finish(t, 0.22, kRewardRms);
}

Track makeTimeTick() {
    // Tick-tock of a soft wooden clock; two seconds that loop while the last minute runs.
    Track t(2.0, true);
    for (int i = 0; i < 4; ++i) {
        Tone block;
        block.freq = i % 2 == 0 ? 1250 : 940;
        block.attack = 0.0015;
        block.decay = 0.018;
        block.length = 0.12;
        block.release = 0.02;
        block.level = 0.5f;
        block.partials = {{1, 1, 1}, {2.7f, 0.2f, 2.5f}};
        addTone(t, 0.5 * i + 0.01, block);
        NoiseBurst knock;
        knock.length = 0.03;
        knock.attack = 0.0005;
        knock.decay = 0.005;
        knock.f0 = knock.f1 = 2500;
        knock.q = 1.4;
        knock.level = 0.12f;
        knock.seed = 50 + i;
        addNoise(t, 0.5 * i + 0.01, knock);
    }
    addReverb(t, 0.1f, 0.5f, 0.5f);
    normalise(t, kEffectLoudness, kPeakCeiling);
    return t;
}

Track makeStar() {
    // One bright bell with a sparkle on top: a result star lighting up.
    Track t(0.6);
    addTone(t, 0.0, bell(note(91), 0.14, 0.45f));   // G6
    addTone(t, 0.0, bell(note(103), 0.08, 0.18f));  // G7
    NoiseBurst glint;
    glint.length = 0.08;
    glint.decay = 0.03;
    glint.f0 = 8000;
    glint.f1 = 10000;
    glint.q = 0.8;
    glint.level = 0.05f;
    glint.seed = 21;
    addNoise(t, 0.01, glint);
    return finish(t, 0.14, kRewardRms);
}

const std::vector<Clip>& clips() {
    static const std::vector<Clip> all = {
        {"eat", makeEat, false},
        {"select", makeSelect, false},
        {"deSelect", makeDeSelect, false},
        {"sound_gamewin", makeGameWin, false},
        {"sound_star", makeStar, false},
        {"sound_button_click", makeButtonClick, false},
        {"sound_shuffle", makeShuffle, false},
        {"sound_cant_move", makeCantMove, false},
        {"sound_ice_break", makeIceBreak, false},
        {"sound_fall_down", makeFallDown, false},
        {"sound_ice_add", makeIceAdd, false},
        {"time_tick", makeTimeTick, true},
        {"music_back", makeMusicBack, true},
    };
    return all;
}

}  // namespace sound
