/*
 * Checks the text helpers and the file helpers that work in the app's writable folder. The file
 * test builds a JavaWorld first, whose writable path is the base for relative names. Folders are
 * created from a relative name, while files are written to a full path from getDocumentPath.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <list>

#include "game/bridge/values/FileUtils.h"
#include "game/bridge/values/StringUtils.h"
#include "support/JavaWorld.h"

namespace {

using vavir::utils::FileUtils;
using vavir::utils::StringUtils;

struct SplitCase {
    const char* text;
    const char* separator;
    std::vector<std::string> pieces;
};

TEST(StringUtils, SplitAlwaysKeepsThePieceAfterTheLastSeparator) {
    // There is one piece more than there are separators: "a,b," has two and gives three, and an
    // empty text gives one empty piece. An empty separator leaves the text whole.
    const SplitCase cases[] = {
        {"a,b,", ",", {"a", "b", ""}}, {"a", ",", {"a"}},          {"", ",", {""}},
        {",", ",", {"", ""}},          {"a::b", "::", {"a", "b"}}, {"a,b", "", {"a,b"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(StringUtils::split(c.text, c.separator), c.pieces) << c.text;
    EXPECT_EQ(StringUtils::join(std::vector<std::string>{"1", "2", "3"}, ","), "1,2,3");
    EXPECT_EQ(StringUtils::join(std::list<std::string>{"x"}, ","), "x");
    EXPECT_EQ(StringUtils::toString(true), "1");
    EXPECT_EQ(StringUtils::toString(int64_t{5000000000LL}), "5000000000");
    EXPECT_EQ(StringUtils::toString(2.5), "2.5");
}

TEST(FileUtils, MakesPrivateFoldersAndWritesFilesInTheWritableFolder) {
    moxiban::testing::JavaWorld java;
    EXPECT_EQ(FileUtils::getDocumentPath("facebook.plist"), java.writablePath() + "facebook.plist");
    ASSERT_TRUE(FileUtils::createDirectory("facebook-images"));
    struct stat info {};
    ASSERT_EQ(::stat((java.writablePath() + "facebook-images").c_str(), &info), 0);
    // The mask drops the file type bits; 0700 gives access to the owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(FileUtils::createDirectory("facebook-images"));

    const std::string picture = FileUtils::getDocumentPath("facebook-images/1234.png");
    const unsigned char bytes[] = {0x89, 'P', 'N', 'G', 0};
    EXPECT_TRUE(FileUtils::createFile(bytes, sizeof bytes, picture));
    EXPECT_TRUE(FileUtils::isFileExist(picture));
    EXPECT_TRUE(FileUtils::createFile(std::string("short"), picture));
    struct stat written {};
    ::stat(picture.c_str(), &written);
    // Both contents are 5 bytes long, so 5 and not 10 shows that the second write replaced the
    // first.
    EXPECT_EQ(written.st_size, 5);
    EXPECT_FALSE(FileUtils::createFile(std::string("x"), FileUtils::getDocumentPath("missing/x.png")));
}

}  // namespace
