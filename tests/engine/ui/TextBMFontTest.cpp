/*
 * Checks how a bitmap-font label sizes itself from a JSON descriptor of character advances, and
 * what it falls back to when the descriptor is missing or malformed. Some tests read the label's
 * content size, others ask BitmapFont::forFile directly. UiFixture empties the font cache before
 * each test, which the count of log lines relies on.
 */
#include "engine/ui/TextBMFont.h"

#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/BitmapFont.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine::ui {
namespace {

using moxiban::testing::UiFixture;

class TextBMFontTest : public UiFixture {};

// "fonts/sample.fnt.json": line height 40, default advance 20; H 30, e 18, l 10, o 19, space 12, é 18.
TEST_F(TextBMFontTest, WidthComesFromTheDescriptorsAdvances) {
    struct Case {
        const char* text;
        Size size;
    };
    // "Hello" is 30 + 18 + 10 + 10 + 19 = 87. In the two-line text "He" takes 48 and "llo" 39, so
    // the width is 48 and the height 2 * 40. An empty text still keeps one line's height.
    const Case cases[] = {
        {"Hello", Size(87, 40)},   {"Hé lo", Size(89, 40)},  // é is one character
        {"HxZ", Size(70, 40)},                               // unlisted characters take the default advance
        {"He\nllo", Size(48, 80)},                           // the longest line by the lines' height
        {"", Size(0, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextBMFont* text = TextBMFont::create(c.text, "fonts/sample.fnt");
        EXPECT_EQ(text->getContentSize(), c.size);
    }
    EXPECT_EQ(TextBMFont::create("Hé lo", "fonts/sample.fnt")->getStringLength(), 5u);
}

TEST_F(TextBMFontTest, AFontWithoutDescriptorUsesTheFixedAdvanceAndLogsOnce) {
    moxiban::testing::LogCapture log;
    TextBMFont* text = TextBMFont::create("Hello", "fonts/missing.fnt");
    EXPECT_EQ(text->getContentSize(),
              Size(5 * BitmapFont::kFallbackAdvance, BitmapFont::kFallbackLineHeight));
    // Neither a new text nor a second label on the same file may log again; the one line comes
    // from the first lookup.
    text->setString("Hello world");
    TextBMFont::create("Again", "fonts/missing.fnt");
    EXPECT_EQ(text->getContentSize().width, 11 * BitmapFont::kFallbackAdvance);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("fonts/missing.fnt.json"), std::string::npos);
    EXPECT_TRUE(BitmapFont::forFile("fonts/missing.fnt").isFallback());
}

TEST_F(TextBMFontTest, SwitchingTheFontFileMeasuresAgain) {
    TextBMFont* text = TextBMFont::create("Hello", "fonts/sample.fnt");
    text->setFntFile("fonts/other.fnt");
    EXPECT_EQ(text->getFntFile(), "fonts/other.fnt");
    // A width left over from the first font would still read 87 here.
    EXPECT_EQ(text->getContentSize().width, 5 * BitmapFont::kFallbackAdvance);
    text->setFntFile("fonts/sample.fnt");
    EXPECT_EQ(text->getContentSize().width, 87.0f);
}

TEST_F(TextBMFontTest, BadDescriptorEntriesAreLoggedAndSkipped) {
    moxiban::testing::TempDir dir;
    dir.write(
        "fonts/odd.fnt.json",
        R"({"lineHeight": 0, "defaultAdvance": 11, "advances": {"A": 30, "BC": 5, "D": -4, "E": "wide"}})");
    dir.write("fonts/broken.fnt.json", "{\"lineHeight\": ");
    // Far deeper than any descriptor: read without running out of stack.
    dir.write("fonts/deep.fnt.json",
              R"({"advances": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
    FileUtils::getInstance()->addSearchPath(dir.path());
    moxiban::testing::LogCapture log;

    const BitmapFont& odd = BitmapFont::forFile("fonts/odd.fnt");
    // A bad field costs only itself: the descriptor still counts as read, the zero line height
    // gives way to the fallback, and D and E get the file's own default of 11.
    EXPECT_FALSE(odd.isFallback());
    EXPECT_EQ(odd.getLineHeight(), BitmapFont::kFallbackLineHeight);
    EXPECT_EQ(odd.getAdvance(U'A'), 30.0f);
    EXPECT_EQ(odd.getAdvance(U'D'), 11.0f);
    EXPECT_EQ(odd.getAdvance(U'E'), 11.0f);
    for (const char* logged : {"lineHeight must be a number above 0", "advance of 'BC' skipped",
                               "advance of 'D' skipped", "advance of 'E' skipped"}) {
        EXPECT_TRUE(log.contains(logged)) << logged;
    }

    const BitmapFont& broken = BitmapFont::forFile("fonts/broken.fnt");
    EXPECT_TRUE(broken.isFallback());
    EXPECT_TRUE(log.contains("'fonts/broken.fnt.json' is not a JSON object"));

    const BitmapFont& deep = BitmapFont::forFile("fonts/deep.fnt");
    // The nested arrays are well-formed JSON but no object, so no advance is taken, and without a
    // defaultAdvance in the file A gets the fallback.
    EXPECT_EQ(deep.getAdvance(U'A'), BitmapFont::kFallbackAdvance);
    EXPECT_TRUE(log.contains("'fonts/deep.fnt.json': advances must be an object"));
}

}  // namespace
}  // namespace engine::ui
