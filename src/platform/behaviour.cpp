// Behaviours: routines started on their node.
#include "platform/behaviour.h"

#include "platform/engine.h"

// Passes routine calls to the engine with the node as owner, so stopping them also stops those
// started by the node's other behaviours.
std::shared_ptr<LifeToken> lifeTokenOf(const Behaviour* behaviour) {
    return behaviour->node().lifeToken();
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    return engine_->start(node_, std::move(routine));
}

RoutineHandle Behaviour::startRoutine(std::function<Routine()> body) {
    return engine_->start(node_, std::move(body));
}

void Behaviour::stopAllRoutines() {
    engine_->stopAll(node_);
}
