// The result panel's star row lighting up: the stars earned one after another with a chime, a short
// celebration on three, the others grey. It shows the count it is given and nothing else.
#pragma once

#include "platform/behaviour.h"

class StarLighting : public Behaviour {
  public:
    static constexpr float kFirstDelay = 0.3f;
    static constexpr float kBetween = 0.35f;
    static constexpr float kPopSeconds = 0.25f;
    static constexpr const char* kChimeClip = "sound_star";
    static constexpr const char* kLitPicture = "star_full";
    static constexpr const char* kGreyPicture = "star_empty";

    // Starts again from all grey; stars outside 0..3 are held to that range.
    void light(int stars);
    void reset() { light(0); }
    int earned() const { return earned_; }
    int lit() const { return lit_; }

    // Holds every star's look to the count lit so far, whatever else touched the row.
    void update() override;

  private:
    Routine lighting(int stars);
    void celebrate();

    int earned_ = 0;
    int lit_ = 0;
    float popAge_[3] = {1e9f, 1e9f, 1e9f};
};
