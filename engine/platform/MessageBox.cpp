#include "engine/platform/MessageBox.h"

#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::mutex& recordMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<MessageBoxRecord>& records() {
    static std::vector<MessageBoxRecord> shown;
    return shown;
}

}  // namespace

void MessageBox(const char* msg, const char* title) {
    MessageBoxRecord record{msg ? msg : "", title ? title : ""};
    log("MessageBox [%s]: %s", record.title.c_str(), record.message.c_str());
    std::lock_guard<std::mutex> lock(recordMutex());
    records().push_back(std::move(record));
}

std::vector<MessageBoxRecord> getMessageBoxLog() {
    std::lock_guard<std::mutex> lock(recordMutex());
    return records();
}

void clearMessageBoxLog() {
    std::lock_guard<std::mutex> lock(recordMutex());
    records().clear();
}

}  // namespace engine
