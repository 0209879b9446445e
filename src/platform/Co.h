#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/ObjectId.h"

namespace lumo {

class Co;

struct CoPromise {
    ObjectId owner;                                 // the component that runs it
    uint64_t rootId = 0;                            // id of the outermost coroutine it belongs to
    std::coroutine_handle<CoPromise> continuation;  // the coroutine awaiting this one, if any

    Co get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<CoPromise> h) noexcept {
            if (auto c = h.promise().continuation) return c;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
};

// A timed step sequence run on the main loop: co_await Wait(s), WaitUnscaled(s), NextFrame(),
// WaitUntil(pred), or another Co (which runs to its end before the caller goes on). Owned by the component
// that started it and destroyed with it.
class Co {
public:
    using promise_type = CoPromise;
    Co() = default;
    explicit Co(std::coroutine_handle<CoPromise> h) : h_(h) {}
    Co(Co&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Co& operator=(Co&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Co(const Co&) = delete;
    ~Co() {
        if (h_) h_.destroy();
    }

    bool done() const { return !h_ || h_.done(); }
    std::coroutine_handle<CoPromise> handle() const { return h_; }

    // Awaiting a Co runs it as a child of the awaiting coroutine.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<CoPromise> parent) noexcept {
        h_.promise().owner = parent.promise().owner;
        h_.promise().rootId = parent.promise().rootId;
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    std::coroutine_handle<CoPromise> h_;
};

inline Co CoPromise::get_return_object() {
    return Co(std::coroutine_handle<CoPromise>::from_promise(*this));
}

// co_await Wait(seconds): resumes once that much game time has passed (a negative or NaN wait
// counts as 0 and resumes on the next frame).
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<CoPromise> h) const;
    void await_resume() const noexcept {}
};

// co_await WaitUnscaled(seconds): the same on unscaled time, so it ends while the game is paused.
struct WaitUnscaled {
    float seconds;
    explicit WaitUnscaled(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<CoPromise> h) const;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame's due pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<CoPromise> h) const;
    void await_resume() const noexcept {}
};

// co_await WaitUntil(pred): checks pred once a frame and resumes in the first frame it holds.
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred && pred(); }
    void await_suspend(std::coroutine_handle<CoPromise> h) const;
    void await_resume() const noexcept {}
};

}  // namespace lumo
