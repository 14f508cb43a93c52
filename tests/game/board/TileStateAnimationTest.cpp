/*
 * Plays the animations of single tiles against a hand-driven clock and checks positions, scales,
 * effects and callbacks at chosen moments. Each test creates an animator, starts it on tiles put
 * on the fixture's board and moves time on with tick(), so the ticks add up and every expectation
 * belongs to a running total. Checks sit just before and just after a change, which pins its time
 * without demanding an exact frame. Several tests also look at what remains after removal or at
 * the end, since leftover actions or effects would disturb the next use of a tile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AnimatorFixture.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "game/board/BoardContent.h"
#include "game/board/ObstacleTile.h"
#include "game/board/RainbowRayAnimation.h"
#include "game/board/TileCoffeeAnimation.h"
#include "game/board/TileHintAnimation.h"
#include "game/board/TileObstacleAnimation.h"
#include "game/board/TileRottenAnimation.h"
#include "game/board/TileSelectAnimation.h"

namespace boardtest {
namespace {

// Adds to the animator fixture only a way to find the smoke clouds, which have no getter and have
// to be picked out of the layer's children.
class TileStateAnimationTest : public AnimatorFixture {
protected:
    // The particle effects on `layer` from `plist`.
    static std::vector<engine::ParticleSystem*> effects(engine::Node* layer) {
        std::vector<engine::ParticleSystem*> found;
        for (engine::Node* child : layer->getChildren()) {
            // The layer also holds other nodes; the cast leaves those out. The pointers are not
            // owned and the list is a snapshot, so it is fetched anew after each tick.
            if (auto* effect = dynamic_cast<engine::ParticleSystem*>(child)) found.push_back(effect);
        }
        return found;
    }
};

// Two nodes share the work: the squash scales the container of tile and circle, the breathing
// scales the food inside it. Removal has to stop both and put the scales of all three nodes back
// to 1, or a tile deselected halfway would stay deformed.
TEST_F(TileStateAnimationTest, SelectionSquashesThenBreathesAndItsRemovalResetsTheScale) {
    engine::RefPtr<TileSelectAnimation> selection(TileSelectAnimation::create());
    FoodTile* tile = put(10);
    engine::Node* food = tile->getTile();
    // Another clock's action on the same food sprite (a fall's squash, say) is not the selection's.
    engine::RefPtr<engine::ActionManager> other(new engine::ActionManager());
    // The RefPtr has taken its own reference, so the one from `new` is given back and the manager
    // goes with the pointer.
    other->release();
    // Ten seconds outlast the test, so the action can only be missing at the end if the selection
    // removed it. Removal must go by the manager it is given, not by the node alone.
    other->addAction(engine::DelayTime::create(10.0f), food, false);

    selection->startAnimationSelected(tile, manager);
    tick(0.095f);
    EXPECT_NEAR(tile->getTileAndCircle()->getScaleY(), 1.4f, 0.01f) << "the squash peaks at 0.1 s";
    // 0.095 + 0.205 = 0.3 s, the end of the squash.
    tick(0.205f);
    EXPECT_FLOAT_EQ(tile->getTileAndCircle()->getScaleX(), 1.0f) << "the squash is over after 0.3 s";
    tick(1.0f);
    EXPECT_GT(food->getScaleY(), 1.05f) << "breathing";
    selection->removeActionsFromTile(tile, manager);
    for (engine::Node* node : {static_cast<engine::Node*>(tile->getSprite()),
                               static_cast<engine::Node*>(tile->getTileAndCircle()), food}) {
        EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
        EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0u);
    }
    EXPECT_EQ(other->getNumberOfRunningActionsInTarget(food), 1u);
    tick(1.0f);
    EXPECT_FLOAT_EQ(food->getScaleY(), 1.0f) << "no more breathing";
}

// Each tile starts 0.08 s after the one before it, yet all must begin the next round together, or
// the wave would drift apart. So the round ends with the last tile: 0.16 s delay + 0.75 s turn +
// 1.5 s rest = 2.41 s.
TEST_F(TileStateAnimationTest, AHintOnThreeTilesRepeatsAfterTheLastTurnAndARest) {
    engine::RefPtr<TileHintAnimation> hint(TileHintAnimation::create(manager));
    std::vector<engine::Node*> containers;
    std::vector<engine::Node*> cells;
    for (int i = 0; i < 3; ++i) {
        engine::Node* container = put(i)->getTileContainer();
        engine::Sprite* cell = engine::Sprite::create();
        // Starts the way an idle cell looks. The animation makes it visible at once, but the
        // opacity stays 0 until the cell's own delay is over.
        cell->setOpacity(0);
        cell->setVisible(false);
        scene()->addChild(cell);
        hint->startHintTileAnimation(container, 0.08f * static_cast<float>(i), manager);
        hint->startHintCellAnimation(cell, 0.08f * static_cast<float>(i), manager);
        containers.push_back(container);
        cells.push_back(cell);
    }
    EXPECT_EQ(hint->getPendingTiles(), 3);
    EXPECT_TRUE(cells[0]->isVisible());
    tick(0.05f);
    EXPECT_GT(containers[0]->getPositionY(), 0.0f) << "the first hops at once";
    EXPECT_FLOAT_EQ(containers[1]->getPositionY(), 0.0f) << "the second waits 0.08 s";
    EXPECT_EQ(cells[0]->getOpacity(), 0) << "a cell waits 0.05 s longer than its tile";
    // Now at 0.2 s, halfway through a rise of 50 units in 0.4 s, hence 25.
    tick(0.15f);
    EXPECT_NEAR(containers[0]->getPositionY(), 0.2f / 0.4f * 50.0f, 1.0f);
    EXPECT_GT(cells[0]->getOpacity(), 0);
    EXPECT_NEAR(containers[0]->getScaleX(), 0.7f, 0.02f);
    // The last turn ends at 0.16 + 0.75 s; all rest 1.5 s and play again at 2.41 s.
    tick(2.19f);
    for (engine::Node* container : containers) {
        EXPECT_FLOAT_EQ(container->getPositionY(), 0.0f) << "resting at 2.39 s";
        EXPECT_FLOAT_EQ(container->getScaleX(), 1.0f);
    }
    EXPECT_EQ(hint->getPendingTiles(), 3) << "three rests";
    // At 2.43 s the first tile is 0.02 s into its second round, while the second tile waits until
    // 2.41 + 0.08 = 2.49 s.
    tick(0.04f);
    EXPECT_GT(containers[0]->getPositionY(), 0.0f) << "the second round at 2.41 s";
    EXPECT_FLOAT_EQ(containers[1]->getPositionY(), 0.0f) << "with its own delay again";
    // The total is 4.84 s, just past the third start at 2 * 2.41 = 4.82 s. This shows that the
    // repeat goes on and is not a single replay.
    tick(2.41f);
    EXPECT_GT(containers[0]->getPositionY(), 0.0f) << "and a third";

    for (engine::Node* container : containers)
        hint->removeAllAnimation(container);
    for (engine::Node* cell : cells)
        hint->removeAllAnimationCell(cell);
    // The calls above reset the nodes one by one; this one brings the pending counts to zero, from
    // which a new hint can start.
    hint->clearAll();
    EXPECT_EQ(hint->getPendingTiles(), 0);
    EXPECT_EQ(hint->getPendingCells(), 0);
    // Longer than a whole round, so a restart still waiting somewhere would show as a moved tile
    // or a running action.
    tick(3.0f);
    EXPECT_EQ(containers[0]->getPosition(), engine::Vec2::ZERO);
    EXPECT_FALSE(cells[0]->isVisible());
    EXPECT_EQ(cells[0]->getOpacity(), 0);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
}

// One animator serves several tiles at once, so anything it remembers per turning must not be
// overwritten by the next one. The second turning starts 0.1 s after the first, while that still
// runs.
TEST_F(TileStateAnimationTest, OverlappingTurningsGiveEachTileItsOwnRot) {
    engine::RefPtr<TileRottenAnimation> rot(TileRottenAnimation::create(scene()));
    FoodTile* first = put(10);
    FoodTile* second = put(20);
    rot->startAppearTileAnimation(first, 0.0f, manager);
    tick(0.1f);
    rot->startAppearTileAnimation(second, 0.0f, manager);
    // At 0.85 s the first turning is over by 0.05 s, and the second, at 0.75 s of its 0.8 s, has
    // no effect on its tile yet.
    tick(0.75f);
    // The first turning (0.8 s) has ended; the second has not.
    EXPECT_NE(first->getRottenFx(), nullptr);
    EXPECT_EQ(second->getRottenFx(), nullptr);
    const engine::Node* firstFx = first->getRottenFx();
    tick(0.6f);
    EXPECT_EQ(first->getRottenFx(), firstFx) << "the second turning ends on its own tile";
    EXPECT_NE(second->getRottenFx(), nullptr);
    for (FoodTile* tile : {first, second}) {
        const engine::Color3B tint = tile->getTile()->getColor();
        // Only red and blue are checked, since they have far to go (to 181 and 60); green moves
        // just from 255 to 247.
        EXPECT_LT(tint.r, 255) << "tinting towards (181, 247, 60)";
        EXPECT_LT(tint.b, 255);
    }
    const auto smoke = effects(scene());
    ASSERT_EQ(smoke.size(), 2u) << "one smoke per turning";
    for (engine::ParticleSystem* effect : smoke)
        EXPECT_FLOAT_EQ(effect->getDuration(), TileRottenAnimation::kSmokeTime);
    tick(0.5f);
    EXPECT_EQ(first->getTile()->getColor(), engine::Color3B(181, 247, 60));
    EXPECT_GT(manager->getNumberOfRunningActionsInTarget(first->getSprite()), 0u) << "the idle pulse";

    // The pulse stops in the same call, before any tick, but the effect stays on the tile to play
    // its disappearance. The tint is back to white within 0.06 s.
    rot->startRemoveAnimation(first, 0.0f, manager);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(first->getSprite()), 0u);
    EXPECT_EQ(boardcontent::currentMovement(first->getRottenFx()), "rottenFood_disappear");
    tick(0.06f);
    EXPECT_EQ(first->getTile()->getColor(), engine::Color3B::WHITE);
}

// prepare(1) makes one effect and one smoke in advance. Both must come back for reuse after a
// cure, while a second turning at the same time gets new ones.
TEST_F(TileStateAnimationTest, APreparedRotServesItsFreedEffectAndSmokeToTheNextTurnings) {
    engine::RefPtr<TileRottenAnimation> rot(TileRottenAnimation::create(scene()));
    rot->prepare(1);
    FoodTile* first = put(10);
    rot->startAppearTileAnimation(first, 0.0f, manager);
    tick(0.9f);
    engine::Node* fx = first->getRottenFx();
    ASSERT_NE(fx, nullptr);
    ASSERT_EQ(effects(scene()).size(), 1u);
    // Kept only to recognise the same object later; by then it has left the layer and come back.
    engine::ParticleSystem* smoke = effects(scene()).front();
    tick(5.0f);
    EXPECT_TRUE(effects(scene()).empty()) << "the smoke has gone";
    // The cured tile leaves the board, as its pool takes it back.
    rot->startRemoveAnimation(first, 0.0f, manager);
    // This is the step that frees the effect. After startRemoveAnimation() alone it would still
    // belong to the first tile.
    first->removeRottenArmature();

    FoodTile* second = put(20);
    FoodTile* third = put(30);
    // Two turnings with one free effect: the first call takes it, the second has to go without and
    // gets another.
    rot->startAppearTileAnimation(second, 0.0f, manager);
    rot->startAppearTileAnimation(third, 0.0f, manager);
    tick(0.9f);
    EXPECT_EQ(second->getRottenFx(), fx) << "the freed effect serves the next turning";
    EXPECT_EQ(fx->getParent(), second->getSprite());
    // The effect was last playing "rottenFood_disappear", so reuse must set its movement and speed
    // again.
    EXPECT_EQ(boardcontent::currentMovement(fx), "rottenFood_idle") << "from its start, not its disappearing";
    EXPECT_FLOAT_EQ(boardcontent::getSpeedScale(fx), 0.4f);
    ASSERT_NE(third->getRottenFx(), nullptr);
    EXPECT_NE(third->getRottenFx(), fx) << "an effect in use is never shared";
    EXPECT_EQ(third->getRottenFx()->getParent(), third->getSprite());

    const auto smokes = effects(scene());
    ASSERT_EQ(smokes.size(), 2u) << "one smoke per turning";
    // The order of the children is not fixed by the test, so the old smoke and, below, the two
    // positions are searched for rather than indexed.
    EXPECT_NE(std::find(smokes.begin(), smokes.end(), smoke), smokes.end()) << "the finished smoke again";
    std::vector<engine::Vec2> at;
    for (engine::ParticleSystem* effect : smokes) {
        at.push_back(effect->getPosition());
        EXPECT_TRUE(effect->isActive()) << "emitting again from its start";
        // A reused smoke that kept its old clock would already be past this and would count as
        // finished.
        EXPECT_LT(effect->getElapsed(), 0.2f);
        EXPECT_FLOAT_EQ(effect->getDuration(), TileRottenAnimation::kSmokeTime);
    }
    for (int key : {20, 30})
        EXPECT_NE(std::find(at.begin(), at.end(), board::cellCenter(key)), at.end()) << "a smoke at " << key;
}

// The dice turns from food 0 into 3 and shows 1 in passing. Two extra sprites exist only during
// the change, from 0.38 s to 0.982 s; the id switches when they go, and the callback follows at
// 0.982 + 0.38 = 1.362 s. Code that reads the id before the change is over still gets the old
// food.
TEST_F(TileStateAnimationTest, ADiceShowsTheOtherFoodOnlyDuringItsChangeAndEndsOnItsNewFood) {
    engine::RefPtr<TileObstacleAnimation> animator(TileObstacleAnimation::create(scene()));
    auto* dice = static_cast<ObstacleTile*>(put(10, ObstacleTile::createWithID(board::kDice, 0, 0)));
    engine::Node* container = dice->getTileContainer();
    // Taken before the start, as the count the container has to return to; a sprite left behind
    // would pile up with each throw.
    const size_t children = container->getChildrenCount();
    int ended = 0;
    animator->diceAnimation(dice, manager, 3, 1, [&ended] { ++ended; });
    tick(0.35f);
    EXPECT_EQ(container->getChildrenCount(), children) << "the change starts after 0.38 s";
    tick(0.1f);
    ASSERT_EQ(container->getChildrenCount(), children + 2);
    std::vector<std::string> shown;
    for (engine::Node* child : container->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            shown.push_back(sprite->getSpriteFrameName());
    }
    EXPECT_NE(std::find(shown.begin(), shown.end(), FoodTile::getSprName(1)), shown.end())
        << "the other food";
    EXPECT_NE(std::find(shown.begin(), shown.end(), FoodTile::getSprName(3)), shown.end()) << "the new food";
    EXPECT_EQ(dice->getID(), 0) << "still the old food";
    // The change ends 0.602 s after it began, the finish 0.38 s later.
    tick(0.6f);
    EXPECT_EQ(container->getChildrenCount(), children);
    EXPECT_EQ(dice->getID(), 3);
    EXPECT_EQ(static_cast<engine::Sprite*>(dice->getTile())->getSpriteFrameName(), FoodTile::getSprName(3));
    EXPECT_EQ(ended, 0);
    tick(0.4f);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(dice->getTile()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(dice->getTile()->getRotation(), 0.0f);
    // An extra second without a further call shows that the callback comes once.
    tick(1.0f);
    EXPECT_EQ(ended, 1);
}

// The beams move by actions on the manager, but their visible length grows in update(), so both
// need driving. Both cases run the same checks, with eight beams or only the four straight ones.
TEST_F(TileStateAnimationTest, CoffeeBeamsGrowWhileTheyFlyAndGoWhenTheLeftOneArrives) {
    struct Case {
        bool fourOnly;
        size_t beams;
    };
    for (const Case c : {Case{false, 8}, Case{true, 4}}) {
        engine::RefPtr<TileCoffeeAnimation> coffee(TileCoffeeAnimation::create());
        engine::RefPtr<engine::Node> layer(engine::Node::create());
        scene()->addChild(layer.get());
        // Captures the local `coffee` by reference. It has to be cleared at the end of the pass,
        // or the next tick would call into an animation that no longer exists.
        everyFrame = [&coffee](float dt) { coffee->update(dt); };
        const engine::Vec2 from(154.0f, 228.0f);
        coffee->startAnimation(manager, layer.get(), from, c.fourOnly);
        const auto beams = coffee->getBeams();
        ASSERT_EQ(beams.size(), c.beams);
        ASSERT_EQ(layer->getChildrenCount(), c.beams);
        // Clockwise degrees from straight up: the four straight beams come first, then the
        // diagonals, so the same table fits both cases.
        const float turns[] = {0.0f, 90.0f, 180.0f, 270.0f, 45.0f, 135.0f, 225.0f, 315.0f};
        for (size_t i = 0; i < beams.size(); ++i) {
            EXPECT_FLOAT_EQ(beams[i]->getRotation(), turns[i]);
            EXPECT_EQ(beams[i]->getLocalZOrder(), TileCoffeeAnimation::kBeamZ);
            EXPECT_EQ(beams[i]->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
            EXPECT_FLOAT_EQ(beams[i]->getTextureRect().size.height, 0.0f);
        }
        EXPECT_TRUE(coffee->isRunning());
        // At 0.5 s the length is 1400 * 0.5 = 700, and the right beam has covered 600 of the 1200
        // units it flies in one second.
        tick(0.5f);
        EXPECT_NEAR(beams[0]->getTextureRect().size.height, 700.0f, 6.0f);
        EXPECT_NEAR(beams[1]->getPositionX(), from.x + 600.0f, 6.0f) << "the right beam halfway";
        // Full length after 870 / 1400 s (about 0.62 s); then the rectangles stay.
        tick(0.2f);
        EXPECT_NEAR(beams[0]->getTextureRect().size.height, TileCoffeeAnimation::kMaxLength, 6.0f);
        EXPECT_LE(beams[0]->getTextureRect().size.height, TileCoffeeAnimation::kMaxLength);
        const float full = beams[0]->getTextureRect().size.height;
        tick(0.28f);
        EXPECT_FLOAT_EQ(beams[0]->getTextureRect().size.height, full);
        EXPECT_EQ(layer->getChildrenCount(), c.beams) << "still there at 0.98 s";
        // At 0.98 s a beam has moved 1200 * 0.98 = 1176. The diagonal beam covers this along x
        // alone, so its path is longer than that of a straight beam.
        if (c.beams == 8) {
            EXPECT_NEAR(beams[6]->getPositionX(), from.x - 1176.0f, 6.0f) << "225 degrees";
        }
        // 1.01 s in total. All beams leave together, and isRunning() turns false with them.
        tick(0.03f);
        EXPECT_EQ(layer->getChildrenCount(), 0u) << "gone at 1.0 s";
        EXPECT_FALSE(coffee->isRunning());
        everyFrame = nullptr;
        layer->removeFromParent();
    }
}

// The ray waits hidden for its 0.2 s delay, stretches while staying visible, jumps to the middle
// and shrinks into the target by 0.6 s.
TEST_F(TileStateAnimationTest, ARayStretchesToHalfItsWayThenShrinksIntoItsTarget) {
    engine::RefPtr<RainbowRayAnimation> rays(RainbowRayAnimation::create());
    // Two columns apart: 154 units.
    engine::Sprite* ray = rays->addAndPlayAnimation(0.2f, manager, scene(), 0.0f, 76.0f, 154.0f, 76.0f);
    ASSERT_NE(ray, nullptr);
    // The ray leaves the scene at its end; this reference keeps it alive, so its last position and
    // scale can still be read.
    engine::RefPtr<engine::Sprite> keep(ray);
    EXPECT_EQ(ray->getSpriteFrameName(), RainbowRayAnimation::kFrame);
    EXPECT_EQ(ray->getAnchorPoint(), engine::Vec2::ZERO);
    EXPECT_FLOAT_EQ(ray->getRotation(), 0.0f);
    tick(0.19f);
    EXPECT_EQ(ray->getOpacity(), 0) << "hidden during its delay";
    tick(0.26f);
    EXPECT_EQ(ray->getOpacity(), 255);
    // Half the way is 77 units, and 77 / 358 = 0.215. The scale depends on the distance, so a
    // longer ray is stretched further.
    EXPECT_NEAR(ray->getScaleX(), 154.0f * 0.5f / 358.0f, 0.002f) << "0.215 across";
    EXPECT_NEAR(ray->getScaleY(), 0.515f, 0.002f);
    EXPECT_NEAR(ray->getPositionX(), 77.0f, 2.0f) << "jumped to the middle";
    tick(0.15f);
    EXPECT_EQ(ray->getParent(), nullptr) << "gone at 0.6 s";
    EXPECT_EQ(ray->getPosition(), engine::Vec2(154.0f, 76.0f));
    EXPECT_NEAR(ray->getScaleX(), 0.1f, 1e-4f);

    // Upwards: turned by -atan2.
    engine::Sprite* up = rays->addAndPlayAnimation(0.0f, manager, scene(), 0.0f, 0.0f, 0.0f, 76.0f);
    // atan2(76, 0) is 90 degrees anticlockwise, while node rotation counts clockwise, hence the
    // minus sign.
    EXPECT_NEAR(up->getRotation(), -90.0f, 1e-3f);
}

}  // namespace
}  // namespace boardtest
