#include "engine/platform/MessageBox.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace engine {
namespace {

TEST(MessageBox, BoxesAreLoggedAndRecordedInOrder) {
    clearMessageBoxLog();
    moxiban::testing::LogCapture log;
    MessageBox("You should restart the game", "Clear Data");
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

}  // namespace
}  // namespace engine
