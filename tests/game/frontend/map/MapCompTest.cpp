// The scrolling map: the drag, the window of pieces and bases, where the truck stands, and the
// unlock animation after a won level.
#include "game/frontend/map/MapComp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/content/GameXMLReader.h"
#include "game/content/MapXMLReader.h"
#include "game/events/FrontEndEventNames.h"
#include "game/frontend/map/MapBase.h"
#include "game/frontend/map/MapFace.h"
#include "game/frontend/map/MapFixture.h"
#include "game/frontend/map/MapRoadblock.h"

namespace {

using moxiban::testing::MapFixture;

// The helpers read the map afresh through map() at the time of the call, because openMap replaces
// the scene and leaves earlier map pointers stale. They dereference it unchecked, so a map must be
// open first. Levels count from 1 here while getLevels() counts from 0: base(3) reads entry 2.
class MapCompTest : public MapFixture {
protected:
    engine::Vec2 base(int level) const { return map()->getLevels()[static_cast<size_t>(level - 1)].position; }
    engine::Vec2 truck() const { return map()->getTruck()->getPosition(); }
    // The truck parks beside the base, not on it: a base at (200, 500) puts it at (260, 510). The
    // offsets here and in the next two helpers repeat the map's own layout, so moving the parking
    // spot there means changing them too.
    engine::Vec2 atBase(int level) const { return base(level) + engine::Vec2(60, 10); }
    // Measured from the first roadblock, the one that setRoadblock(1, ...) opens in these tests.
    engine::Vec2 atSign() const {
        return map()->getRoadblocks().front()->getPosition() + engine::Vec2(60, -70);
    }
    engine::Vec2 atComingSoon() const { return map()->getComingSoonPosition() + engine::Vec2(110, 70); }
    int shownPieces() const {
        int shown = 0;
        for (const auto& piece : map()->getPieces())
            shown += piece.sprite ? 1 : 0;
        return shown;
    }
    // The map's window holds exactly the pieces and bases the rule lets in, for its y now.
    void expectWindow() const {
        // The map's y falls as higher parts come into view, so the limits are taken against -b. At
        // y -2000, pieces whose topY lies between 1000 and 5000 are in, and bases between 1000 and
        // 3500. Both ends are exclusive.
        const float b = map()->getPositionY();
        for (size_t i = 0; i < map()->getPieces().size(); ++i) {
            const auto& piece = map()->getPieces()[i];
            const bool inside = -b - 1000 < piece.topY && piece.topY < 3000 - b;
            EXPECT_EQ(piece.sprite != nullptr, inside) << "piece " << i << " at y " << b;
            // Exactly 1 or 0, with nothing in between, so call this once the map has come to rest.
            EXPECT_EQ(piece.shown, inside ? 1.0f : 0.0f) << "piece " << i;
        }
        for (size_t i = 0; i < map()->getLevels().size(); ++i) {
            const float y = map()->getLevels()[i].position.y;
            EXPECT_EQ(map()->getLevels()[i].base != nullptr, -b - 1000 < y && y < 1500 - b)
                << "level " << i + 1 << " at y " << b;
        }
        EXPECT_LE(map()->boundBaseCount(), MapComp::kPoolSize);
    }
};

// Compares each axis by itself with a tolerance of 0.01, since positions reached through an
// animation carry float rounding.
MATCHER_P(Near, point, "") {
    return std::fabs(arg.x - point.x) < 0.01f && std::fabs(arg.y - point.y) < 0.01f;
}

TEST_F(MapCompTest, ADragOfTenMovesTheMapFifteenOverHalfASecondEasingOut) {
    won(6);
    ASSERT_NE(openMap(), nullptr);
    seconds(0.5);
    ASSERT_TRUE(game()->inputEnabled);
    const float start = map()->getPositionY();
    // Room of 20 on both sides, so that the movement of 15 is not cut short at a bound, which
    // would spoil the distances below.
    ASSERT_GT(start, map()->getLowerBound() + 20);
    ASSERT_LT(start, map()->getUpperBound() - 20);

    dragBy({320, 400}, 10.0f);
    // Two frames of 0.125 make 0.25 seconds, half the movement's time. A steady pace would have
    // covered 7.5 by then, so more than that shows the easing out. 0.125 is exact in binary, so
    // four frames add up to exactly half a second.
    framesOf(0.125f, 2);
    const float half = map()->getPositionY() - start;
    EXPECT_GT(half, 7.5f) << "ahead of a steady pace";
    EXPECT_LT(half, 15.0f);
    framesOf(0.125f, 2);
    EXPECT_NEAR(map()->getPositionY() - start, 15.0f, 0.01f);
    framesOf(0.125f, 4);
    EXPECT_NEAR(map()->getPositionY() - start, 15.0f, 0.01f) << "it stops there";

    // The finger down the other way moves it down as far again.
    dragBy({320, 400}, -10.0f);
    seconds(0.6);
    EXPECT_NEAR(map()->getPositionY(), start, 0.01f);
}

TEST_F(MapCompTest, TheMapNeverScrollsBeyondItsBoundsAndItsWindowFollows) {
    ASSERT_NE(openMap(), nullptr);
    seconds(0.5);
    expectWindow();
    const int piecesAtStart = shownPieces();
    EXPECT_GT(piecesAtStart, 0);
    EXPECT_LT(piecesAtStart, static_cast<int>(map()->getPieces().size())) << "only the pieces near the view";

    // The 0.2 seconds after each drag are shorter than the half second a movement takes, so the
    // next drag lands on a map still moving. The bounds are therefore checked in mid-movement as
    // well as at rest.
    for (int drag = 0; drag < 40; ++drag) {
        dragBy({320, 300}, -200.0f);
        framesOf(0.1f, 2);
        EXPECT_LE(map()->getPositionY(), map()->getUpperBound());
        EXPECT_GE(map()->getPositionY(), map()->getLowerBound());
    }
    // Lets the last movement run out before the exact comparison with the bound.
    seconds(1.0);
    EXPECT_FLOAT_EQ(map()->getPositionY(), map()->getLowerBound()) << "the top of the map, far from level 1";
    expectWindow();
    EXPECT_EQ(map()->getLevels().front().base, nullptr) << "level 1's base went back to the pool";

    for (int drag = 0; drag < 40; ++drag) {
        dragBy({320, 300}, 200.0f);
        framesOf(0.1f, 2);
        EXPECT_GE(map()->getPositionY(), map()->getLowerBound());
    }
    seconds(1.0);
    EXPECT_FLOAT_EQ(map()->getPositionY(), map()->getUpperBound()) << "the bottom of the map";
    expectWindow();
    // The base may be another object of the pool than at the start, so its number and visibility
    // are checked too: a reused base must be set up again for its new level.
    ASSERT_NE(map()->getLevels().front().base, nullptr) << "bound again";
    EXPECT_EQ(map()->getLevels().front().base->getID(), 1);
    EXPECT_TRUE(map()->getLevels().front().base->isVisible());
}

TEST_F(MapCompTest, ThePoolNeverGrowsALevelWithNoFreeBaseGetsNone) {
    ASSERT_NE(openMap(), nullptr);
    seconds(0.5);
    ASSERT_EQ(map()->getPool().size(), static_cast<size_t>(MapComp::kPoolSize));
    // As if fifty levels stood in the window: every base of the pool is taken.
    for (const auto& base : map()->getPool()) {
        // Marks the free bases as taken without giving them a level. Those already bound stay as
        // they are.
        if (!base->isInUse()) base->setInUse(true);
    }
    std::vector<int> unbound;
    for (int level = 1; level <= static_cast<int>(map()->getLevels().size()); ++level) {
        if (!map()->getBase(level)) unbound.push_back(level);
    }
    // Without a level lacking a base, the loop below would check nothing and still pass.
    ASSERT_FALSE(unbound.empty());
    for (int level : unbound) {
        // createbase takes the index from 0, getBase the level from 1.
        map()->createbase(level - 1);
        EXPECT_EQ(map()->getBase(level), nullptr) << "level " << level << ": no base was free";
    }
    EXPECT_EQ(map()->getPool().size(), static_cast<size_t>(MapComp::kPoolSize));
    // The full count includes the bases marked by hand above, which belong to no level.
    EXPECT_EQ(map()->boundBaseCount(), MapComp::kPoolSize);
}

TEST_F(MapCompTest, ADragWhileInputIsOffLeavesTheMapWhereItIs) {
    ASSERT_NE(openMap(), nullptr);
    const float start = map()->getPositionY();
    dragBy({320, 400}, 50.0f);  // before the input comes on
    // Longer than a drag's half second, so a movement merely put off until the input comes on
    // would show as well.
    seconds(0.6);
    EXPECT_FLOAT_EQ(map()->getPositionY(), start);
}

// Where the truck stands when the map opens with no level just won.
struct Placement {
    const char* name;
    int won;
    int opened;  // roadblocks opened
    enum { BASE, SIGN, COMING_SOON } where;
};

TEST_F(MapCompTest, TheTruckStandsAtTheCurrentBaseTheRoadblockOrTheComingSoonSign) {
    // The cases share one player record, so both the wins and the opened roadblocks must climb
    // from row to row. The level to play is one above the wins: 9 won means level 10, which waits
    // behind the roadblock until that is opened.
    const Placement cases[] = {
        {"normal", 2, 0, Placement::BASE},
        {"blocked", 9, 0, Placement::SIGN},
        {"past the roadblock", 10, 1, Placement::BASE},
        {"top level", 11, 1, Placement::COMING_SOON},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        won(c.won);
        me()->setRoadblock(c.opened, false, false);
        // With the flag set, the truck would start at the won level and drive instead of standing
        // at its place from the first frame.
        game()->newLevelUnlocked = false;
        ASSERT_NE(openMap(), nullptr);
        const int current = c.won + 1;
        ASSERT_EQ(map()->getCurrentLevel(), current);
        EXPECT_EQ(map()->getUnlockAnimation(), nullptr);
        // Null when the level lies outside the window. The BASE case insists on a base, while the
        // top level may do without one.
        MapBase* base = map()->getBase(current);
        switch (c.where) {
            case Placement::BASE:
                EXPECT_THAT(truck(), Near(atBase(current)));
                ASSERT_NE(base, nullptr);
                EXPECT_FALSE(base->getNumber(true)->isVisible()) << "the truck covers the number";
                EXPECT_TRUE(base->getActive());
                EXPECT_EQ(base->getCurrentState(), MapBase::STATE_NORMAL);
                break;
            case Placement::SIGN:
                EXPECT_THAT(truck(), Near(atSign()));
                break;
            case Placement::COMING_SOON:
                EXPECT_THAT(truck(), Near(atComingSoon()));
                if (base) {
                    EXPECT_FALSE(base->getActive()) << "nothing to play at the top level";
                }
                break;
        }
        EXPECT_EQ(map()->getTruck()->getSide(), MapXMLReader::getInstance()->getTruckSide(current));
        for (int level = 1; level <= current - 1; ++level) {
            // Covers just the levels that have a base at the moment; the others have nothing to
            // inspect.
            if (MapBase* done = map()->getBase(level)) {
                EXPECT_EQ(done->getCurrentState(), MapBase::STATE_DONE) << level;
                EXPECT_EQ(done->getStars(), 3) << level;
            }
        }
        if (MapBase* next = map()->getBase(current + 1)) {
            EXPECT_EQ(next->getCurrentState(), MapBase::STATE_DISABLED);
            EXPECT_FALSE(next->getActive());
        }
    }
}

// After a won level: which form of the unlock plays, when it calls back, and where the truck ends.
struct Unlock {
    const char* name;
    int won;
    int opened;
    bool roadblockFlag;
    double callbackAt;  // seconds; 0: nothing animated
    enum { BASE, SIGN, COMING_SOON, PREVIOUS_BASE } ends;
    bool flagAfter;
};

TEST_F(MapCompTest, AfterAWinTheTruckDrivesOnByTheUnlockForm) {
    // The two rows with 9 wins differ only in the flag: set, it lets the truck drive up to the
    // sign and is then cleared; clear, the truck stays at level 9. The plain unlock turns the flag
    // on, and the coming soon form leaves it on.
    const Unlock cases[] = {
        {"plain", 2, 0, false, 2.2, Unlock::BASE, true},
        {"blocked, the flag set", 9, 0, true, 1.6, Unlock::SIGN, false},
        {"blocked, the flag clear", 9, 0, false, 0.0, Unlock::PREVIOUS_BASE, false},
        {"coming soon", 11, 1, true, 1.6, Unlock::COMING_SOON, true},
    };
    // Recorded once for the whole table, so the count runs on across the cases. `before` carries
    // the total so far, and a case is judged by the increase.
    record(frontend::eventNames().onUnlockLevelAnimation);
    constexpr float dt = 1.0f / 32;
    int before = 0;
    for (const Unlock& c : cases) {
        SCOPED_TRACE(c.name);
        won(c.won);
        me()->setRoadblock(c.opened, false, false);
        game()->newLevelUnlocked = true;
        game()->showRoadblockAnimation = c.roadblockFlag;
        ASSERT_NE(openMap(), nullptr);
        const int current = c.won + 1;
        EXPECT_FALSE(game()->newLevelUnlocked) << "consumed by the first map";
        EXPECT_THAT(truck(), Near(atBase(current - 1))) << "the truck starts at the won level";
        if (c.callbackAt == 0.0) {
            EXPECT_FALSE(map()->isAnimating());
            // Longer than the latest callback in the table, 2.2 seconds, so a late one would be
            // caught.
            seconds(3.0);
            EXPECT_EQ(recorded(frontend::eventNames().onUnlockLevelAnimation), before);
            EXPECT_THAT(truck(), Near(atBase(current - 1)));
            EXPECT_EQ(game()->showRoadblockAnimation, c.flagAfter);
            continue;
        }
        EXPECT_FALSE(game()->inputEnabled) << "no input while the truck drives";
        // Brackets the callback between two frame counts. For 2.2 seconds, 2.2 * 32 = 70.4 gives
        // 70, less 2 is 68 frames or 2.125 seconds, still too early; four more reach 72 frames or
        // 2.25 seconds, past it. The frame run by openMap comes on top.
        const int early = static_cast<int>(std::floor(c.callbackAt / dt)) - 2;
        framesOf(dt, early);
        EXPECT_EQ(recorded(frontend::eventNames().onUnlockLevelAnimation), before) << "not yet";
        EXPECT_FALSE(game()->inputEnabled);
        framesOf(dt, 4);
        EXPECT_EQ(recorded(frontend::eventNames().onUnlockLevelAnimation), before + 1)
            << "at " << c.callbackAt;
        before = recorded(frontend::eventNames().onUnlockLevelAnimation);
        EXPECT_TRUE(game()->inputEnabled) << "back once the truck arrived";
        EXPECT_EQ(game()->showRoadblockAnimation, c.flagAfter);
        switch (c.ends) {
            case Unlock::BASE:
                EXPECT_THAT(truck(), Near(atBase(current)));
                break;
            case Unlock::SIGN:
                EXPECT_THAT(truck(), Near(atSign()));
                break;
            case Unlock::COMING_SOON:
                EXPECT_THAT(truck(), Near(atComingSoon()));
                break;
            case Unlock::PREVIOUS_BASE:
                break;
        }
        // The next map after that is plain again.
        ASSERT_NE(openMap(), nullptr);
        EXPECT_EQ(map()->getUnlockAnimation(), nullptr);
    }
}

TEST_F(MapCompTest, AnOpenedRoadblockVanishesAndTheTruckDrivesOnWithNoInputUntilItArrives) {
    won(9);
    me()->setRoadblock(1, false, false);
    // Names the roadblock just opened; the animation sets it back to 0, so that the next map does
    // not play it again.
    game()->openedRoadblock = 1;
    ASSERT_NE(openMap(), nullptr);
    ASSERT_NE(map()->getRoadblockAnimation(), nullptr);
    MapRoadblock* sign = map()->getRoadblocks().front().get();
    EXPECT_TRUE(sign->isVisible()) << "shown for its last moment";
    EXPECT_THAT(truck(), Near(atSign()));
    const engine::Vec2 arrival = atBase(10);
    bool inputSeen = false;
    int frame = 0;
    // The limit of 192 frames makes an animation that never ends fail the check after the loop
    // instead of hanging the test.
    for (; frame < 24 * 8 && map()->isAnimating(); ++frame) {
        // Read before the frame runs, so the frame that ends the animation and turns the input on
        // does not count as input seen too early.
        inputSeen = inputSeen || game()->inputEnabled;
        frames(1);
    }
    EXPECT_FALSE(inputSeen) << "no input from the start of the animation until the truck arrived";
    EXPECT_FALSE(map()->isAnimating());
    EXPECT_TRUE(game()->inputEnabled);
    EXPECT_EQ(game()->openedRoadblock, 0);
    EXPECT_FALSE(sign->isVisible());
    EXPECT_THAT(truck(), Near(arrival));
    EXPECT_EQ(played("audio/level_unlocked.mp3"), 1);
}

TEST_F(MapCompTest, ALevelWonWithOneStarPlaysOneStarSoundWhileAllThreeSpin) {
    // One win with one star: level 1's base shows the stars and level 2 is the one unlocked.
    won(1, 1);
    game()->newLevelUnlocked = true;
    ASSERT_NE(openMap(), nullptr);
    MapBase* old = map()->getBase(1);
    ASSERT_NE(old, nullptr);
    seconds(3.0);
    EXPECT_EQ(played("audio/star3.mp3"), 1);
    EXPECT_EQ(played("audio/level_unlocked.mp3"), 1);
    for (int star = 1; star <= 3; ++star) {
        engine::Node* node = old->getStar(star);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->isVisible()) << star;
        // Turned by -216 degrees, which the engine may reach the short way round.
        EXPECT_NEAR(std::fmod(node->getRotation() + 720.0f, 360.0f), 144.0f, 0.01f) << star;
        EXPECT_FLOAT_EQ(node->getScale(), 0.6f) << star;
    }
    const auto& log = engine::AudioEngine::getPlayLog();
    const auto drive = std::find_if(log.begin(), log.end(), [](const auto& e) {
        return e.kind == engine::AudioLogEntry::Kind::PLAY && e.path == "audio/bus_moving.mp3";
    });
    ASSERT_NE(drive, log.end());
    EXPECT_TRUE(drive->loop);
    // Matched by the id of that very playback, so stopping some other sound does not satisfy it.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [id = drive->id](const auto& e) {
        return e.kind == engine::AudioLogEntry::Kind::STOP && e.id == id;
    })) << "the drive's loop stops when the stars come";
}

TEST_F(MapCompTest, TheRoadblockSignAtTheTopLevelAndOpenedSignsAreHidden) {
    // Ten wins make level 11 the current one, beyond the roadblock that the next line opens.
    won(10);
    me()->setRoadblock(1, false, false);
    ASSERT_NE(openMap(), nullptr);
    // Opened roadblocks keep their sign object and are merely hidden, so the count equals the
    // configured number whatever the player has opened.
    ASSERT_EQ(map()->getRoadblocks().size(), GameXMLReader::getInstance()->getRoadblocks().size());
    EXPECT_FALSE(map()->getRoadblocks().front()->isVisible()) << "opened";
    EXPECT_TRUE(map()->getFaces().front()->getLevel() == 1) << "level 1 always has a face";
    // The face object exists even with nobody to show, so code using it must go by its visibility,
    // not by its presence.
    EXPECT_FALSE(map()->getFaces().front()->isVisible()) << "nobody stands there";
}

}  // namespace
