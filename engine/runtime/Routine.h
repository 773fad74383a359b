#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the loop.
//
//   engine::Routine Blink() {
//       co_await engine::WaitSeconds(0.2f);   // scaled game time
//       co_await engine::NextFrame();
//       co_await OtherRoutine();              // runs to its end first
//   }
//   StartCoroutine(Blink());
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedUpdate, Until, Child, Async };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // target time for Seconds / RealSeconds
    std::function<bool()> condition;  // Until: resume when true
    uint64_t child = 0;               // Child: routine id to wait for
    int64_t frame = 0;                // frame in which the routine suspended
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { if (h_) h_.destroy(); h_ = o.h_; o.h_ = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { if (h_) h_.destroy(); }
    Handle Release() { Handle h = h_; h_ = {}; return h; }
    bool valid() const { return static_cast<bool>(h_); }

    // co_await of a routine inside a routine: starts it under the same owner and waits for its end.
    struct ChildAwaiter {
        Routine* child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{this}; }

private:
    Handle h_;
};

// What StartCoroutine returns; used to stop that routine or to wait for it.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

// A result that arrives later; a routine can co_await it.
class AsyncOperation {
public:
    AsyncOperation() : s_(std::make_shared<State>()) {}
    bool isDone() const { return s_->done; }
    float progress() const { return s_->done ? 1.0f : s_->progress; }
    void SetProgress(float p) { s_->progress = p; }
    void Complete() { s_->done = true; s_->progress = 1; }

private:
    struct State { bool done = false; float progress = 0; };
    std::shared_ptr<State> s_;
};

namespace detail {
template <class Fill>
struct WaitAwaiter {
    Fill fill;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { fill(h.promise().wait); }
    void await_resume() const noexcept {}
};
template <class Fill> WaitAwaiter<Fill> MakeWait(Fill f) { return WaitAwaiter<Fill>{std::move(f)}; }
int64_t CurrentFrame();
double ScaledNow();
double RealNow();
}  // namespace detail

inline auto NextFrame() {
    return detail::MakeWait([](WaitState& w) { w = {}; w.kind = WaitKind::NextFrame; w.frame = detail::CurrentFrame(); });
}
inline auto WaitSeconds(float s) {
    return detail::MakeWait([s](WaitState& w) {
        w = {}; w.kind = WaitKind::Seconds; w.until = detail::ScaledNow() + s; w.frame = detail::CurrentFrame();
    });
}
inline auto WaitRealSeconds(float s) {
    return detail::MakeWait([s](WaitState& w) {
        w = {}; w.kind = WaitKind::RealSeconds; w.until = detail::RealNow() + s; w.frame = detail::CurrentFrame();
    });
}
inline auto WaitEndOfFrame() {
    return detail::MakeWait([](WaitState& w) { w = {}; w.kind = WaitKind::EndOfFrame; w.frame = detail::CurrentFrame(); });
}
inline auto WaitFixedUpdate() {
    return detail::MakeWait([](WaitState& w) { w = {}; w.kind = WaitKind::FixedUpdate; w.frame = detail::CurrentFrame(); });
}
inline auto WaitUntil(std::function<bool()> c) {
    return detail::MakeWait([c = std::move(c)](WaitState& w) mutable {
        w = {}; w.kind = WaitKind::Until; w.condition = std::move(c); w.frame = detail::CurrentFrame();
    });
}
inline auto WaitWhile(std::function<bool()> c) {
    return WaitUntil([c = std::move(c)] { return !c(); });
}
inline auto WaitAsync(AsyncOperation op) {
    return WaitUntil([op] { return op.isDone(); });
}
inline auto WaitFor(Coroutine c) {
    return detail::MakeWait([c](WaitState& w) {
        w = {}; w.kind = WaitKind::Child; w.child = c.id; w.frame = detail::CurrentFrame();
    });
}

}  // namespace engine
