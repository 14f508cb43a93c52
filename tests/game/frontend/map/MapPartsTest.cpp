// The map's parts under a finger: where a tap on a base leads, and the friends' faces.
#include "game/frontend/map/MapBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/content/LevelXMLReader.h"
#include "game/frontend/map/MapFace.h"
#include "game/frontend/map/MapFixture.h"
#include "game/frontend/pregame/PreGameScene.h"

namespace {

using moxiban::testing::MapFixture;

// Adds to the map fixture what the face test needs: friends with a chosen progress and a lookup of
// a face by its level. Both helpers work on shared state, the data manager's friends and the map
// now open, so friends are added before openMap() builds the map.
class MapPartsTest : public MapFixture {
protected:
    // A friend whose frontier is `level`.
    static void friendAt(const std::string& id, int level) {
        auto user = std::make_unique<UserData>(id, false, true);
        // Wins every level below `level` with two stars each: 3 wins levels 1 and 2, while 1 wins
        // nothing and leaves a friend at the start.
        for (int won = 1; won < level; ++won)
            user->setStars(won, 2, false, false);
        // The data manager takes the friend over and answers null when it does not. A failed
        // ASSERT here leaves only this helper, so the calling test still runs on.
        ASSERT_NE(managers::DataManager::getInstance()->addFriend(std::move(user)), nullptr);
    }
    // Gives null when no friend stands at that level. The map keeps owning the face, so the
    // pointer must not be used after the map is opened anew.
    MapFace* faceAt(int level) const {
        for (const auto& face : map()->getFaces()) {
            if (face->getLevel() == level) return face.get();
        }
        return nullptr;
    }
};

// A tap on a base, by the base and the player's state.
struct BaseTap {
    const char* name;
    // Levels won before the map opens, so won + 1 is the level to play next: with 2 won, base 3 is
    // playable, base 1 can be replayed and base 4 is inactive.
    int won;
    int tapped;  // the level whose base is tapped
    bool inputOff;
    enum { NOTHING, INTRO, ROADBLOCK, PRE_GAME } leads;
};

// Every case opens its own map, but the recorded events add up over the whole test. Each case
// therefore notes the counts before its tap and checks the difference.
TEST_F(MapPartsTest, ATapOnABaseLeadsThroughRoadblocksAndIntrosToTheLevel) {
    const BaseTap cases[] = {
        {"inactive", 2, 4, false, BaseTap::NOTHING},
        {"input off", 2, 3, true, BaseTap::NOTHING},
        {"a level to play", 2, 3, false, BaseTap::PRE_GAME},
        {"a level played before", 2, 1, false, BaseTap::PRE_GAME},
        {"an unseen intro", 3, 4, false, BaseTap::INTRO},
        {"behind a roadblock", 9, 10, false, BaseTap::ROADBLOCK},
    };
    record(game()->names.levelIntro);
    record(game()->names.activateRoadblockMap);
    for (const BaseTap& c : cases) {
        SCOPED_TRACE(c.name);
        won(c.won);
        ASSERT_NE(openMap(), nullptr);
        // The map ignores input right after it opens; half a second lets it come on before the
        // tap.
        seconds(0.5);
        const int intros = recorded(game()->names.levelIntro);
        const int roadblocks = recorded(game()->names.activateRoadblockMap);
        // The reader is shared and keeps the level of an earlier case, so it is set to -1, which
        // is no level, to show whether this tap chose one.
        LevelXMLReader::getInstance()->level = -1;
        MapBase* base = map()->getBase(c.tapped);
        ASSERT_NE(base, nullptr);
        // Set after the wait, since the map switches the input on itself while opening and would
        // undo an earlier value.
        game()->inputEnabled = !c.inputOff;
        tapNode(base->getHitLayer());
        switch (c.leads) {
            case BaseTap::NOTHING:
                // A whole second outlasts the quarter second a working tap needs, so a delayed
                // reaction would show here too.
                seconds(1.0);
                EXPECT_EQ(recorded(game()->names.levelIntro), intros);
                EXPECT_EQ(recorded(game()->names.activateRoadblockMap), roadblocks);
                EXPECT_NE(scene(), nullptr) << "still the map";
                EXPECT_EQ(LevelXMLReader::getInstance()->level, -1);
                break;
            case BaseTap::INTRO:
                ASSERT_EQ(recorded(game()->names.levelIntro), intros + 1);
                EXPECT_EQ(payloads(game()->names.levelIntro).back(), c.tapped);
                // ASSERT, because a null popup would crash the next line.
                ASSERT_NE(scene()->getLevelIntroPopup(), nullptr);
                EXPECT_TRUE(scene()->getLevelIntroPopup()->isShown());
                EXPECT_EQ(LevelXMLReader::getInstance()->level, -1) << "the level waits for the intro";
                break;
            case BaseTap::ROADBLOCK:
                EXPECT_EQ(recorded(game()->names.activateRoadblockMap), roadblocks + 1);
                EXPECT_EQ(recorded(game()->names.levelIntro), intros);
                ASSERT_NE(scene()->getRoadblockPopUp(), nullptr);
                EXPECT_TRUE(scene()->getRoadblockPopUp()->isShown());
                break;
            case BaseTap::PRE_GAME: {
                EXPECT_FALSE(game()->inputEnabled) << "off from the tap on";
                engine::Node* face = base->getState(base->getCurrentState());
                const float rest = face->getPositionY();
                // Two frames of 0.05 s stop at 0.1 s, in the middle of the bounce; the three after
                // that reach 0.25 s, when the level is chosen.
                framesOf(0.05f, 2);
                EXPECT_LT(face->getPositionY(), rest) << "the bounce dips";
                EXPECT_EQ(LevelXMLReader::getInstance()->level, -1) << "the level waits for the bounce";
                framesOf(0.05f, 3);
                EXPECT_EQ(LevelXMLReader::getInstance()->level, c.tapped);
                // Changing scenes takes effect on a later frame, so the pre-game screen is looked
                // for two frames on.
                frames(2);
                EXPECT_NE(running<PreGameScene>(), nullptr) << "the level's pre-game screen";
                break;
            }
        }
    }
}

// Taps the sign itself instead of a base. Nine levels won put the player right before the first
// roadblock.
TEST_F(MapPartsTest, ATapOnTheNextRoadblocksSignAsksToOpenIt) {
    record(game()->names.activateRoadblockMap);
    won(9);
    ASSERT_NE(openMap(), nullptr);
    seconds(0.5);
    ASSERT_FALSE(map()->getRoadblocks().empty());
    tapNode(map()->getRoadblocks().front()->getUI());
    EXPECT_EQ(recorded(game()->names.activateRoadblockMap), 1) << "the next roadblock to open";
}

// Friends 700 to 704 share level 1 and friend 800 stands alone at level 3, which gives one crowded
// face and one with a single picture.
TEST_F(MapPartsTest, AFaceFansOutUpToFourFriendsAndOpeningOneClosesTheOthers) {
    for (int i = 0; i < 5; ++i)
        friendAt("70" + std::to_string(i), 1);
    friendAt("800", 3);
    won(3);
    ASSERT_NE(openMap(), nullptr);
    seconds(0.5);
    MapFace* crowd = faceAt(1);
    MapFace* single = faceAt(3);
    ASSERT_NE(crowd, nullptr);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(crowd->getFriendCount(), 5);
    EXPECT_EQ(crowd->getPictureCount(), 4) << "five friends show four pictures";
    EXPECT_EQ(single->getPictureCount(), 1);
    EXPECT_TRUE(crowd->isVisible());
    for (int frame = 0; frame < MapFace::kPictures; ++frame)
        EXPECT_EQ(crowd->getFrame(frame)->getPosition(), crowd->getFrame(0)->getPosition()) << "a pile";

    tapNode(crowd->getFrame(0));
    EXPECT_TRUE(crowd->isOpen());
    EXPECT_TRUE(crowd->getMoreFrame()->isVisible()) << "more than one friend: the list button";
    EXPECT_NE(crowd->getFrame(1)->getPosition(), crowd->getFrame(0)->getPosition()) << "fanned out";

    // Opening the second face must reset the first fully: its flag, its list button and the
    // positions of its frames.
    tapNode(single->getFrame(0));
    EXPECT_TRUE(single->isOpen());
    EXPECT_FALSE(single->getMoreFrame()->isVisible()) << "one friend: no list button";
    EXPECT_FALSE(crowd->isOpen()) << "opening one closes the others";
    EXPECT_FALSE(crowd->getMoreFrame()->isVisible());
    EXPECT_EQ(crowd->getFrame(1)->getPosition(), crowd->getFrame(0)->getPosition());

    // If the crowd still counted itself open, this tap would close it instead.
    tapNode(crowd->getFrame(0));
    EXPECT_TRUE(crowd->isOpen()) << "a face closed that way opens again with one tap";
    EXPECT_FALSE(single->isOpen());
}

}  // namespace
