/*
 * Passes values through the property-list writer and reader and checks what survives. Most cases
 * go through FileUtils, by file or by memory buffer; two call the plist functions directly.
 * Reading is lenient: an unusable document gives an empty result and a bad entry costs at most
 * itself, with a log message in both cases. The log is therefore part of what is checked.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Plist.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Wraps a fragment in the XML declaration and the plist element, so that a case spells out only
// the part it is about.
std::string plistText(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

TEST(Plist, NestedValuesRoundTripWithTheirKinds) {
    moxiban::testing::TempDir dir;
    ValueMap level;
    level["id"] = Value(12);
    level["stars"] = Value(ValueVector{Value(1), Value(0), Value(3)});
    ValueMapIntKey byId;
    byId[5000] = Value("double cash");
    byId[-1] = Value(true);

    ValueMap root;
    root["int"] = Value(-42);
    root["big"] = Value(INT_MAX);
    root["real"] = Value(0.1);
    // A whole number held as a double has to be written as a real; written as an integer it would
    // come back with another kind, which the getType() check below would catch.
    root["wholeReal"] = Value(3.0);
    root["float"] = Value(0.8f);
    root["yes"] = Value(true);
    root["no"] = Value(false);
    // Holds the XML special characters together with leading and trailing white space and a line
    // break, so both escaping and exact preservation of space are covered.
    root["text"] = Value("  <b>&\"fish\" 'n' chips</b>\n ");
    root["empty"] = Value("");
    root["emptyDict"] = Value(ValueMap{});
    root["emptyArray"] = Value(ValueVector{});
    root["levels"] = Value(ValueVector{Value(level), Value(ValueVector{Value("deep")})});
    root["byId"] = Value(byId);

    std::string path = dir.file("round.plist");
    ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(root, path));
    ValueMap back = FileUtils::getInstance()->getValueMapFromFile(path);

    // What changes kind on the way: a float comes back as a double of the same written digits,
    // and integer keys come back as text.
    ValueMap expected = root;
    // Widened to double, 0.8f is about 0.800000012, which differs from 0.8. The comparison holds
    // because the file carries the short digits "0.8", and narrowing that double again gives back
    // the same float.
    expected["float"] = Value(0.8);
    expected["byId"] = Value(ValueMap{{"5000", Value("double cash")}, {"-1", Value(true)}});
    EXPECT_EQ(back, expected) << Value(back).getDescription();
    EXPECT_EQ(back["float"].asFloat(), 0.8f);
    EXPECT_EQ(back["wholeReal"].getType(), Value::Type::DOUBLE);
    EXPECT_EQ(back["int"].getType(), Value::Type::INTEGER);

    ValueVector array{Value(1), Value("two"), Value(ValueMap{{"three", Value(3.5)}})};
    ASSERT_TRUE(FileUtils::getInstance()->writeValueVectorToFile(array, dir.file("array.plist")));
    EXPECT_EQ(FileUtils::getInstance()->getValueVectorFromFile(dir.file("array.plist")), array);
}

TEST(Plist, ReadsDatesDataAndIntegersBeyondIntRange) {
    std::string text = plistText(
        "<dict>"
        "<key>when</key><date>2024-05-01T10:00:00Z</date>"
        "<key>blob</key><data>AAEC</data>"
        "<key>unsigned</key><integer>3000000000</integer>"
        "<key>huge</key><integer> 5000000000 </integer>"
        "<key>negative</key><integer>-7</integer>"
        "<key>exp</key><real>1e3</real>"
        "<key>emptyText</key><string/>"
        "</dict>");
    ValueMap map = FileUtils::getInstance()->getValueMapFromData(text.data(), text.size());
    EXPECT_EQ(map["when"], Value("2024-05-01T10:00:00Z"));
    EXPECT_EQ(map["blob"], Value("AAEC"));
    // 3000000000 is above INT_MAX (2147483647) but fits 32 unsigned bits, so it stays an integer.
    // 5000000000 fits neither and becomes a double; the spaces around its digits are ignored.
    EXPECT_EQ(map["unsigned"], Value(3000000000u));
    EXPECT_EQ(map["huge"], Value(5000000000.0));
    EXPECT_EQ(map["negative"], Value(-7));
    EXPECT_EQ(map["exp"], Value(1000.0));
    EXPECT_EQ(map["emptyText"], Value(""));
}

TEST(Plist, BadDocumentsAnswerEmptyAndAreLogged) {
    struct Case {
        const char* what;
        std::string text;
        // Part of the expected message. The returned map is empty in each of these cases, so only
        // the log tells the causes apart.
        const char* logged;
    } cases[] = {
        {"not XML", "<plist><dict>", "not readable XML"},
        {"empty", "", "not readable XML"},
        {"string root", plistText("<string>x</string>"), "no dict or array"},
        {"array root", plistText("<array><integer>1</integer></array>"), "array, not a dict"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a message from an earlier case cannot satisfy this
        // one.
        moxiban::testing::LogCapture log;
        EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromData(c.text.data(), c.text.size()).empty())
            << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
}

TEST(Plist, BadEntriesAreSkippedAndTheRestIsKept) {
    moxiban::testing::LogCapture log;
    std::string text =
        "<plist><dict><key>a</key><integer>x1</integer><key>b</key><thing/><key>c</key><true/>"
        "<key>dangling</key></dict></plist>";
    Value root = plist::parse(text.data(), text.size(), "entries.plist");
    // The unreadable integer keeps its key with the value 0, while the unknown element takes its
    // key "b" with it and the key at the end has nothing to pair with.
    ValueMap expected{{"a", Value(0)}, {"c", Value(true)}};
    EXPECT_EQ(root, Value(expected));
    EXPECT_TRUE(log.contains("entries.plist"));
    EXPECT_TRUE(log.contains("bad integer 'x1'"));
    EXPECT_TRUE(log.contains("unknown element <thing>"));
    EXPECT_TRUE(log.contains("key without a value"));
}

TEST(Plist, NullValuesAreLeftOutOfTheFile) {
    moxiban::testing::LogCapture log;
    // A property list has no element for null, so the writer drops the key together with its value
    // and names it in the log.
    ValueMap map{{"kept", Value(1)}, {"nothing", Value()}};
    std::string text = plist::serialize(map);
    EXPECT_EQ(text.find("nothing"), std::string::npos);
    EXPECT_TRUE(log.contains("'nothing'"));
    EXPECT_EQ(FileUtils::getInstance()->getValueMapFromData(text.data(), text.size()),
              (ValueMap{{"kept", Value(1)}}));
}

}  // namespace
}  // namespace engine
