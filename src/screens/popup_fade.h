// Fades every picture under a node in or out together, each up to its own full colour.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/colour.h"
#include "platform/node_ref.h"
#include "platform/routine.h"

class PopupFade : public Behaviour {
  public:
    float fadeDelay = 0.0f;
    float fadeTime = 0.5f;
    bool fadeInOnStart = false;
    bool fadeOutOnStart = false;
    // The first fade in starts from clear instead of from what is showing.
    bool logInitialFadeSequence = false;

    struct Captured {
        NodeRef node;
        Colour colour;
    };
    // The pictures' full colours, taken on the first fade.
    std::vector<Captured> colors;

    void start() override;

    void FadeIn() { FadeIn(fadeTime); }
    void FadeIn(float time) { begin(time); }
    void FadeOut() { FadeOut(fadeTime); }
    void FadeOut(float time) { begin(-time); }

    bool isFading() const { return running_.isRunning(); }
    // The level reached so far: 0 clear, 1 full.
    float level() const { return level_; }

  private:
    void begin(float signedTime);
    Routine onStart();
    Routine fade(float signedTime);
    void capture();
    void apply();

    RoutineHandle running_;
    float level_ = 1.0f;
};
