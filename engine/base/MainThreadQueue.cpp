/*
 * Collects tasks from other threads under a mutex and runs them on whichever thread calls drain.
 */
#include "engine/base/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

size_t MainThreadQueue::drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Most frames have nothing to run (and an empty deque still allocates).
    if (tasks_.empty()) return 0;
    // Swapping the batch out lets tasks run unlocked, so a task may post, which would otherwise
    // lock the same mutex twice.
    std::deque<std::function<void()>> running;
    running.swap(tasks_);
    lock.unlock();
    for (auto& task : running) {
        task();
    }
    return running.size();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.clear();
}

}  // namespace engine
