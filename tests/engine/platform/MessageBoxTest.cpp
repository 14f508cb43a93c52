/*
 * Exercises message boxes without a window: a shown box is appended to a log, and a confirmation
 * also waits until it is answered, dismissed or cleared. Log and waiting boxes outlive a single
 * test, so each test clears them first. Answers go to the oldest waiting box and run its callback.
 */
#include "engine/platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace engine {
namespace {

TEST(MessageBox, BoxesAreLoggedAndRecordedInOrder) {
    clearMessageBoxLog();
    moxiban::testing::LogCapture log;
    MessageBox("You should restart the game", "Clear Data");
    // A null message is accepted and recorded as an empty string.
    MessageBox(nullptr, "New language");
    auto shown = getMessageBoxLog();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].message, "You should restart the game");
    EXPECT_EQ(shown[0].title, "Clear Data");
    EXPECT_EQ(shown[1].message, "");
    EXPECT_TRUE(log.contains("Clear Data"));
    EXPECT_TRUE(log.contains("You should restart the game"));
    clearMessageBoxLog();
    EXPECT_TRUE(getMessageBoxLog().empty());
}

TEST(MessageBox, AConfirmationWaitsForItsAnswerOldestFirstAndADismissedOneNeverAnswers) {
    clearMessageBoxLog();
    std::vector<std::string> answers;
    MessageBoxConfirm("Clear?", "Clear Data", [&](bool yes) { answers.push_back(yes ? "a yes" : "a no"); });
    // The returned id is kept so that the middle box can be dismissed out of turn.
    const int second =
        MessageBoxConfirm("Again?", "B", [&](bool yes) { answers.push_back(yes ? "b yes" : "b no"); });
    MessageBoxConfirm("Third?", "C", [&](bool yes) { answers.push_back(yes ? "c yes" : "c no"); });
    EXPECT_TRUE(answers.empty()) << "nothing is answered by asking";
    ASSERT_TRUE(isMessageBoxWaiting());
    EXPECT_EQ(waitingMessageBox().title, "Clear Data");
    EXPECT_TRUE(waitingMessageBox().confirm);

    // The first answer goes to "Clear?". With the second box dismissed, the next answer reaches
    // "Third?", which gives "a no" and then "c yes".
    EXPECT_TRUE(answerMessageBox(false));
    dismissMessageBox(second);
    EXPECT_TRUE(answerMessageBox(true));
    EXPECT_FALSE(answerMessageBox(true)) << "none waits";
    EXPECT_EQ(answers, (std::vector<std::string>{"a no", "c yes"}));
    ASSERT_EQ(getMessageBoxLog().size(), 3u) << "every box shown is recorded";
    EXPECT_EQ(getMessageBoxLog()[0].message, "Clear?");

    MessageBoxConfirm("Left?", "D", [&](bool) { answers.push_back("d"); });
    // Otherwise the last box would go on waiting with a callback that refers to this test's local
    // vector.
    clearMessageBoxLog();
    EXPECT_FALSE(isMessageBoxWaiting()) << "a clear closes the boxes waiting";
}

}  // namespace
}  // namespace engine
