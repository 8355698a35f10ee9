// Easing curves for tweens: progress 0..1 in, eased progress out.
#pragma once

enum class Ease {
    Linear,
    EaseInOutSine,
    EaseOutQuart,
    EaseOutQuad,
    // What a tween uses when its caller names no curve: ease-out quad, a gentle stop.
    Default,
};

// Clamps t to 0..1 first, so every curve starts exactly at 0 and ends exactly at 1.
float ease(Ease curve, float t);
