/*
 * Builds the action sequences that take tiles off the board and reports their ends through the
 * notification centre. Most starts go through run(), which puts the delay in front and a closing
 * callback behind; that callback posts the tile's event. The plain, flight, spin and fall-off
 * removals share pending_, and the one that brings it to 0 posts the closing event of its own
 * kind. Combo flights have a counter of their own, and effect removals are not counted.
 */
#include "game/board/TileRemoveAnimation.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardEventNames.h"
#include "game/board/FoodTile.h"

namespace {

FoodTile* tileAt(BoardMap* map, int key) {
    auto it = map->find(key);
    return it == map->end() ? nullptr : it->second;
}

void post(const std::string& name, engine::Ref* object = nullptr) {
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

}  // namespace

TileRemoveAnimation* TileRemoveAnimation::create() {
    auto* animation = new TileRemoveAnimation();
    animation->autorelease();
    return animation;
}

TileRemoveAnimation::~TileRemoveAnimation() {
    // Effects stay in effects_ until the animator goes, even when they have finished playing. The
    // movement callback is cleared before the stop, so stopping an effect cannot call it.
    for (engine::Node* effect : effects_) {
        boardcontent::setMovementCallback(effect, nullptr);
        boardcontent::stop(effect);
        effect->stopAllActions();
        effect->removeFromParent();
        effect->release();
    }
}

void TileRemoveAnimation::run(FoodTile* tile, float delay, engine::ActionManager* actionManager,
                              engine::ActionList steps, void (TileRemoveAnimation::*end)(FoodTile*)) {
    using namespace engine;
    // The closing callback holds both references, so neither the animator nor the tile can be
    // destroyed while the sequence waits or runs. Removing the sprite's actions early drops the
    // callback too: then no event is posted and the counter stays raised.
    RefPtr<TileRemoveAnimation> self(this);
    RefPtr<FoodTile> removed(tile);
    if (delay > 0.0f) steps.insert(steps.begin(), DelayTime::create(delay));
    steps.push_back(CallFunc::create([self, removed, end]() { (self.get()->*end)(removed.get()); }));
    actionManager->addAction(Sequence::createWithList(std::move(steps)), tile->getSprite(), false);
}

void TileRemoveAnimation::startRemoveTileAnimation(int key, float delay, BoardMap* map,
                                                   engine::ActionManager* actionManager) {
    if (FoodTile* tile = tileAt(map, key)) startRemoveTileAnimation(tile, delay, map, actionManager);
}

void TileRemoveAnimation::startRemoveTileAnimation(FoodTile* tile, float delay, BoardMap* map,
                                                   engine::ActionManager* actionManager) {
    using namespace engine;
    // Counted before the action is added. The key form counts nothing for a missing key, since it
    // gets here only with a tile.
    ++pending_;
    tile->hiddenConnection();
    // With kRemoveTime at 0.25 s, the tile swells for 0.15 s and shrinks for 0.1 s.
    run(tile, delay, actionManager,
        {ScaleTo::create(kRemoveTime * 0.6f, 1.3f), ScaleTo::create(kRemoveTime * 0.4f, 0.1f)},
        &TileRemoveAnimation::onEndAnimationTileRemove);
}

void TileRemoveAnimation::startRemoveTileAnimationAnim(int key, float delay, BoardMap* map,
                                                       engine::ActionManager* actionManager,
                                                       const std::string& effectName, float effectScale,
                                                       engine::Node* layer, int z) {
    using namespace engine;
    FoodTile* tile = tileAt(map, key);
    if (!tile) return;
    Node* effect = boardcontent::createArmature("_TR/_animations/comboAnims");
    effect->setVisible(false);
    // The place is read now, not when the effect shows, so the effect does not follow a tile that
    // moves during the delay.
    effect->setPosition(tile->getSprite()->getPosition());
    effect->setScale(effectScale);
    if (layer) {
        if (z == -1) {
            layer->addChild(effect);
        } else {
            layer->addChild(effect, z);
        }
    }
    // This reference belongs to effects_ and is given up in the destructor. It keeps the effect
    // alive without a layer, or after the layer has removed it.
    effect->retain();
    effects_.push_back(effect);
    tile->hiddenConnection();
    RefPtr<Node> shown(effect);
    // Runs between the two scalings: the effect stays hidden through the delay and the 0.15 s of
    // swelling, then plays as the tile shrinks.
    auto* show = CallFunc::create([shown, effectName]() {
        shown->setVisible(true);
        boardcontent::setSpeedScale(shown.get(), 0.42f);
        boardcontent::play(shown.get(), effectName);
    });
    // This end leaves pending_ alone, because this start did not raise it.
    run(tile, delay, actionManager,
        {ScaleTo::create(kRemoveTime * 0.6f, 1.3f), show, ScaleTo::create(kRemoveTime * 0.4f, 0.1f)},
        &TileRemoveAnimation::onSendEndAnimationRemove);
}

void TileRemoveAnimation::startRemoveTileAnimationTarget(int key, float x, float y, float delay,
                                                         BoardMap* map,
                                                         engine::ActionManager* actionManager) {
    if (FoodTile* tile = tileAt(map, key))
        startRemoveTileAnimationTarget(tile, x, y, delay, map, actionManager);
}

void TileRemoveAnimation::startRemoveTileAnimationTarget(FoodTile* tile, float x, float y, float delay,
                                                         BoardMap* map,
                                                         engine::ActionManager* actionManager) {
    ++pending_;
    tile->hiddenConnection();
    run(tile, delay, actionManager, {engine::MoveTo::create(kFlightTime, engine::Vec2(x, y))},
        &TileRemoveAnimation::onEndAnimationTileRemove);
}

void TileRemoveAnimation::startRemoveComboAnimationTarget(FoodTile* combo, float x, float y, float delay,
                                                          BoardMap* map,
                                                          engine::ActionManager* actionManager) {
    // Counted apart from pending_, so a combo still in flight does not hold back the closing event
    // of the tile removals.
    ++comboFlights_;
    combo->hiddenConnection();
    run(combo, delay, actionManager, {engine::MoveTo::create(kFlightTime, engine::Vec2(x, y))},
        &TileRemoveAnimation::onEndAnimationComboRemove);
}

void TileRemoveAnimation::startRemoveBoosterMix(FoodTile* tile, float delay,
                                                engine::ActionManager* actionManager) {
    using namespace engine;
    ++pending_;
    // The two turns last 0.6 s and the shrink 0.5 s. The spawn lasts as long as its longer part,
    // so the end is reported 0.1 s after the tile has shrunk to nothing.
    auto* spin = Spawn::create(
        Sequence::create(RotateBy::create(0.3f, 360.0f), RotateBy::create(0.3f, 360.0f), nullptr),
        Sequence::create(ScaleTo::create(0.25f, 0.6f), ScaleTo::create(0.25f, 0.0f), nullptr), nullptr);
    run(tile, delay, actionManager, {spin}, &TileRemoveAnimation::onEndAnimationTileRemoveBossterMix);
}

engine::FiniteTimeAction* TileRemoveAnimation::fallOff(float delay) {
    using namespace engine;
    // Stretches only the height and returns to scale 1, taking twice `half`.
    auto stretch = [](float half) {
        return Sequence::create(ScaleTo::create(half, 1.0f, 1.2f), ScaleTo::create(half, 1.0f, 1.0f),
                                nullptr);
    };
    // A hop of 76 up in 0.306 s, then a drop of 1700 in 1.494 s: 1.8 s after the delay the node is
    // 1624 below its start. The second stretch is over after 0.612 s, and the rest of the drop is
    // at normal scale.
    return Sequence::create(
        DelayTime::create(delay),
        Spawn::create(MoveBy::create(0.306f, Vec2(0.0f, 76.0f)), stretch(0.153f), nullptr),
        Spawn::create(MoveBy::create(1.494f, Vec2(0.0f, -1700.0f)), stretch(0.306f), nullptr), nullptr);
}

void TileRemoveAnimation::startRemoveTileFinishAnimation(FoodTile* tile, float delay,
                                                         engine::ActionManager* actionManager) {
    // One count for the tile, however many assets fall, matched by the single end callback on its
    // sprite.
    ++pending_;
    for (engine::Node* asset : tile->getAssetsToAnimate())
        actionManager->addAction(fallOff(delay), asset, false);
    // The end is reported at a fixed time, whatever the delay.
    engine::RefPtr<TileRemoveAnimation> self(this);
    // A fall without delay lasts 1.8 s, so the report at 1.81 s comes just after it. With a delay
    // of 0.5 s the assets fall until 2.3 s, past the report.
    engine::RefPtr<FoodTile> removed(tile);
    actionManager->addAction(engine::Sequence::create(engine::DelayTime::create(1.81f),
                                                      engine::CallFunc::create([self, removed]() {
                                                          self->onEndAnimationTileFinish(removed.get());
                                                      }),
                                                      nullptr),
                             tile->getSprite(), false);
}

void TileRemoveAnimation::startRemoveBlenderFinishAnimation(engine::Node* node, float delay,
                                                            engine::ActionManager* actionManager) {
    // Nothing is counted or posted for this node, so its fall never delays or triggers a closing
    // event.
    actionManager->addAction(fallOff(delay), node, false);
}

void TileRemoveAnimation::onEndAnimationTileRemove(FoodTile* tile) {
    // A handler of the event may drop the last other reference to the animator, and pending_ is
    // still read after the post.
    engine::RefPtr<TileRemoveAnimation> keep(this);
    --pending_;
    post(board::eventNames().onEndAnimationRemove, tile);
    // Read after the tile's own event, so a handler that starts another removal there puts off the
    // closing event. With two tiles pending, the first end takes the count to 1 and posts one
    // event; the second takes it to 0 and posts both.
    if (pending_ == 0) post(board::eventNames().onEndAllAnimationRemove);
}

void TileRemoveAnimation::onSendEndAnimationRemove(FoodTile* tile) {
    post(board::eventNames().onEndAnimationRemove, tile);
}

void TileRemoveAnimation::onEndAnimationComboRemove(FoodTile* combo) {
    engine::RefPtr<TileRemoveAnimation> keep(this);
    --comboFlights_;
    // Combos have an event name of their own and no closing event; getPendingComboFlights() tells
    // whether others are still flying.
    post(board::eventNames().onEndAnimationComboTarget, combo);
}

void TileRemoveAnimation::onEndAnimationTileRemoveBossterMix(FoodTile* tile) {
    engine::RefPtr<TileRemoveAnimation> keep(this);
    --pending_;
    post(board::eventNames().onEndAnimationRemove, tile);
    // Here the closing event carries the last tile, while the plain removal posts it without an
    // object.
    if (pending_ == 0) post(board::eventNames().onEndAllAnimationRemove, tile);
}

void TileRemoveAnimation::onEndAnimationTileFinish(FoodTile* tile) {
    engine::RefPtr<TileRemoveAnimation> keep(this);
    --pending_;
    post(board::eventNames().onEndAnimationRemove, tile);
    // The closing event has a different name from the other removals', though the count is shared:
    // the kind that ends last decides which one is posted.
    if (pending_ == 0) post(board::eventNames().onEndAllAnimationFinish);
}
