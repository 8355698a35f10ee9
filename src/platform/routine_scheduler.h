// Keeps the started routines and resumes them in the frame phase their waits name, in queue order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/coroutine.h"
#include "platform/node_ref.h"
#include "platform/routine.h"

class FrameClock;

struct RoutineTask {
    const Node* owner = nullptr;           // null: owned by the engine itself
    std::shared_ptr<LifeToken> ownerLife;  // to refuse resuming into a freed owner, whatever happens
    std::function<Routine()> body;         // keeps a lambda body's captures alive as long as its frame
    Routine root;                          // owns the outermost frame (and through it the nested ones)
    std::coroutine_handle<> resumePoint;   // the innermost frame, parked at a wait
    WaitKind waiting = WaitKind::None;
    double resumeAt = 0.0;
    std::uint64_t parkedFrame = 0;
    std::uint64_t parkedSeq = 0;
    bool cancelled = false;
    bool finished = false;
    bool running = false;
    class RoutineScheduler* scheduler = nullptr;
};

class RoutineScheduler {
  public:
    using LogSink = std::function<void(std::string_view)>;

    RoutineScheduler(const FrameClock& clock, LogSink log);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the body at once up to its first wait. The owner is not checked here (the engine does).
    RoutineHandle start(const Node* owner, Routine routine);
    RoutineHandle start(const Node* owner, std::function<Routine()> body);

    void stopOwnedBy(const Node* owner);
    void stopAll();
    std::size_t activeCount() const;
    std::size_t activeCount(const Node* owner) const;

    // The routine phase: every wait due this frame, oldest parked first.
    void resumeDue();
    // The end-of-frame phase: the EndOfFrame waits parked before it began.
    void resumeEndOfFrame();
    // Frees the frames of ended and stopped routines; does nothing while a routine is running.
    void sweep();

    void park(RoutineTask* task, WaitKind kind, double seconds, std::coroutine_handle<> handle);

  private:
    void resume(RoutineTask& task);
    bool isDue(const RoutineTask& task) const;
    RoutineHandle launch(std::shared_ptr<RoutineTask> task);

    const FrameClock& clock_;
    LogSink log_;
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    std::uint64_t seq_ = 0;
    int running_ = 0;
};
