#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/scene/async_operation.h"
#include "platform/scene/coroutine.h"

namespace sb {

/// What a suspended routine waits for.
struct Wait {
    enum class Kind { NextFrame, Seconds, EndOfFrame, Until, Operation };
    Kind kind = Kind::NextFrame;
    float seconds = 0;            // Seconds: game time
    std::function<bool()> until;  // Until: resumes once it returns true
    std::shared_ptr<AsyncOperation> operation;
};

struct RoutineId {
    uint64_t value = 0;
    bool operator==(const RoutineId&) const = default;
};

/// A timed routine: a coroutine that a component starts with StartRoutine and that suspends on
/// `co_await WaitSeconds(0.5f)`, `co_await NextFrame()` and the other waits below. Write routines as
/// member functions taking their arguments by value: a lambda's captures die with the lambda.
class Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct promise_type {
        Wait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes on the next frame.
inline detail::WaitAwaiter NextFrame() { return {Wait{Wait::Kind::NextFrame, 0, {}, {}}}; }
/// Resumes once `seconds` of game time have passed, counted frame by frame from the next frame. A wait
/// that is not a finite number is logged and taken as 0: the next frame.
inline detail::WaitAwaiter WaitSeconds(float seconds) { return {Wait{Wait::Kind::Seconds, seconds, {}, {}}}; }
/// Resumes at the end of this frame, after rendering.
inline detail::WaitAwaiter EndOfFrame() { return {Wait{Wait::Kind::EndOfFrame, 0, {}, {}}}; }
/// Resumes on the first frame on which `condition` holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Until, 0, std::move(condition), {}}};
}
/// Resumes on the first frame after `operation` has finished.
inline detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return {Wait{Wait::Kind::Operation, 0, {}, std::move(operation)}};
}

}  // namespace sb
