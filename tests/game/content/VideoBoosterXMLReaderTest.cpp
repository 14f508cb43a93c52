/*
 * Checks which video booster limits are in force after a rules file is read. Each test writes
 * rules into a temporary search path, loads them through the singleton reader and compares its
 * three getters with the expected numbers. The reader keeps its values between loads, so it is
 * reset around each test and before each table case.
 */
#include "game/content/VideoBoosterXMLReader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LogCapture.h"
#include "support/TempSearchPath.h"

namespace {

class VideoBoosterXMLReaderTest : public ::testing::Test {
protected:
    // Resetting before and after keeps rules from other tests out of this one and leaves the
    // defaults behind for the next.
    void SetUp() override { reader->reset(); }
    void TearDown() override { reader->reset(); }

    void read(const std::string& rules) {
        paths.write("videobooster.xml", "<root>" + rules + "</root>");
        reader->loadXML(VideoBoosterXMLReader::kFileName, true);
    }

    moxiban::testing::TempSearchPath paths;
    VideoBoosterXMLReader* reader = VideoBoosterXMLReader::getInstance();
};

// A rule is taken whole or not at all. In the fourth case maxPerDay is "x", so minLevel stays 6
// from the rule before instead of becoming 9. Zero is accepted for maxPerDay, while maxPerSession
// -1 is refused.
TEST_F(VideoBoosterXMLReaderTest, TheLastWellFormedRuleHolds) {
    const struct {
        const char* rules;
        int maxPerDay, minLevel, maxPerSession;
        const char* logged;  // "" for none
    } cases[] = {
        {R"(<videobooster maxPerDay="2" minLevel="6" maxPerSession="3"/>)", 2, 6, 3, ""},
        {R"(<videobooster maxPerDay="2" minLevel="6" maxPerSession="3"/><videobooster maxPerDay="0" minLevel="9" maxPerSession="1"/>)",
         0, 9, 1, ""},
        {"", 1, 4, 1, ""},
        {R"(<videobooster maxPerDay="2" minLevel="6" maxPerSession="3"/><videobooster maxPerDay="x" minLevel="9" maxPerSession="1"/>)",
         2, 6, 3, R"(videobooster.xml: <videobooster> "maxPerDay" is "x", not a whole number)"},
        {R"(<videobooster maxPerDay="2" maxPerSession="3"/>)", 1, 4, 1, R"(lacks the attribute "minLevel")"},
        {R"(<videobooster maxPerDay="2" minLevel="6" maxPerSession="-1"/>)", 1, 4, 1, "maxPerSession -1"},
    };
    for (const auto& c : cases) {
        // Without this the empty file would still show 0, 9, 1 from the case before it instead of
        // the defaults 1, 4, 1.
        reader->reset();
        moxiban::testing::LogCapture log;
        read(c.rules);
        EXPECT_EQ(reader->getMaxPerDay(), c.maxPerDay) << c.rules;
        EXPECT_EQ(reader->getMinLevel(), c.minLevel) << c.rules;
        EXPECT_EQ(reader->getMaxPerSession(), c.maxPerSession) << c.rules;
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.rules;
        } else {
            // A case without an expected message demands complete silence, not just the absence of
            // one line.
            EXPECT_TRUE(log.lines().empty()) << c.rules;
        }
    }
}

TEST_F(VideoBoosterXMLReaderTest, WithoutTheFileTheDefaultsStay) {
    // Nothing was written to the search path, so this load finds no rules and must not disturb the
    // defaults.
    reader->loadXML(VideoBoosterXMLReader::kFileName, true);
    EXPECT_EQ(reader->getMaxPerDay(), 1);
    EXPECT_EQ(reader->getMinLevel(), 4);
    EXPECT_EQ(reader->getMaxPerSession(), 1);
}

}  // namespace
