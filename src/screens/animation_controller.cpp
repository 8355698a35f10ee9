// Play-on-show animations.
#include "screens/animation_controller.h"

#include "platform/engine.h"

void AnimationController::onEnable() {
    // looked_ is set even when no Animator is found, so the search runs once.
    if (!looked_) {
        anim = node().get<Animator>();
        looked_ = true;
    }
    if (playOnEnable && anim) anim->play(clip);
}
