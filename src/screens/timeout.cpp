// Timeout and TimeoutDisable: counts that live with the engine, not the node, so a hidden node still
// keeps its appointment.
#include "screens/timeout.h"

#include "platform/engine.h"

void Timeout::start() {
    engine().destroyAfter(&node(), TIME_OUT);
}

void TimeoutDisable::start() {
    if (counted_) return;
    counted_ = true;
    NodeRef ref(&node());
    const float seconds = TIME_OUT;
    engine().startDetached([ref, seconds]() -> Routine {
        co_await Wait{seconds};
        if (Node* n = ref.get()) n->setActive(false);
    });
}
