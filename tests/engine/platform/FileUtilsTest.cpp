/*
 * Exercises FileUtils on real files in a temporary folder: finding names through the search paths,
 * reading whole files, writing by way of a temporary file, and handling folders. A name once found
 * keeps its answer until a purge or a change of search paths, so the order of writes and lookups
 * matters in these tests. FileUtils is a singleton whose paths, write hook and read counter
 * outlast a test. The fixture restores the paths and clears the hook, and the tests compare the
 * counter with its value at the start.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Each case gets its own folders as search paths and writable path; the singleton is put back after.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files_ = FileUtils::getInstance();
        savedPaths_ = files_->getSearchPaths();
        savedWritable_ = files_->getWritablePath();
        // The folders need not exist yet; a test makes them by writing files below them.
        files_->setSearchPaths({dir_.file("a"), dir_.file("b")});
    }
    void TearDown() override {
        // The hook refers to locals of the test. Clearing it here covers a test that ends early at
        // a failed ASSERT.
        files_->setAtomicWriteHook(nullptr);
        files_->setSearchPaths(savedPaths_);
        files_->setWritablePath(savedWritable_);
    }

    // Gives the permission bits without the file type, or -1 when stat fails, which no real mode
    // can equal.
    static int modeOf(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
    }

    moxiban::testing::TempDir dir_;
    FileUtils* files_ = nullptr;
    std::vector<std::string> savedPaths_;
    std::string savedWritable_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderAndPrependedPathsComeFirst) {
    dir_.write("a/both.txt", "a");
    dir_.write("b/both.txt", "b");
    dir_.write("b/only_b.txt", "b");
    dir_.write("c/both.txt", "c");

    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"both.txt", dir_.file("a/both.txt")},
        {"only_b.txt", dir_.file("b/only_b.txt")},
        {"nowhere.txt", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(files_->fullPathForFilename(c.name), c.expected) << c.name;

    // The true puts the path in front. both.txt was resolved to a/both.txt above, so the new
    // answer also shows that adding a path drops cached ones.
    files_->addSearchPath(dir_.file("c"), true);
    // The path was given without a closing slash and is kept with one.
    EXPECT_EQ(files_->getSearchPaths().front(), dir_.file("c/"));
    EXPECT_EQ(files_->fullPathForFilename("both.txt"), dir_.file("c/both.txt"));
    EXPECT_EQ(files_->fullPathForFilename("only_b.txt"), dir_.file("b/only_b.txt"));

    // Absolute names bypass the search paths.
    EXPECT_EQ(files_->fullPathForFilename(dir_.file("b/both.txt")), dir_.file("b/both.txt"));
    EXPECT_EQ(files_->fullPathForFilename(dir_.file("b/gone.txt")), "");
    // A folder is not a file.
    EXPECT_EQ(files_->fullPathForFilename("both.txt/"), "");
    dir_.write("b/fonts/f.fnt", "f");
    EXPECT_TRUE(files_->isDirectoryExist("fonts"));
    EXPECT_TRUE(files_->isDirectoryExist(dir_.file("b/fonts")));
    EXPECT_FALSE(files_->isDirectoryExist("both.txt"));
}

TEST_F(FileUtilsTest, ResolvedPathsStayCachedUntilPurged) {
    dir_.write("b/sheet.plist", "b");
    EXPECT_EQ(files_->fullPathForFilename("sheet.plist"), dir_.file("b/sheet.plist"));

    // An earlier search path gains the file: the cached answer stands until the purge.
    dir_.write("a/sheet.plist", "a");
    EXPECT_EQ(files_->fullPathForFilename("sheet.plist"), dir_.file("b/sheet.plist"));
    files_->purgeCachedEntries();
    EXPECT_EQ(files_->fullPathForFilename("sheet.plist"), dir_.file("a/sheet.plist"));

    // Changing the search paths drops the cache too.
    files_->setSearchPaths({dir_.file("b")});
    EXPECT_EQ(files_->fullPathForFilename("sheet.plist"), dir_.file("b/sheet.plist"));

    // A miss is not cached: the file can appear later.
    EXPECT_EQ(files_->fullPathForFilename("later.txt"), "");
    dir_.write("b/later.txt", "x");
    EXPECT_EQ(files_->fullPathForFilename("later.txt"), dir_.file("b/later.txt"));
}

TEST_F(FileUtilsTest, WholeFileReadsAreCountedAndAMissingFileAnswersEmptyAndIsLogged) {
    // The length is given because the text holds a null byte, at which a plain C string would end
    // after two characters.
    const std::string bytes("pl\0ist\n", 7);
    dir_.write("a/data.bin", bytes);
    size_t before = files_->getReadCount();

    Data data = files_->getDataFromFile("data.bin");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize()), bytes);
    EXPECT_EQ(files_->getStringFromFile("data.bin"), bytes);
    EXPECT_EQ(files_->getFileSize("data.bin"), 7);
    // The two whole-file reads count, while asking for the size does not.
    EXPECT_EQ(files_->getReadCount(), before + 2);

    moxiban::testing::LogCapture log;
    EXPECT_TRUE(files_->getDataFromFile("levels/level_99.xml").isNull());
    EXPECT_EQ(files_->getStringFromFile("levels/level_99.xml"), "");
    EXPECT_TRUE(log.contains("levels/level_99.xml"));
    // Failed reads leave the counter alone.
    EXPECT_EQ(files_->getReadCount(), before + 2);
    EXPECT_EQ(files_->getFileSize("levels/level_99.xml"), -1);
    EXPECT_FALSE(files_->isFileExist("levels/level_99.xml"));
}

// Reads take the whole file whatever its size says: empty, far larger than one read's guess, or a
// file that reports no size at all (the kernel's).
TEST_F(FileUtilsTest, WholeFileReadsTakeEveryByte) {
    std::string large(300000, 'x');
    // Every seventh byte gets a value from 0 to 250, null bytes among them, so the content is not
    // uniform and a lost or repeated block can show.
    for (size_t i = 0; i < large.size(); i += 7)
        large[i] = static_cast<char>(i % 251);
    dir_.write("a/empty.txt", "");
    dir_.write("a/large.bin", large);
    const size_t before = files_->getReadCount();
    EXPECT_EQ(files_->getStringFromFile("empty.txt"), "");
    // An empty file gives null Data just as a missing one does, so isNull cannot tell them apart.
    // The read still counts, which makes four with the other three here.
    EXPECT_TRUE(files_->getDataFromFile("empty.txt").isNull());
    EXPECT_EQ(files_->getStringFromFile("large.bin"), large);
    EXPECT_EQ(files_->getDataFromFile("large.bin").bytes(),
              std::vector<unsigned char>(large.begin(), large.end()));
    EXPECT_EQ(files_->getReadCount(), before + 4);

    const std::string unsized = "/proc/self/cmdline";
    // The kernel reports size 0 for this file although it has content. Where it is missing or
    // reports another size, the case cannot be tested and is skipped.
    if (!files_->isFileExist(unsized) || files_->getFileSize(unsized) != 0) GTEST_SKIP() << "no " << unsized;
    std::ifstream in(unsized, std::ios::binary);
    // The expected bytes come through a plain stream, so they do not depend on the code under
    // test.
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(files_->getStringFromFile(unsized), expected);
}

TEST_F(FileUtilsTest, WritesReplaceTheFileAndLeaveNoTemporaryFiles) {
    std::string target = dir_.file("out.txt");
    ASSERT_TRUE(files_->writeStringToFile("first", target));
    ASSERT_TRUE(files_->writeDataToFile(Data("second", 6), target));
    EXPECT_EQ(files_->getStringFromFile(target), "second");
    // The {} is an end iterator, so this counts the folder's entries: out.txt alone, although it
    // was written twice.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);

    moxiban::testing::LogCapture log;
    // Writing does not create missing parent folders; it fails and logs the path.
    EXPECT_FALSE(files_->writeStringToFile("x", dir_.file("no/such/folder/out.txt")));
    EXPECT_TRUE(log.contains("no/such/folder/out.txt"));
}

TEST_F(FileUtilsTest, AnInterruptedWriteLeavesTheOldFileIntact) {
    std::string target = dir_.file("save.txt");
    ASSERT_TRUE(files_->writeStringToFile("good", target));

    std::string tempSeen;
    // The hook runs once the temporary file is written and before it takes the target's place.
    // Returning false breaks the write off at that point and makes it report failure.
    files_->setAtomicWriteHook([&](const std::string& temp, const std::string&) {
        tempSeen = temp;
        return false;
    });
    EXPECT_FALSE(files_->writeStringToFile("half-written", target));
    files_->setAtomicWriteHook(nullptr);

    EXPECT_EQ(files_->getStringFromFile(target), "good");
    // The temporary file was complete and beside the target, as a crash would leave it.
    EXPECT_EQ(std::filesystem::path(tempSeen).parent_path(), std::filesystem::path(target).parent_path());
    // The broken-off write does not delete its temporary file, so the content can still be read
    // here.
    EXPECT_EQ(files_->getStringFromFile(tempSeen), "half-written");
}

TEST_F(FileUtilsTest, FoldersAreCreatedPrivateAndRemovedWithTheirContent) {
    std::string nested = dir_.file("x/y/z");
    ASSERT_TRUE(files_->createDirectory(nested));
    // Parents made on the way get mode 0700 as well, not just the last folder.
    for (const char* level : {"x", "x/y", "x/y/z"})
        EXPECT_EQ(modeOf(dir_.file(level)), 0700) << level;
    EXPECT_TRUE(files_->createDirectory(nested));  // already there

    dir_.write("x/y/z/f.txt", "f");
    // A file already has this name, so the call fails, unlike the one above, where an existing
    // folder counts as success.
    EXPECT_FALSE(files_->createDirectory(dir_.file("x/y/z/f.txt")));
    EXPECT_TRUE(files_->renameFile(dir_.file("x/y/z/f.txt"), dir_.file("x/g.txt")));
    EXPECT_TRUE(files_->removeFile(dir_.file("x/g.txt")));
    // Removing what is already gone is a failure, for a file here and for a folder at the end of
    // the test.
    EXPECT_FALSE(files_->removeFile(dir_.file("x/g.txt")));

    dir_.write("x/y/z/h.txt", "h");
    // x still holds y/z/h.txt, so the removal has to go down the whole tree.
    EXPECT_TRUE(files_->removeDirectory(dir_.file("x")));
    EXPECT_FALSE(files_->isDirectoryExist(dir_.file("x")));
    EXPECT_FALSE(files_->removeDirectory(dir_.file("x")));
}

TEST_F(FileUtilsTest, WritablePathIsTheSetFolderOrAPrivatePerProcessFolder) {
    // The parent data does not exist either, so the whole path is created. It comes back with a
    // closing slash, ready for a file name to be appended.
    files_->setWritablePath(dir_.file("data/user"));
    EXPECT_EQ(files_->getWritablePath(), dir_.file("data/user/"));
    EXPECT_TRUE(files_->isDirectoryExist(dir_.file("data/user")));

    files_->setWritablePath("");
    std::string fallback = files_->getWritablePath();
    ASSERT_FALSE(fallback.empty());
    EXPECT_EQ(fallback.back(), '/');
    EXPECT_TRUE(files_->isDirectoryExist(fallback));
    EXPECT_EQ(modeOf(fallback), 0700);
    // Asking again must give the same folder, or files written in one run would end up in
    // different places.
    EXPECT_EQ(files_->getWritablePath(), fallback);
}

}  // namespace
}  // namespace engine
