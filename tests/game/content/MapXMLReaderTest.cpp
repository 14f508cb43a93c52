/*
 * Checks how the map file is split into level bases and roadblocks, and how damaged items are
 * handled. The fixture wraps the given items in a map document, writes it and has the shared
 * reader load it; the tests then look positions and sides up by id. Y values are negated on the
 * way in, and a load that yields a root replaces both lists.
 */
#include "game/content/MapXMLReader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LogCapture.h"
#include "support/TempSearchPath.h"

namespace {

class MapXMLReaderTest : public ::testing::Test {
protected:
    void read(const std::string& items) {
        paths.write("maps/map.xml", "<map><levels>" + items + "</levels></map>");
        reader->load(MapXMLReader::kFileName);
    }

    moxiban::testing::TempSearchPath paths;
    // The reader is shared by all tests here, so each one reads its own items before checking
    // anything.
    MapXMLReader* reader = MapXMLReader::getInstance();
};

// An <l> with block 0 is a base, while one with another block counts as a roadblock, just like an
// <rb>. That is why id 1 has both a base and a roadblock.
TEST_F(MapXMLReaderTest, BasesAndRoadblocksWithYGrowingUpwards) {
    read(R"(<l block="0" id="1" x="120" y="300" faceX="160" faceY="320" faceSide="3" truckSide="-1"/>
            <l block="2" id="1" x="200" y="900"/>
            <rb block="1" id="2" x="10" y="-40"/>
            <l block="0" id="1" x="999" y="999" faceX="0" faceY="0" faceSide="1" truckSide="1"/>)");
    // An id without a base gives zero positions and 1 for both sides, as ids 2 and 7 show.
    const struct {
        int id;
        engine::Vec2 base, face, roadblock;
        int faceSide, truckSide;
    } cases[] = {
        // The first base of an id counts; a roadblock's id is its own.
        {1, {120, -300}, {160, -320}, {200, -900}, 3, -1},
        {2, {0, 0}, {0, 0}, {10, 40}, 1, 1},
        {7, {0, 0}, {0, 0}, {0, 0}, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reader->getBasePos(c.id), c.base) << c.id;
        EXPECT_EQ(reader->getFacePos(c.id), c.face) << c.id;
        EXPECT_EQ(reader->getRoadblockPos(c.id), c.roadblock) << c.id;
        EXPECT_EQ(reader->getFaceSide(c.id), c.faceSide) << c.id;
        EXPECT_EQ(reader->getTruckSide(c.id), c.truckSide) << c.id;
    }
    // The repeated base of id 1 stays in the list even though look-ups use the first, hence two
    // entries.
    EXPECT_EQ(reader->getBases().size(), 2u);
    EXPECT_EQ(reader->getRoadblocks().size(), 2u);
}

TEST_F(MapXMLReaderTest, AMalformedItemIsLoggedWithTheFileAndValueAndSkipped) {
    // Only bases need the face and truck attributes. The y of -2147483648 is a valid int, but its
    // negation is one above the largest int, so it is refused.
    const struct {
        const char* item;
        const char* logged;
    } cases[] = {
        {R"(<l id="3" x="1" y="2"/>)", R"(maps/map.xml: <l> lacks the attribute "block")"},
        {R"(<l block="1" id="3" x="1"/>)", R"(maps/map.xml: <l> lacks the attribute "y")"},
        {R"(<l block="0" id="3" x="1" y="2" faceX="4" faceY="5" faceSide="1"/>)",
         R"(lacks the attribute "truckSide")"},
        {R"(<l block="0" id="3" x="12px" y="2" faceX="4" faceY="5" faceSide="1" truckSide="1"/>)",
         R"(maps/map.xml: <l> "x" is "12px", not a whole number)"},
        {R"(<l block="one" id="3" x="1" y="2"/>)", R"("block" is "one")"},
        {R"(<l block="1" id="3" x="1" y="-2147483648"/>)", "out of range"},
        {R"(<l block="1" id="3" x="1" y="99999999999"/>)", R"("y" is "99999999999")"},
    };
    for (const auto& c : cases) {
        moxiban::testing::LogCapture log;
        // The good item comes after the damaged one, so it would be lost if reading stopped at the
        // first problem.
        read(std::string(c.item) +
             R"(<l block="0" id="4" x="1" y="2" faceX="3" faceY="4" faceSide="1" truckSide="1"/>)");
        EXPECT_TRUE(log.contains(c.logged)) << c.item;
        EXPECT_EQ(reader->getRoadblockPos(3), engine::Vec2::ZERO) << c.item;
        EXPECT_EQ(reader->getBasePos(3), engine::Vec2::ZERO) << c.item;
        EXPECT_EQ(reader->getBasePos(4), engine::Vec2(1, -2)) << c.item << ": the good item is kept";
    }
}

TEST_F(MapXMLReaderTest, AFileWithoutARootKeepsWhatWasRead) {
    read(R"(<l block="0" id="1" x="5" y="6" faceX="0" faceY="0" faceSide="1" truckSide="1"/>)");
    // The elements are never closed, so parsing gives no root and the base read before must
    // remain.
    paths.write("maps/map.xml", "<map><levels>");
    reader->load(MapXMLReader::kFileName);
    EXPECT_EQ(reader->getBasePos(1), engine::Vec2(5, -6));
    // A later good file replaces both lists.
    read(R"(<l block="1" id="1" x="5" y="6"/>)");
    // The new file holds a roadblock only, so the old base has to be gone.
    EXPECT_TRUE(reader->getBases().empty());
    EXPECT_EQ(reader->getRoadblocks().size(), 1u);
}

}  // namespace
