// Waiting routines as C++20 coroutines: `co_await Wait{0.35f};` inside a function returning Routine.
#pragma once

#include <memory>
#include <utility>

#include "platform/coroutine.h"

struct RoutineTask;

// Resumes on the first frame whose scaled time since the wait began reaches the seconds; always at
// least one frame later, so `Wait{0.001f}` in a loop steps once per frame. Stops with time scale 0.
struct Wait {
    float seconds = 0.0f;
};
// The same on real time, for what must move while the game is paused.
struct WaitRealtime {
    float seconds = 0.0f;
};
// Resumes in the routine phase of the next frame.
struct NextFrame {};
// Resumes on the next frame that holds at least one fixed physics step.
struct FixedStep {};
// Resumes at the end of this frame, after tweens and animations, before destruction and drawing.
struct EndOfFrame {};

enum class WaitKind { None, Scaled, Realtime, NextFrame, FixedStep, EndOfFrame };

namespace routine_detail {
void park(RoutineTask* task, WaitKind kind, double seconds, std::coroutine_handle<> handle);
bool isCancelled(const RoutineTask* task);
}  // namespace routine_detail

struct RoutineAwaiter;

// A routine body. Nothing runs until the engine starts it (Engine::start) or another routine
// awaits it (`co_await child();` runs the child to its end inside the parent).
class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto& p = h.promise();
                // A stopped routine must not run on in its parent.
                if (p.continuation && !routine_detail::isCancelled(p.task)) return p.continuation;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // The engine catches it where it resumed the routine, logs it and ends the routine.
        void unhandled_exception() { throw; }

        struct Park {
            RoutineTask* task;
            WaitKind kind;
            double seconds;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) const {
                routine_detail::park(task, kind, seconds, h);
            }
            void await_resume() const noexcept {}
        };
        Park await_transform(Wait w) { return {task, WaitKind::Scaled, w.seconds}; }
        Park await_transform(WaitRealtime w) { return {task, WaitKind::Realtime, w.seconds}; }
        Park await_transform(NextFrame) { return {task, WaitKind::NextFrame, 0.0}; }
        Park await_transform(FixedStep) { return {task, WaitKind::FixedStep, 0.0}; }
        Park await_transform(EndOfFrame) { return {task, WaitKind::EndOfFrame, 0.0}; }

        RoutineAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

  private:
    friend class RoutineScheduler;
    friend struct RoutineAwaiter;
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// `co_await child();`: the child runs at once inside the parent's routine, which goes on when it ends.
struct RoutineAwaiter {
    Routine child;
    RoutineTask* task;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) {
        if (routine_detail::isCancelled(task)) return std::noop_coroutine();
        auto& p = child.handle_.promise();
        p.task = task;
        p.continuation = parent;
        return child.handle_;
    }
    void await_resume() const noexcept {}
};

inline RoutineAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return {std::move(child), task};
}

// Refers to a started routine; it goes quiet (isRunning false) once the routine ends or is stopped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
    bool isRunning() const;
    // The routine never resumes again; its frame is freed by the engine at its next safe point.
    void stop();

  private:
    std::weak_ptr<RoutineTask> task_;
};
