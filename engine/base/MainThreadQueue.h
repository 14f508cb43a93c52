#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Work handed to the game thread from elsewhere (HTTP responses, console commands, the Java
// world's later answers). The director drains it at the start of every frame.
class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    // Safe from any thread.
    void post(std::function<void()> task);
    // Runs every task queued before the call; tasks posted meanwhile wait for the next drain.
    // Answers how many ran.
    size_t drain();
    size_t pending() const;
    // Drops everything queued (tests reset between cases).
    void clear();

private:
    MainThreadQueue() = default;
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace engine
