#pragma once

#include <string>
#include <vector>

namespace engine {

// The platform's native message box. There is no screen: the box is logged and recorded, and
// tests read the record.
void MessageBox(const char* msg, const char* title);

struct MessageBoxRecord {
    std::string message;
    std::string title;
};

// Every box shown since the last clear, oldest first. Safe from any thread.
std::vector<MessageBoxRecord> getMessageBoxLog();
void clearMessageBoxLog();

}  // namespace engine
