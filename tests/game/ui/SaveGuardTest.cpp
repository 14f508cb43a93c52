// A button handler's saves: a database failure inside them is caught there, told to the player in the
// message box and the game goes on; saves that work tell nothing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "game/data/CppSQLCipherException.h"
#include "game/ui/SaveGuard.h"
#include "game/utils/LocalizedString.h"
#include "support/BundledAssets.h"
#include "support/EngineFixture.h"

namespace {

// The bundled strings on the search path, as the game has them.
class SaveGuardTest : public moxiban::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({moxiban::testing::BundledAssets::folder()});
        LocalizedString::purge();
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        LocalizedString::purge();
        EngineFixture::TearDown();
    }
    std::vector<std::string> savedPaths_;
};

TEST_F(SaveGuardTest, ADatabaseFailureIsToldInTheMessageBoxAndTheHandlerGoesOn) {
    engine::clearMessageBoxLog();
    int after = 0;
    EXPECT_FALSE(guardSave("test", [&after] {
        ++after;
        throw CppSQLCipherException(11, "database disk image is malformed");
    }));
    ASSERT_EQ(engine::getMessageBoxLog().size(), 1u);
    EXPECT_EQ(engine::getMessageBoxLog().front().message, LocalizedString::getString("SAVE_FAILED_MESSAGE"));
    EXPECT_EQ(after, 1);

    EXPECT_TRUE(guardSave("test", [&after] { ++after; }));
    EXPECT_EQ(after, 2);
    EXPECT_EQ(engine::getMessageBoxLog().size(), 1u) << "a save that works tells nothing";
    // Any other failure is no database's and is not taken for one.
    EXPECT_THROW(guardSave("test", [] { throw std::logic_error("not a save"); }), std::logic_error);
}

}  // namespace
