/*
 * Logs each box and keeps it in process-wide lists under one mutex: a record of what was shown and
 * a queue of yes-or-no boxes awaiting an answer. A confirm box enters both. Answering takes the
 * front of the queue, dismissing removes by id, and the callback runs on the thread that gives the
 * answer.
 */
#include "engine/platform/MessageBox.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct Waiting {
    int id;
    MessageBoxRecord record;
    std::function<void(bool)> answered;
};

std::mutex& recordMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<MessageBoxRecord>& records() {
    static std::vector<MessageBoxRecord> shown;
    return shown;
}

std::deque<Waiting>& waiting() {
    static std::deque<Waiting> boxes;
    return boxes;
}

// Guarded by `recordMutex`, like the lists. It is raised before use, so the first id is 1.
int& lastId() {
    static int id = 0;
    return id;
}

}  // namespace

void MessageBox(const char* msg, const char* title) {
    MessageBoxRecord record{msg ? msg : "", title ? title : ""};
    log("MessageBox [%s]: %s", record.title.c_str(), record.message.c_str());
    std::lock_guard<std::mutex> lock(recordMutex());
    records().push_back(std::move(record));
}

int MessageBoxConfirm(const char* msg, const char* title, std::function<void(bool yes)> answered) {
    MessageBoxRecord record{msg ? msg : "", title ? title : "", true};
    log("MessageBox [%s] (yes or no): %s", record.title.c_str(), record.message.c_str());
    std::lock_guard<std::mutex> lock(recordMutex());
    // Copied, because the queue entry below takes the record itself.
    records().push_back(record);
    const int id = ++lastId();
    waiting().push_back({id, std::move(record), std::move(answered)});
    return id;
}

bool answerMessageBox(bool yes) {
    std::function<void(bool)> answered;
    {
        std::lock_guard<std::mutex> lock(recordMutex());
        if (waiting().empty()) return false;
        // Moved out before the pop destroys the entry that holds it.
        answered = std::move(waiting().front().answered);
        waiting().pop_front();
    }
    // Outside the lock: the answer may show another box.
    if (answered) answered(yes);
    return true;
}

bool isMessageBoxWaiting() {
    std::lock_guard<std::mutex> lock(recordMutex());
    return !waiting().empty();
}

MessageBoxRecord waitingMessageBox() {
    std::lock_guard<std::mutex> lock(recordMutex());
    // Returns a copy, which stays valid when the box is answered or dismissed after the lock is
    // released.
    return waiting().empty() ? MessageBoxRecord{} : waiting().front().record;
}

void dismissMessageBox(int id) {
    std::lock_guard<std::mutex> lock(recordMutex());
    // An id already answered or unknown removes nothing. The box stays in the log either way.
    std::erase_if(waiting(), [id](const Waiting& box) { return box.id == id; });
}

std::vector<MessageBoxRecord> getMessageBoxLog() {
    std::lock_guard<std::mutex> lock(recordMutex());
    return records();
}

void clearMessageBoxLog() {
    std::lock_guard<std::mutex> lock(recordMutex());
    records().clear();
    // The id counter is not reset, so an id from before the clear does not match a box shown
    // later.
    waiting().clear();
}

}  // namespace engine
