#pragma once

#include <chrono>
#include <future>
#include <utility>

namespace unstack::platform {

// One piece of start-up work run on a worker thread while the main thread does another, such as
// loading the font and painting the icons while the window and its GL context are made. Take()
// waits for the result. Desktop only: the browser build has no threads and does the work in turn.
template <class T>
class BackgroundTask {
#ifdef __EMSCRIPTEN__
public:
    // No threads in the browser: the work is done at once, in turn, and is ready when made.
    template <class F>
    explicit BackgroundTask(F&& work) : result_(std::forward<F>(work)()) {}

    T Take() { return std::move(result_); }
    bool Ready() const { return true; }

private:
    T result_;
#else
public:
    template <class F>
    explicit BackgroundTask(F&& work) : future_(std::async(std::launch::async, std::forward<F>(work))) {}

    T Take() { return future_.get(); }
    // True once the work is done, so a frame loop can take the result without waiting.
    bool Ready() const { return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

private:
    std::future<T> future_;
#endif
};

}  // namespace unstack::platform
