/*
 * Plays looping hints on two independent groups, tiles and cells. Each start call lists a sequence
 * with its node and raises the group's count; every sequence ends in onEnd, every rest in
 * onRested. Whichever callback brings the count to zero starts the other phase for the whole
 * group, so the members stay in step despite different delays. The loop has no end of its own:
 * clearAll, also called by the destructor, stops it.
 */
#include "game/board/TileHintAnimation.h"

#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"

TileHintAnimation* TileHintAnimation::create(engine::ActionManager* actionManager) {
    auto* animation = new TileHintAnimation(actionManager);
    animation->autorelease();
    return animation;
}

TileHintAnimation::TileHintAnimation(engine::ActionManager* actionManager) : actionManager_(actionManager) {}

TileHintAnimation::~TileHintAnimation() {
    clearAll();
}

void TileHintAnimation::startHintTileAnimation(engine::Node* tileContainer, float delay,
                                               engine::ActionManager* actionManager) {
    using namespace engine;
    if (!tileContainer || !actionManager_) return;
    // Up and down cancel out, so a full turn leaves the node where it was. The squash lasts 0.75 s
    // against the hop's 0.6 s and sets the length of the turn.
    auto* hop = Sequence::create(MoveBy::create(0.4f, Vec2(0.0f, kHop)),
                                 MoveBy::create(0.2f, Vec2(0.0f, -kHop)), nullptr);
    auto* squash = Sequence::create(ScaleTo::create(0.2f, 0.7f, 1.4f), ScaleTo::create(0.1f, 1.0f, 1.0f),
                                    DelayTime::create(0.25f), ScaleTo::create(0.1f, 1.0f, 0.7f),
                                    ScaleTo::create(0.1f, 1.0f, 1.0f), nullptr);
    // The callback captures a plain pointer because the group owns the sequence: a counted
    // reference would form a cycle and the destructor would never run.
    auto* turn = Sequence::create(DelayTime::create(delay), Spawn::create(hop, squash, nullptr),
                                  CallFunc::create([this]() { onEnd(tiles_); }), nullptr);
    start(tiles_, tileContainer, turn);
}

void TileHintAnimation::startHintCellAnimation(engine::Node* cellSprite, float delay,
                                               engine::ActionManager* actionManager) {
    using namespace engine;
    if (!cellSprite || !actionManager_) return;
    cellSprite->setVisible(true);
    // Lasts delay + 0.75 s, the same as a tile's turn with that delay.
    auto* turn =
        Sequence::create(DelayTime::create(delay + 0.05f), FadeIn::create(0.4f), FadeOut::create(0.3f),
                         CallFunc::create([this]() { onEnd(cells_); }), nullptr);
    start(cells_, cellSprite, turn);
}

void TileHintAnimation::start(Group& group, engine::Node* node, engine::Action* sequence) {
    ++group.pending;
    // The listed reference keeps the sequence for replay after the manager has finished with it.
    group.sequences.emplace_back(sequence);
    group.nodes.emplace_back(node);
    actionManager_->addAction(sequence, node, false);
}

void TileHintAnimation::onEnd(Group& group) {
    // With delays 0, 0.1 and 0.2 the tile turns end at 0.75, 0.85 and 0.95 s. Only the last passes
    // here, and the next round begins about 1.5 s later.
    if (--group.pending > 0) return;
    // The rests are made at the first turn's end and run again after each turn, as the turns are.
    const bool made = group.rests.size() == group.nodes.size();
    // The sizes also differ when a hint joined after the rests were made; then all are rebuilt,
    // one per node.
    if (!made) group.rests.clear();
    for (size_t i = 0; i < group.nodes.size(); ++i) {
        ++group.pending;
        if (!made) {
            group.rests.emplace_back(engine::Sequence::create(
                engine::DelayTime::create(kRest),
                engine::CallFunc::create([this, &group]() { onRested(group); }), nullptr));
        }
        actionManager_->addAction(group.rests[i].get(), group.nodes[i].get(), false);
    }
}

void TileHintAnimation::onRested(Group& group) {
    // The rests start together, but the count lets just one of them restart the group.
    if (--group.pending > 0) return;
    for (size_t i = 0; i < group.sequences.size(); ++i) {
        ++group.pending;
        actionManager_->addAction(group.sequences[i].get(), group.nodes[i].get(), false);
    }
}

// The reset is needed because a turn stopped midway leaves the node raised or squashed. The turn
// stays listed and counted until clearAll.
void TileHintAnimation::removeAllAnimation(engine::Node* tileContainer) {
    if (!tileContainer) return;
    tileContainer->setScale(1.0f, 1.0f);
    tileContainer->setPosition(engine::Vec2::ZERO);
    if (actionManager_) actionManager_->removeAllActionsFromTarget(tileContainer);
}

void TileHintAnimation::removeAllAnimationCell(engine::Node* cellSprite) {
    if (!cellSprite) return;
    cellSprite->setOpacity(0);
    cellSprite->setVisible(false);
    if (actionManager_) actionManager_->removeAllActionsFromTarget(cellSprite);
}

void TileHintAnimation::forget(Group& group) {
    // Both lists are stopped, as the group may be in its turn or its rest; a leftover callback
    // would lower the fresh count.
    for (auto* list : {&group.sequences, &group.rests}) {
        for (const auto& action : *list)
            actionManager_->removeAction(action.get());
        list->clear();
    }
    group.nodes.clear();
    group.pending = 0;
}

void TileHintAnimation::clearAll() {
    if (!actionManager_) return;
    forget(tiles_);
    forget(cells_);
}
