/*
 * Clears the tiles of one food wherever they lie, in two passes. The first collects their keys,
 * the second sends a ray to each tile and asks the owner to remove it. The map is settled when
 * create returns; the rays, the vanishing tiles and the ice cream's own animation play out later,
 * and its completion event leads to finishCombo.
 */
#include "game/board/SubBehaviourIceCream.h"

#include <vector>

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/board/BehaviourMain.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardEventNames.h"
#include "game/board/ComboTile.h"
#include "game/board/FoodCounter.h"
#include "game/board/FoodTile.h"
#include "game/board/RainbowRayAnimation.h"
#include "game/board/TileRemoveAnimation.h"
#include "game/board/UtilsBoard.h"
#include "game/content/ResourcePaths.h"

SubBehaviourIceCream::SubBehaviourIceCream(BehaviourMain* owner) : SubBehaviour(owner) {}

engine::RefPtr<SubBehaviourIceCream> SubBehaviourIceCream::create(BehaviourMain* owner, const Chain& chain,
                                                                  int foodId) {
    auto* made = new SubBehaviourIceCream(owner);
    engine::RefPtr<SubBehaviourIceCream> blast(made);
    made->release();  // the pointer holds its own reference
    blast->start(chain, foodId);
    return blast;
}

void SubBehaviourIceCream::start(const Chain& chain, int foodId) {
    using namespace engine;
    foodId_ = foodId;
    rays_ = RainbowRayAnimation::create();
    if (!findCombo(chain, board::kIceCream)) return;
    removeComboKey();
    ComboTile* iceCream = combo_.get();
    getActionManager()->addAction(
        Sequence::create(DelayTime::create(kDisappearDelay),
                         CallFunc::create([this, iceCream]() { onPlayAnimationCombo(iceCream); }), nullptr),
        iceCream->getSprite(), false);

    // No food (a fired ice cream without one) reaches nothing: empty and void cells carry no food.
    std::vector<int> targets;
    if (foodId_ >= 0) {
        // Keys are only collected here, because the clearing below erases from the very map this
        // loop walks.
        for (const auto& [key, tile] : *map_) {
            if (tile->getID() != foodId_ || tile->getObstacle() == board::kEnigmaTray) continue;
            // A basket part that is a combo or already spent is left alone even when its ID
            // matches.
            if (UtilsBoard::isBasketTile(tile) && (tile->isCombo() || tile->isSpent())) continue;
            targets.push_back(key);
        }
    }
    for (const auto& [column, rows] : getMapBidimentional(targets)) {
        for (const auto& [row, key] : rows) {
            FoodTile* tile = tileAt(key);
            if (!tile || tile->getObstacle() == board::kEmptyCell) continue;
            const Vec2 to = tile->getSprite()->getPosition();
            // The ray goes out before the removal is tried, so a tile the owner keeps is still
            // reached by one.
            rays_->addAndPlayAnimation(kRayDelay, getActionManager(), effectsLayer_, comboPosition_.x,
                                       comboPosition_.y, to.x, to.y);
            if (!owner_->removeTileWithIndex(key, kClearDelay, owner_->fromCombo)) continue;
            counter().addCounter(foodId_, 1);
            remove_->startRemoveTileAnimationAnim(key, kClearDelay, map_, getActionManager(), kTileEffect,
                                                  1.0f, effectsLayer_, -1);
            map_->erase(key);
            owner_->payForTile(tile, kClearDelay);
        }
    }
    boardcontent::playEffect(ResourcePaths[res::COMBO_ICECREAM]);
    // Rays start at 0.5 s and last 0.4 s, so they end at 0.9 s, after the tiles clear at 0.7 s and
    // the wait ends at 0.8 s; isPlayedOut stays false until they are done.
    duration_ = kDuration;
}

void SubBehaviourIceCream::onPlayAnimationCombo(ComboTile* iceCream) {
    // Without a tile there is no animation to start and no completion to wait for, so the combo is
    // ended directly.
    if (!iceCream->getTile()) {
        finishCombo();
        return;
    }
    comboListeners_.add(board::eventNames().onAnimationComplete,
                        [this](engine::EventCustom* event) { onAnimationComboComplete(event); });
    iceCream->setDisappearAnimation(kDisappearName);
}

void SubBehaviourIceCream::onAnimationComboComplete(engine::EventCustom* event) {
    finishCombo();
}
