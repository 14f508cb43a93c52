/*
 * Checks how a game settings text turns into the values, lists and look-ups of the shared reader.
 * Each fixture test writes its XML as game.xml into a temporary search path, has the reader load
 * it by that name and then compares what the getters return. The reader is one object that keeps
 * its content between loads, so a test first loads the text it depends on. Two plain tests cover
 * the static helpers that split lists and read numbers.
 */
#include "game/content/GameXMLReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempSearchPath.h"

namespace {

// The entries are arranged to expose ordering and repeats: combo levels run 1, 5, 3, the intro id
// "a" occurs twice, two stories share level 6 and the "others" lists overlap. Changing one entry
// shifts expected values in several tests below.
const char* const kSettings = R"(<game version="g1" moodPayments="50,40,30,20,10" maxSpecialMixUsed="2"
      totalLevels="80" topLevel="60" rateLevels="5" comingSoonPos="12.5,-40" milkshakePayment="30"
      roadblocks="10,20,">
  <foods>
    <!-- the first child holds the products, whatever its name -->
    <p id="0" name="eggs" price="10" visible="1"/>
    <p id="18" name="chocolate" price="0" visible="0"/>
  </foods>
  <combos>
    <c id="1000" name="cinamonRoll" level="1" boosterMixPercent="40"/>
    <c id="1001" name="iceCream" level="5" boosterMixPercent="30"/>
    <c id="1002" name="coffe" level="3" boosterMixPercent="30"/>
  </combos>
  <boosters>
    <b id="5000" name="doubleCash" level="3" maxUses="1"/>
    <b id="5002" name="specialMix" level="8" maxUses="3"/>
  </boosters>
  <levelintros>
    <i id="a" level="7" others=""/>
    <i id="b" level="3" others="7,12"/>
    <i id="9" level="40" others="30,,31"/>
    <i id="10" level="50" others="31"/>
    <i id="a" level="99" others="13"/>
  </levelintros>
  <storyintros><s id="story_3" level="6"/><s id="story_2" level="6"/></storyintros>
  <tutorials><t id="tutorial_1" level="1"/></tutorials>
</game>)";

// GoogleTest builds a new fixture for each test, but `reader` points at the same instance each
// time, so values read by one test are still there when the next one starts.
class GameXMLReaderTest : public ::testing::Test {
protected:
    // The text has to be on disk before the load. A second call in the same test replaces the file
    // under the same name, which is how the reload tests feed new content.
    void loadSettings(const std::string& text) {
        paths.write("game.xml", text);
        reader->load("game.xml");
    }

    moxiban::testing::TempSearchPath paths;
    GameXMLReader* reader = GameXMLReader::getInstance();
};

// A trailing empty piece is dropped while leading and inner ones are kept: "10,20," gives two
// pieces, but "1,,2" gives three and ",5" gives two. An empty text gives no pieces at all.
TEST(XMLReaderSplit, ListsFollowTheCommaRules) {
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", {}}, {"7", {"7"}}, {"10,20,", {"10", "20"}}, {"1,,2", {"1", "", "2"}}, {",5", {"", "5"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XMLReader::split(c.text, ','), c.pieces) << c.text;
}

// Reading stops at the first character that is no digit, so "12abc" is 12 and "0x1A" is 0. Values
// past the range stop at the nearest int limit instead of wrapping. The lowest int is written as a
// subtraction because 2147483648 itself does not fit in an int.
TEST(XMLReaderToInt, ReadsLeadingDigits) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"12", 12},
                 {"-4", -4},
                 {"+3", 3},
                 {"12abc", 12},
                 {"abc", 0},
                 {"", 0},
                 {nullptr, 0},
                 {" 7", 7},
                 {"-", 0},
                 {"0x1A", 0},
                 {"2147483647", 2147483647},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
    for (const auto& c : cases)
        EXPECT_EQ(XMLReader::toInt(c.text), c.value) << (c.text ? c.text : "null");
}

TEST_F(GameXMLReaderTest, ReadsTheRootValues) {
    loadSettings(kSettings);
    EXPECT_EQ(reader->getId(), "g1");
    EXPECT_EQ(reader->getMaxSpecialMix(), 2);
    EXPECT_EQ(reader->getTotalLevels(), 80);
    EXPECT_EQ(reader->getTopLevel(), 60);
    EXPECT_EQ(reader->getRateLevels(), 5);
    EXPECT_EQ(reader->getMilkshakePayment(), 30);
    EXPECT_EQ(reader->getComingSoonPos(), engine::Vec2(12.5f, -40.0f));
    // The text is "10,20,": the dropped last piece means there is no third roadblock with the
    // value 0.
    EXPECT_EQ(reader->getRoadblocks(), (std::vector<int>{10, 20}));
    const int payments[] = {50, 40, 30, 20, 10};
    for (int mood = 0; mood < 5; ++mood)
        EXPECT_EQ(reader->getMoodPayment(mood), payments[mood]) << mood;
    // An index on either side of the five payments gives 0 instead of reading outside the list.
    EXPECT_EQ(reader->getMoodPayment(5), 0);
    EXPECT_EQ(reader->getMoodPayment(-1), 0);
}

TEST_F(GameXMLReaderTest, OptionalRootValuesKeepOrResetAsTheirRulesSay) {
    // The full settings go in first so that each value below can be told apart as kept from this
    // load or reset by the next.
    loadSettings(kSettings);
    // One part of "comingSoonPos" and no "milkshakePayment" keep the old values; no "rateLevels" is 0.
    loadSettings(R"(<game id="g2" moodPayments="1,2,3,4,5" maxSpecialMixUsed="1" totalLevels="9" topLevel="9"
        comingSoonPos="5" roadblocks=""><p/></game>)");
    EXPECT_EQ(reader->getId(), "g2");
    EXPECT_EQ(reader->getComingSoonPos(), engine::Vec2(12.5f, -40.0f));
    EXPECT_EQ(reader->getMilkshakePayment(), 30);
    EXPECT_EQ(reader->getRateLevels(), 0);
    // The attribute is present but empty, which splits into no pieces, so the earlier 10 and 20
    // are replaced by an empty list.
    EXPECT_TRUE(reader->getRoadblocks().empty());
}

TEST_F(GameXMLReaderTest, ReadsProductsFromTheFirstChildAndLooksUpRecords) {
    loadSettings(kSettings);
    const auto products = reader->getProducts();
    // The size is asserted, not just expected, because the lines below index the list and would
    // read past its end if it were shorter.
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].id, 0);
    EXPECT_EQ(products[0].name, "eggs");
    EXPECT_TRUE(products[0].visible);
    EXPECT_EQ(products[1].id, 18);
    EXPECT_FALSE(products[1].visible);

    const booster special = reader->getBooster(5002);
    EXPECT_EQ(special.name, "specialMix");
    EXPECT_EQ(special.level, 8);
    EXPECT_EQ(special.maxUses, 3);
    // No booster has the id 4999, so the look-up returns a blank record; callers can tell it by
    // its id of 0.
    const booster none = reader->getBooster(4999);
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.name, "");
    EXPECT_EQ(none.level, 0);
    EXPECT_EQ(none.maxUses, 0);

    auto ids = [](const std::vector<combo>& list) {
        std::vector<int> out;
        for (const auto& c : list)
            out.push_back(c.id);
        return out;
    };
    // The level given is inclusive: 3 admits the combos of level 1 and level 3 but not the one of
    // level 5.
    EXPECT_EQ(ids(reader->getComboList(3)), (std::vector<int>{1000, 1002}));
    EXPECT_EQ(ids(reader->getComboList(0)), (std::vector<int>{}));
    // The filter leaves out the combo whose id is passed, here 1001, and returns the other two.
    EXPECT_EQ(ids(reader->getComboListFilter(1001)), (std::vector<int>{1000, 1002}));
    // The list is not sorted by level: by level, "coffe" with 3 would stand at index 1 before
    // "iceCream" with 5.
    EXPECT_EQ(reader->getComboList(5)[1].name, "iceCream");
}

TEST_F(GameXMLReaderTest, IntroLookUps) {
    loadSettings(kSettings);
    const struct {
        int level;
        std::string introId;
        int associated;
    } cases[] = {
        {7, "a", 7},     // own level of a, also in the others of b: the own level wins
        {3, "b", 3},     // own level
        {12, "b", 3},    // only in the others of b
        {31, "10", 50},  // in the others of "10" and "9": text order puts "10" first
        {30, "9", 40},   // an empty piece among the others is skipped
        {13, "", 0},     // only a repeated id lists it: the first entry of an id is kept
        {99, "", 0},    {0, "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reader->getLevelIntroId(c.level), c.introId) << c.level;
        EXPECT_EQ(reader->getLevelIntroIdAssociated(c.level), c.associated) << c.level;
    }
    // Both stories have level 6. "story_3" comes first in the file, yet the id that is lower in
    // text order is returned.
    EXPECT_EQ(reader->getStoryId(6), "story_2");
    EXPECT_EQ(reader->getStoryId(5), "");
    EXPECT_EQ(reader->getTutorials().at("tutorial_1"), 1);
}

TEST_F(GameXMLReaderTest, AReloadReplacesEveryListAndAFileWithoutRootChangesNothing) {
    loadSettings(kSettings);
    loadSettings(
        R"(<game id="g3" moodPayments="7" maxSpecialMixUsed="4" totalLevels="5" topLevel="5" roadblocks="3">
      <foods><p id="4" name="pancakes" price="12" visible="1"/></foods>
      <combos/><boosters/><levelintros/><storyintros/><tutorials/></game>)");
    EXPECT_EQ(reader->getProducts().size(), 1u);
    // Level 100 is above every combo level of the first text, so a combo left over from it would
    // show up here.
    EXPECT_TRUE(reader->getComboList(100).empty());
    EXPECT_TRUE(reader->getBoosters().empty());
    EXPECT_EQ(reader->getLevelIntroId(7), "");
    EXPECT_EQ(reader->getStoryId(6), "");
    EXPECT_TRUE(reader->getTutorials().empty());
    EXPECT_EQ(reader->getMoodPayment(0), 7);
    // The new text gives a single payment, so the second one falls to 0 rather than keeping the
    // earlier 40.
    EXPECT_EQ(reader->getMoodPayment(1), 0);
    EXPECT_EQ(reader->getRoadblocks(), (std::vector<int>{3}));

    // None of these texts yields a root element, so the values of "g3" from the last good load
    // must survive each attempt.
    for (const char* broken : {"", "<game", "not xml at all"}) {
        loadSettings(broken);
        EXPECT_EQ(reader->getId(), "g3") << broken;
        EXPECT_EQ(reader->getProducts().size(), 1u) << broken;
        EXPECT_EQ(reader->getRoadblocks(), (std::vector<int>{3})) << broken;
    }
    // A file that cannot be found is treated like one without a root: the earlier total of 5
    // stays.
    paths.remove("game.xml");
    reader->load("game.xml");
    EXPECT_EQ(reader->getTotalLevels(), 5);
}

TEST_F(GameXMLReaderTest, MissingSectionsAndAttributesGiveEmptyRecordsWithoutFailing) {
    loadSettings(R"(<game id="g4"><foods><p id="3"/></foods></game>)");
    EXPECT_EQ(reader->getId(), "g4");
    ASSERT_EQ(reader->getProducts().size(), 1u);
    EXPECT_EQ(reader->getProducts()[0].name, "");
    // With the root present, a missing "totalLevels" reads as 0; it is not carried over from an
    // earlier load.
    EXPECT_EQ(reader->getTotalLevels(), 0);
    EXPECT_TRUE(reader->getComboList(10).empty());
    EXPECT_EQ(reader->getMoodPayment(0), 0);
}

}  // namespace
