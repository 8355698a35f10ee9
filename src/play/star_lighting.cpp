// StarLighting: one routine lights the stars; every frame the row is posed from the count lit.
#include "play/star_lighting.h"

#include <algorithm>
#include <string>

#include "platform/audio_out.h"
#include "platform/engine.h"

namespace {
// Callers check the result, since a row may lack one of Star1 to Star3.
Node* starOf(Node& row, int k) {
    return row.find("Star" + std::to_string(k));
}
}  // namespace

// Older routines are stopped first, or a lighting still under way would go on raising lit_ after
// the reset. The clamp also keeps k - 1 inside popAge_. Calling update() here greys the row at
// once instead of on the next frame.
void StarLighting::light(int stars) {
    stopAllRoutines();
    earned_ = std::clamp(stars, 0, 3);
    lit_ = 0;
    // A huge age counts as a finished pop, so no star swells until its turn comes.
    std::fill(std::begin(popAge_), std::end(popAge_), 1e9f);
    update();
    if (earned_ > 0) startRoutine(lighting(earned_));
}

// With three stars they light at about 0.3, 0.65 and 1.0 seconds. This routine changes only the
// count and the age; update() draws them.
Routine StarLighting::lighting(int stars) {
    co_await Wait{kFirstDelay};
    for (int k = 1; k <= stars; ++k) {
        if (k > 1) co_await Wait{kBetween};
        lit_ = k;
        // Age 0 starts the pop: scale 1.5 at first, 1.125 halfway at 0.125 s, then 1.0.
        popAge_[k - 1] = 0.0f;
        engine().audio().playEffect(kChimeClip);
    }
    if (stars == 3) celebrate();
}

void StarLighting::celebrate() {
    for (int k = 1; k <= 3; ++k) {
        Node* star = starOf(node(), k);
        if (!star) continue;
        Node* burst = engine().createNode("celebration", &node());
        burst->localPosition = star->localPosition;
        ParticleBurst& p = burst->add<ParticleBurst>();
        p.templateName = "sparkle";
        p.colour = Colour::fromBytes(255, 214, 70);
        p.count = 18;
        p.lifetime = 0.9f;
        p.speed = 160.0f;
        p.size = 9.0f;
        // The wait equals the particle lifetime, so the node goes when its sparkles have faded.
        engine().start(burst, [burst]() -> Routine {
            co_await Wait{0.9f};
            burst->destroy();
        });
    }
}

void StarLighting::update() {
    for (int k = 1; k <= 3; ++k) {
        Node* star = starOf(node(), k);
        if (!star) continue;
        star->setActive(true);
        Image* i = star->get<Image>();
        if (!i) continue;
        const bool on = k <= lit_;
        i->picture = on ? kLitPicture : kGreyPicture;
        i->colour = Colour::white();
        float& age = popAge_[k - 1];
        if (age < kPopSeconds) age += engine().deltaTime();
        float t = std::min(1.0f, age / kPopSeconds);
        // A lit star lands from a little larger; a grey one stays small and still.
        float s = on ? 1.0f + 0.5f * (1.0f - t) * (1.0f - t) : 0.85f;
        star->localScale = Vector3(s, s, 1.0f);
    }
}
