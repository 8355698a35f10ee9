// TimeBarLook: read from the countdown every frame; the countdown's rules never wait for it.
#include "play/time_bar_look.h"

#include <cmath>

#include "platform/engine.h"
#include "play/time_bar.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
const Colour kWarnColour = Colour::fromBytes(214, 40, 28);
constexpr const char* kWarnFill = "bar_fill_warn";

// The lost star's copy falls and spins a little as it fades.
class FallingMark : public Behaviour {
  public:
    float age = 0.0f;
    Vector3 from;
    void update() override {
        age += engine().deltaTime();
        float t = std::min(1.0f, age / TimeBarLook::kStarDropSeconds);
        node().localPosition = from + Vector3(8.0f * t, -70.0f * t * t, 0.0f);
        node().localRotation = -40.0f * t;
        if (Image* i = node().get<Image>()) i->colour.a = 1.0f - t;
        if (t >= 1.0f) node().destroy();
    }
};
}  // namespace

std::string TimeBarLook::clockText(float secondsLeft) {
    int s = secondsLeft <= 0.0f ? 0 : static_cast<int>(std::ceil(secondsLeft - 1e-4f));
    std::string sec = std::to_string(s % 60);
    return std::to_string(s / 60) + ":" + (sec.size() < 2 ? "0" + sec : sec);
}

void TimeBarLook::dropStar(int k) {
    Node* mark = bar->starMark(k);
    const Image* look = mark ? mark->get<Image>() : nullptr;
    if (!look) return;
    Node* copy = engine().createNode("star_drop_" + std::to_string(k), &node());
    copy->localPosition = mark->localPosition;
    Image& i = copy->add<Image>();
    i = *look;
    copy->addBehaviour<FallingMark>()->from = mark->localPosition;
}

void TimeBarLook::update() {
    if (!bar) return;
    // Stars lost since the last frame drop off the bar; a fresh start (or continue) shows them again.
    if (starsShown_ >= 0 && bar->numStar < starsShown_)
        for (int lost = starsShown_; lost > bar->numStar; --lost) dropStar(4 - lost);
    starsShown_ = bar->numStar;

    if (bar->_isTrigger1MinSound && !warned_) pulseLeft_ = kPulseSeconds;
    warned_ = bar->_isTrigger1MinSound;
    warning_ = bar->totalTime > 0.0f && bar->currentTime < kWarnShare * bar->totalTime;

    // The pulse scales the bar from whatever scale its layout gave it, and gives that back after.
    if (pulseLeft_ > 0.0f) {
        if (!pulsing_) restScale_ = node().localScale;
        pulsing_ = true;
        pulseLeft_ -= engine().deltaTime();
        float t = kPulseSeconds - pulseLeft_;
        float k = pulseLeft_ > 0.0f ? 1.0f + 0.08f * std::fabs(std::sin(t * kTwoPi)) : 1.0f;
        node().localScale = Vector3(restScale_.x * k, restScale_.y * k, restScale_.z);
    } else if (pulsing_) {
        pulsing_ = false;
        node().localScale = restScale_;
    }

    if (fill)
        if (Image* i = fill->get<Image>()) {
            if (calmFill_.empty()) calmFill_ = i->picture;
            i->picture = warning_ ? kWarnFill : calmFill_;
        }
    if (timeText)
        if (Text* t = timeText->get<Text>()) {
            t->text = clockText(bar->currentTime);
            if (calmText_.a < 0.0f) calmText_ = t->colour;
            t->colour = warning_ ? kWarnColour : calmText_;
        }
}
