// The routine scheduler.
#include "platform/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/frame_clock.h"

namespace {
// Frame times summed in doubles drift by rounding; 60 frames of 1/60 s must make one second.
constexpr double kTimeSlack = 1e-6;

// The task list is in start order, so due routines are sorted by their last wait: one that parked
// with seq 5 runs before an older one that parked again with seq 7.
bool earlierParked(const std::shared_ptr<RoutineTask>& a, const std::shared_ptr<RoutineTask>& b) {
    return a->parkedSeq < b->parkedSeq;
}
}  // namespace

namespace routine_detail {
void park(RoutineTask* task, WaitKind kind, double seconds, std::coroutine_handle<> handle) {
    if (task && task->scheduler) task->scheduler->park(task, kind, seconds, handle);
}
bool isCancelled(const RoutineTask* task) {
    return task && task->cancelled;
}
}  // namespace routine_detail

bool RoutineHandle::isRunning() const {
    auto task = task_.lock();
    return task && !task->cancelled && !task->finished;
}

void RoutineHandle::stop() {
    // Only marks the task: the routine may be stopping itself, and its frame can't be destroyed
    // while it runs. A later sweep() frees it.
    if (auto task = task_.lock()) task->cancelled = true;
}

RoutineScheduler::RoutineScheduler(const FrameClock& clock, LogSink log)
    : clock_(clock), log_(std::move(log)) {}

RoutineScheduler::~RoutineScheduler() {
    // A frame's destructor may start another routine; keep going until nothing is left.
    while (!tasks_.empty()) {
        stopAll();
        // sweep() returns at once while this is above zero, and the loop would then never end.
        running_ = 0;
        sweep();
    }
}

RoutineHandle RoutineScheduler::start(const Node* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto task = std::make_shared<RoutineTask>();
    task->owner = owner;
    task->root = std::move(routine);
    return launch(std::move(task));
}

RoutineHandle RoutineScheduler::start(const Node* owner, std::function<Routine()> body) {
    if (!body) return {};
    auto task = std::make_shared<RoutineTask>();
    task->owner = owner;
    // A lambda coroutine reads its captures from the closure, not from its frame, so the closure
    // moves into the task before it is called there.
    task->body = std::move(body);
    task->root = task->body();
    if (!task->root.valid()) return {};
    return launch(std::move(task));
}

RoutineHandle RoutineScheduler::launch(std::shared_ptr<RoutineTask> task) {
    task->ownerLife = task->owner ? lifeTokenOf(task->owner) : nullptr;
    task->scheduler = this;
    task->root.handle_.promise().task = task.get();
    task->resumePoint = task->root.handle_;
    // Listed before it runs, so that a stopAll() or stopOwnedBy() made by the body itself reaches
    // it.
    tasks_.push_back(task);
    resume(*task);
    if (!task->cancelled && !task->finished) return RoutineHandle(task);
    // Over before its first wait: free it now (it is not running any more, whoever called us).
    std::erase(tasks_, task);
    task->resumePoint = {};
    task->root = Routine();
    // Last, since destructors in the frame may still read the captures.
    task->body = nullptr;
    return {};
}

void RoutineScheduler::park(RoutineTask* task, WaitKind kind, double seconds,
                            std::coroutine_handle<> handle) {
    task->resumePoint = handle;
    task->waiting = kind;
    task->parkedFrame = clock_.frameCount();
    task->parkedSeq = ++seq_;
    if (kind == WaitKind::Scaled) task->resumeAt = clock_.time() + seconds;
    if (kind == WaitKind::Realtime) task->resumeAt = clock_.realtimeSinceStartup() + seconds;
}

void RoutineScheduler::resume(RoutineTask& task) {
    if (task.cancelled || task.finished || !task.resumePoint) return;
    if (task.ownerLife && !task.ownerLife->alive) {
        task.cancelled = true;
        return;
    }
    // Taken out before the call: a new wait stores a fresh handle through park(), and without one
    // the empty handle keeps the task from being resumed again.
    auto handle = std::exchange(task.resumePoint, {});
    task.waiting = WaitKind::None;
    task.running = true;
    // A count, because a running routine may start another: the inner one raises it to 2 and
    // leaves it at 1, which still holds back sweep().
    ++running_;
    try {
        handle.resume();
    } catch (const std::exception& e) {
        log_(std::string("a routine failed and was ended: ") + e.what());
        task.finished = true;
    } catch (...) {
        log_("a routine failed and was ended");
        task.finished = true;
    }
    --running_;
    task.running = false;
    // Asks the root, as the handle resumed above may be a nested frame's.
    if (task.root.done()) task.finished = true;
}

bool RoutineScheduler::isDue(const RoutineTask& task) const {
    if (task.cancelled || task.finished || !task.resumePoint) return false;
    // A wait tested here lasts at least until the next frame, even one of zero seconds: parked in
    // frame 10, it is first due in frame 11.
    if (task.parkedFrame >= clock_.frameCount()) return false;
    switch (task.waiting) {
        case WaitKind::Scaled:
            // Parked at 2.0 for 0.5 s, it is due at 2.5, and a clock at 2.4999995 already counts.
            return clock_.time() + kTimeSlack >= task.resumeAt;
        case WaitKind::Realtime:
            return clock_.realtimeSinceStartup() + kTimeSlack >= task.resumeAt;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::FixedStep:
            return clock_.fixedStepsThisFrame() > 0;
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::resumeDue() {
    // Collected first, because a resumed routine may start others and grow tasks_ during the loop;
    // the shared pointers keep each task alive meanwhile.
    std::vector<std::shared_ptr<RoutineTask>> due;
    for (const auto& t : tasks_) {
        if (isDue(*t)) due.push_back(t);
    }
    std::sort(due.begin(), due.end(), earlierParked);
    // An earlier routine may stop a later one; resume() skips it then.
    for (const auto& t : due) resume(*t);
    sweep();
}

void RoutineScheduler::resumeEndOfFrame() {
    std::vector<std::shared_ptr<RoutineTask>> due;
    for (const auto& t : tasks_) {
        // There is no frame test here, so a wait parked earlier in this same frame is met; one
        // parked during this phase is not in the list and waits for the next call.
        if (t->waiting == WaitKind::EndOfFrame && t->resumePoint && !t->cancelled) due.push_back(t);
    }
    std::sort(due.begin(), due.end(), earlierParked);
    for (const auto& t : due) resume(*t);
    sweep();
}

void RoutineScheduler::sweep() {
    if (running_ > 0) return;
    std::vector<std::shared_ptr<RoutineTask>> dead;
    for (const auto& t : tasks_) {
        if (t->cancelled || t->finished) dead.push_back(t);
    }
    if (dead.empty()) return;
    std::erase_if(tasks_, [](const auto& t) { return t->cancelled || t->finished; });
    // Frames go after the list is settled: their locals' destructors may start or stop routines.
    for (auto& t : dead) {
        t->resumePoint = {};
        t->root = Routine();
        t->body = nullptr;
    }
}

void RoutineScheduler::stopOwnedBy(const Node* owner) {
    for (auto& t : tasks_) {
        // Marks only, so a running routine may call this for its own owner; a null owner matches
        // the engine's own routines.
        if (t->owner == owner) t->cancelled = true;
    }
}

void RoutineScheduler::stopAll() {
    for (auto& t : tasks_) t->cancelled = true;
}

std::size_t RoutineScheduler::activeCount() const {
    return static_cast<std::size_t>(std::count_if(
        tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->cancelled && !t->finished; }));
}

std::size_t RoutineScheduler::activeCount(const Node* owner) const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [owner](const auto& t) {
        return t->owner == owner && !t->cancelled && !t->finished;
    }));
}
