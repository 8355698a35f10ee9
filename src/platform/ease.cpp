// The easing curves.
#include "platform/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Turns clamped progress into eased progress with one formula per curve; the ease-out curves work
// on the remaining part u, so they start fast and slow down.
float ease(Ease curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::EaseInOutSine:
            return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) / 2.0f;
        case Ease::EaseOutQuart: {
            float u = 1.0f - t;
            // At t 0.5 this gives 1 − 0.0625 = 0.9375.
            return 1.0f - u * u * u * u;
        }
        case Ease::EaseOutQuad:
        case Ease::Default: {
            float u = 1.0f - t;
            return 1.0f - u * u;
        }
    }
    return t;
}
