/*
 * Fires one roll in a single pass: start picks the roll, frees its cell, tests the neighbours,
 * clears the accepted ones in the map and queues the visuals. The board data is thus settled when
 * create returns, while the roll's animation, the vanishing tiles and the stars still run. The
 * roll's completion event then ends its part through finishCombo.
 */
#include "game/board/SubBehaviourCinnamonRoll.h"

#include <vector>

#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/board/BehaviourMain.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardEventNames.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodCounter.h"
#include "game/board/FoodTile.h"
#include "game/board/TileRemoveAnimation.h"
#include "game/content/ResourcePaths.h"

namespace {

// Below-left, below, below-right, left, right, above-left, above, above-right.
constexpr int kSquare[] = {-9, -8, -7, -1, 1, 7, 8, 9};

}  // namespace

// Without a roll in the chain the blast still comes back, with no combo, key -1 and a duration of
// 0.
engine::RefPtr<SubBehaviourCinnamonRoll> SubBehaviourCinnamonRoll::create(BehaviourMain* owner,
                                                                          const Chain& chain, float delay) {
    auto* made = new SubBehaviourCinnamonRoll(owner);
    engine::RefPtr<SubBehaviourCinnamonRoll> blast(made);
    made->release();  // the pointer holds its own reference
    blast->start(chain, delay);
    return blast;
}

void SubBehaviourCinnamonRoll::start(const Chain& chain, float delay) {
    using namespace engine;
    const float d = delay + kClearDelay;
    if (!findCombo(chain, board::kCinnamonRoll)) return;
    // This comes before the neighbours are tested, since a combo set off there blasts at once and
    // should not meet this roll in the map.
    removeComboKey();
    ComboTile* roll = combo_.get();
    if (delay > 0.0f) {
        getActionManager()->addAction(
            Sequence::create(DelayTime::create(delay),
                             CallFunc::create([this, roll]() { onPlayAnimationCombo(roll); }), nullptr),
            roll->getSprite(), false);
    } else {
        onPlayAnimationCombo(roll);
    }

    const int rollColumn = board::columnOf(comboKey_);
    std::vector<int> accepted;
    for (int offset : kSquare) {
        const int key = comboKey_ + offset;
        // All eight cells are tested before one is cleared, so combos among them go off first and
        // may take cells already accepted.
        if (validateRelativeFoodIndex(key, rollColumn)) accepted.push_back(key);
    }
    for (const auto& [column, rows] : getMapBidimentional(accepted)) {
        for (const auto& [row, key] : rows) {
            FoodTile* tile = tileAt(key);
            // A blast set off from here may have taken it.
            if (!tile) continue;
            const int id = tile->getID();
            // A tile the owner keeps is neither counted, animated, paid for nor erased.
            if (!owner_->removeTileWithIndex(key, owner_->fromCombo)) continue;
            counter().addCounter(id, 1);
            remove_->startRemoveTileAnimationAnim(key, d, map_, getActionManager(), kTileEffect, 1.0f,
                                                  effectsLayer_, -1);
            owner_->payForTile(tile, d);
            map_->erase(key);
        }
    }

    boardcontent::playEffect(ResourcePaths[res::COMBO_CINNAMON]);
    addParticles("fx/tileAppear_star.plist");
    getActionManager()->addAction(
        Sequence::create(DelayTime::create(d), CallFunc::create([this]() { onPlayStarParticles(); }),
                         nullptr),
        tilesLayer_, false);
    // With a delay of 0.3 s the cells clear at 0.8 s and the behaviour waits 1.8 s, one second
    // past the second burst of stars.
    duration_ = d + kParticleTime;
}

bool SubBehaviourCinnamonRoll::validateRelativeFoodIndex(int key, int rollColumn) {
    if (!board::isValidKey(key)) return false;
    const int column = board::columnOf(key);
    // Keys run on from row to row, so a roll at key 16 in column 0 has key 15 on its left, which
    // is column 7 of the row below and is refused here.
    if (column < rollColumn - 1 || column > rollColumn + 1) return false;
    FoodTile* tile = tileAt(key);
    if (!tile || tile->isSpent()) return false;
    // Setting off comes before the combo test, which would otherwise turn a roll or coffee maker
    // away unfired.
    if (setOff(key, tile)) return false;
    return !tile->isCombo() && tile->getID() != board::kChocolate;
}

void SubBehaviourCinnamonRoll::onPlayAnimationCombo(ComboTile* roll) {
    if (!roll->getTile()) {
        // Nothing to play: the roll leaves at once.
        finishCombo();
        return;
    }
    // Listening starts before the animation does, so an early completion is not missed.
    comboListeners_.add(board::eventNames().onAnimationComplete,
                        [this](engine::EventCustom* event) { onAnimationComplete(event); });
    roll->setDisappearAnimation(kDisappearName);
}

void SubBehaviourCinnamonRoll::onPlayStarParticles() {
    addParticles("fx/starsVfx.plist");
}

void SubBehaviourCinnamonRoll::onAnimationComplete(engine::EventCustom* event) {
    finishCombo();
}

void SubBehaviourCinnamonRoll::addParticles(const char* plist) {
    if (!tilesLayer_) return;
    engine::Node* particles = boardcontent::createParticle(plist);
    particles->setPosition(comboPosition_);
    tilesLayer_->addChild(particles);
}
