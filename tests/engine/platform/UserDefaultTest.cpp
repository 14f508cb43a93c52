/*
 * Checks the key-value store against real files in a temporary directory. A set or delete changes
 * the value in memory at once and then writes the file, or leaves the write to the end of the
 * outermost batch; the write counter makes this visible. Destroying the singleton and getting it
 * again stands for a restart, so values read after that come from disk. The store, the writable
 * path and the write hook are shared by the process, and the fixture puts them back after each
 * test.
 */
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWritable_ = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->setWritablePath(dir_.path());
        // Dropped after the path has changed, so the next getInstance() builds a store on the
        // temporary directory and not on the earlier one.
        UserDefault::destroyInstance();
    }
    void TearDown() override {
        // Cleared first, because a test that stops early may leave its hook installed and later
        // tests would then fail to write.
        FileUtils::getInstance()->setAtomicWriteHook(nullptr);
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(savedWritable_);
    }

    // What a new process would see.
    static UserDefault* restart() {
        // Pointers from an earlier getInstance() are invalid after this; callers continue with the
        // returned one or ask again.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    moxiban::testing::TempDir dir_;
    std::string savedWritable_;
};

TEST_F(UserDefaultTest, AbsentKeysAnswerTheDefaults) {
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getFilePath(), dir_.file("UserDefault.xml"));
    EXPECT_TRUE(store->getBoolForKey("rated", true));
    EXPECT_EQ(store->getIntegerForKey("askToPIO", 7), 7);
    EXPECT_EQ(store->getFloatForKey("musicVolume", 0.4f), 0.4f);
    EXPECT_EQ(store->getDoubleForKey("lastTimeDownload", 2.5), 2.5);
    EXPECT_EQ(store->getStringForKey("lang", "en"), "en");
    EXPECT_FALSE(store->hasKey("lang"));
    EXPECT_EQ(store->getWriteCount(), 0u);
    // Reading absent keys neither adds them nor creates the file.
    EXPECT_FALSE(std::filesystem::exists(store->getFilePath()));
}

TEST_F(UserDefaultTest, ValuesSurviveARestartWithTheirKinds) {
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("rated", true);
    store->setIntegerForKey("initTS", 1714557600);
    store->setFloatForKey("effectsVolume", 0.8f);
    store->setDoubleForKey("lastTimeDownload", 1714557600.25);
    // The ampersand and angle brackets have to be escaped in the file and restored on reading.
    store->setStringForKey("lang", "fr & <de>");
    store->setStringForKey("gone", "soon");
    store->deleteValueForKey("gone");
    // Six sets and one delete of an existing key, each written on its own.
    EXPECT_EQ(store->getWriteCount(), 7u);

    store = restart();
    EXPECT_TRUE(store->getBoolForKey("rated"));
    EXPECT_EQ(store->getIntegerForKey("initTS"), 1714557600);
    EXPECT_EQ(store->getFloatForKey("effectsVolume"), 0.8f);
    // The fraction .25 is exact in binary, and a double holds this number without loss, so strict
    // equality is right here.
    EXPECT_EQ(store->getDoubleForKey("lastTimeDownload"), 1714557600.25);
    EXPECT_EQ(store->getStringForKey("lang"), "fr & <de>");
    EXPECT_FALSE(store->hasKey("gone"));
    // The counter belongs to the instance and starts again at 0; loading the file does not count
    // as a write.
    EXPECT_EQ(store->getWriteCount(), 0u);

    // The file is a plain property-list dict.
    ValueMap onDisk = FileUtils::getInstance()->getValueMapFromFile(store->getFilePath());
    EXPECT_EQ(onDisk["initTS"], Value(1714557600));
    EXPECT_EQ(onDisk["rated"], Value(true));
}

TEST_F(UserDefaultTest, EverySetWritesAndReadsDoNot) {
    UserDefault* store = UserDefault::getInstance();
    store->setFloatForKey("musicVolume", 0.4f);
    store->setFloatForKey("musicVolume", 0.4f);
    store->getFloatForKey("musicVolume");
    // Deleting a key that does not exist changes nothing and is not written, whereas the second
    // set above was written although its value was the same.
    store->deleteValueForKey("never-set");
    EXPECT_EQ(store->getWriteCount(), 2u);
    // Writes even though nothing is pending.
    store->flush();
    EXPECT_EQ(store->getWriteCount(), 3u);
}

TEST_F(UserDefaultTest, ABatchWritesOnceAtItsOutermostEndAndOnlyWhenSomethingChanged) {
    UserDefault* store = UserDefault::getInstance();
    {
        // The write happens when this object goes out of scope. The end of the inner batch only
        // reduces the nesting and writes nothing.
        UserDefault::Batch outer;
        store->setIntegerForKey("askToPIO", 1);
        {
            UserDefault::Batch inner;
            store->setIntegerForKey("askToPIO", 2);
            store->setStringForKey("lang", "de");
        }
        store->deleteValueForKey("lang");
        EXPECT_EQ(store->getIntegerForKey("askToPIO"), 2) << "values change at once";
        EXPECT_EQ(store->getWriteCount(), 0u);
    }
    EXPECT_EQ(store->getWriteCount(), 1u);
    // The restart invalidates `store`, so the lines below fetch the instance again.
    EXPECT_EQ(restart()->getIntegerForKey("askToPIO"), 2);
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("lang"));
    {
        UserDefault::Batch nothing;
        UserDefault::getInstance()->getIntegerForKey("askToPIO");
    }
    // This counter belongs to the store made by the restart above, so 0 means that the batch with
    // only a read wrote nothing.
    EXPECT_EQ(UserDefault::getInstance()->getWriteCount(), 0u);
}

TEST_F(UserDefaultTest, AnInterruptedWriteNeverReplacesTheGoodFile) {
    UserDefault::getInstance()->setIntegerForKey("askToPIO", 1);
    UserDefault::getInstance()->setStringForKey("lang", "es");

    // The process dies after the temporary file is written and before the rename.
    FileUtils::getInstance()->setAtomicWriteHook(
        [](const std::string&, const std::string&) { return false; });
    moxiban::testing::LogCapture log;
    UserDefault::getInstance()->setIntegerForKey("askToPIO", 2);
    // Memory and disk now differ: memory has 2, while the file still has 1 from the last write
    // that completed.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("askToPIO"), 2);
    EXPECT_TRUE(log.contains("could not be saved"));
    FileUtils::getInstance()->setAtomicWriteHook(nullptr);

    // The temporary file stays behind, as after a kill; files that only look alike are not the store's.
    auto strays = [this] {
        // Lists names that start with the temporary prefix. Both a real leftover and the
        // look-alike written below match it.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("UserDefault.xml.tmp-", 0) == 0) names.push_back(name);
        }
        return names;
    };
    ASSERT_EQ(strays().size(), 1u);
    dir_.write("UserDefault.xml.tmp-ab", "not one of its temporaries");
    dir_.write("facebook.plist.tmp-ABCDEF", "another file's");
    moxiban::testing::LogCapture startLog;
    UserDefault* store = restart();
    // Starting the store removes its own leftover but keeps the name whose ending does not fit, so
    // cleanup needs more than a matching prefix.
    EXPECT_EQ(strays(), std::vector<std::string>{"UserDefault.xml.tmp-ab"});
    EXPECT_TRUE(std::filesystem::exists(dir_.file("facebook.plist.tmp-ABCDEF")));
    EXPECT_TRUE(startLog.contains("left by a write that never finished"));
    // The new value existed only in the temporary file and in the old process's memory; after the
    // restart the last completed write counts.
    EXPECT_EQ(store->getIntegerForKey("askToPIO"), 1);
    EXPECT_EQ(store->getStringForKey("lang"), "es");
    // Writing works again afterwards.
    store->setIntegerForKey("askToPIO", 3);
    EXPECT_EQ(restart()->getIntegerForKey("askToPIO"), 3);
}

TEST_F(UserDefaultTest, AFailedWriteKeepsTheValueInMemoryAndIsLogged) {
    UserDefault* store = UserDefault::getInstance();
    // Without its directory the file cannot be created, which makes the write fail without a hook.
    std::filesystem::remove_all(dir_.path());
    moxiban::testing::LogCapture log;
    store->setStringForKey("lang", "it");
    EXPECT_TRUE(log.contains("could not be saved"));
    EXPECT_EQ(store->getStringForKey("lang"), "it");
}

TEST_F(UserDefaultTest, AnUnreadableFileStartsAnEmptyStore) {
    dir_.write("UserDefault.xml", "<plist><dict><key>lang</key>");
    moxiban::testing::LogCapture log;
    UserDefault* store = UserDefault::getInstance();
    EXPECT_FALSE(store->hasKey("lang"));
    EXPECT_TRUE(log.contains("UserDefault.xml"));
    // The broken file does not block later writes: the next set replaces it with a readable one.
    store->setStringForKey("lang", "pt");
    EXPECT_EQ(restart()->getStringForKey("lang"), "pt");
}

TEST_F(UserDefaultTest, NullKeysAreRefused) {
    moxiban::testing::LogCapture log;
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey(nullptr, 1);
    // A read with a null key answers the default that was passed in, just like a read of an absent
    // key.
    EXPECT_EQ(store->getIntegerForKey(nullptr, 5), 5);
    EXPECT_EQ(store->getWriteCount(), 0u);
    EXPECT_TRUE(log.contains("null key"));
}

}  // namespace
}  // namespace engine
