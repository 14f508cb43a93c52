#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct MessageBoxRecord {
    std::string message;
    std::string title;
    // A box with yes and no.
    bool confirm = false;
};

// The platform's native message box. There is no screen: the box is logged and recorded, and
// tests read the record.
void MessageBox(const char* msg, const char* title);

// The native box with a yes and a no button. The answer reaches `answered` later, on the main
// thread: here when the player's answer is given to `answerMessageBox`. Answers the box's id.
int MessageBoxConfirm(const char* msg, const char* title, std::function<void(bool yes)> answered);
// The oldest box waiting for an answer takes it (its callback runs); false when none waits.
bool answerMessageBox(bool yes);
bool isMessageBoxWaiting();
// The oldest box waiting, for a reader (an empty record when none waits).
MessageBoxRecord waitingMessageBox();
// A box whose asker has gone closes without an answer.
void dismissMessageBox(int id);

// Every box shown since the last clear, oldest first. Safe from any thread.
std::vector<MessageBoxRecord> getMessageBoxLog();
// Also closes the boxes still waiting, unanswered.
void clearMessageBoxLog();

}  // namespace engine
