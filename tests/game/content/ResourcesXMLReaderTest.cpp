/*
 * Checks how a resource descriptor becomes a flat list of files with path-like names. The fixture
 * writes each descriptor into a temporary search path, has the singleton reader load it and
 * compares the resulting names, sizes, checksums and log lines. The reader outlives each test, so
 * the tests rely on every load replacing the list it fills. Packaged and downloaded descriptors
 * fill separate lists, chosen by the flag given to loadXML.
 */
#include "game/content/ResourcesXMLReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempSearchPath.h"

namespace {

class ResourcesXMLReaderTest : public ::testing::Test {
protected:
    // The names read from a packaged descriptor with `entries` under its root.
    std::vector<std::string> namesOf(const std::string& entries) {
        paths.write("descriptor.xml", "<descriptor>" + entries + "</descriptor>");
        // With true the entries go to the local list, which is read back below; with false they
        // would go to the remote one.
        reader->loadXML(ResourcesXMLReader::kFileName, true);
        std::vector<std::string> names;
        for (const resource& file : reader->getLocalResources())
            names.push_back(file.name);
        return names;
    }

    // Builds an element with valid size and checksum, so a case using it can fail only through the
    // name or its place in the tree.
    static std::string file(const std::string& name) {
        return R"(<file name=")" + name + R"(" bytes="10" md5="0cc175b9c0f1b6a831c399e269772661"/>)";
    }

    moxiban::testing::TempSearchPath paths;
    ResourcesXMLReader* reader = ResourcesXMLReader::getInstance();
};

TEST_F(ResourcesXMLReaderTest, FilesAreNamedByTheirFolders) {
    const struct {
        std::string entries;
        std::vector<std::string> names;
    } cases[] = {
        {file("game.xml") + R"(<folder name="fx">)" + file("x.png") + R"(<folder name="a">)" + file("b.png") +
             "</folder></folder>",
         {"game.xml", "fx/x.png", "fx/a/b.png"}},
        // Reading starts at the first file: a folder before it is skipped.
        {R"(<folder name="early">)" + file("e.png") + "</folder>" + file("game.xml"), {"game.xml"}},
        // So is a folder holding only folders.
        {file("game.xml") + R"(<folder name="deep"><folder name="inner">)" + file("d.png") +
             "</folder></folder>",
         {"game.xml"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesOf(c.entries), c.names) << c.entries;
}

TEST_F(ResourcesXMLReaderTest, EntriesCarryTheirSizeAndChecksum) {
    // Called only for its reading; the returned names are not needed here.
    namesOf(R"(<file name="a.png" bytes="2048" md5="abc"/>)");
    const std::vector<resource> files = reader->getLocalResources();
    // Stops the test here on a wrong count, because files[0] is read next.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].bytes, 2048);
    // The checksum is kept as written: "abc" passes although it is far shorter than the one file()
    // writes.
    EXPECT_EQ(files[0].md5, "abc");
}

TEST_F(ResourcesXMLReaderTest, WhatIsSkippedIsLoggedWithTheFileAndTheValue) {
    // Nearly all cases begin with a valid a.png, because folders before the first file are skipped
    // for that reason alone and would hide the check under test. Each bad entry is dropped by
    // itself, so a.png remains the one name in every case.
    const struct {
        std::string entries;
        const char* logged;
    } cases[] = {
        {R"(<folder name="early"/>)" + file("a.png"),
         R"(descriptor.xml: <folder name="early"> in "" comes before the first file)"},
        {file("a.png") + R"(<file name="b.png" bytes="ten" md5="x"/>)",
         R"(descriptor.xml: <file> "bytes" is "ten")"},
        {file("a.png") + R"(<file name="b.png" md5="x"/>)", R"(<file> lacks the attribute "bytes")"},
        {file("a.png") + R"(<file name="b.png" bytes="-5" md5="x"/>)", R"(the file "b.png" has "bytes" -5)"},
        {file("a.png") + R"(<file name="b.png" bytes="5"/>)", R"(the file "b.png" has no md5)"},
        {file("a.png") + R"(<file bytes="5" md5="x"/>)",
         R"(the file name "" in "" is not a plain relative path)"},
        {file("a.png") + file("../../b.png"), R"(the file name "../../b.png")"},
        {file("a.png") + file("/etc/b.png"), R"(the file name "/etc/b.png")"},
        {file("a.png") + file("x\\b.png"), R"(the file name "x\b.png")"},
        {file("a.png") + R"(<folder name="..">)" + file("b.png") + "</folder>",
         R"(the folder name ".." in "")"},
        {file("a.png") + R"(<folder name="fx">)" + file("./b.png") + "</folder>",
         R"(the file name "./b.png" in "fx/")"},
        {file("a.png") + R"(<link name="b.png"/>)",
         R"(the element <link> in "" is neither a file nor a folder)"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, made before the reading, so that a line logged by an
        // earlier case cannot satisfy this one.
        moxiban::testing::LogCapture log;
        EXPECT_EQ(namesOf(c.entries), std::vector<std::string>{"a.png"}) << c.entries;
        EXPECT_TRUE(log.contains(c.logged)) << c.entries;
    }
}

TEST_F(ResourcesXMLReaderTest, ASecondReadingReplacesTheFirst) {
    // The same two files are read twice; a reader that appended would return four names below.
    namesOf(file("a.png") + file("b.png"));
    EXPECT_EQ(namesOf(file("a.png") + file("b.png")), (std::vector<std::string>{"a.png", "b.png"}));
    // The downloaded copy fills the other list, also when read twice.
    paths.write("download/descriptor.xml", "<descriptor>" + file("c.png") + "</descriptor>");
    // The full path is resolved while the file exists and reused after its removal, so the last
    // load asks for the very same file.
    const std::string downloaded =
        engine::FileUtils::getInstance()->fullPathForFilename("download/descriptor.xml");
    reader->loadXML(downloaded, false);
    reader->loadXML(downloaded, false);
    ASSERT_EQ(reader->getRemoteResources().size(), 1u);
    EXPECT_EQ(reader->getRemoteResources()[0].name, "c.png");
    // Reading the downloaded copy leaves the two packaged entries alone.
    EXPECT_EQ(reader->getLocalResources().size(), 2u);
    // A descriptor that cannot be read leaves its list empty rather than stale.
    paths.remove("download/descriptor.xml");
    reader->loadXML(downloaded, false);
    EXPECT_TRUE(reader->getRemoteResources().empty());
}

}  // namespace
