/*
 * Builds a board square as a holder node with two sprites on it; moving the square moves the
 * holder.
 */
#include "game/board/Cell.h"

#include "engine/scene/Sprite.h"

Cell* Cell::create() {
    return engine::createAndInit<Cell>();
}

Cell::~Cell() = default;

bool Cell::init() {
    if (!engine::Node::init()) return false;
    holder_ = engine::Node::create();
    addChild(holder_.get());
    white_ = engine::Sprite::createWithSpriteFrameName("grid_square.png");
    holder_->addChild(white_.get());
    yellow_ = engine::Sprite::createWithSpriteFrameName("tileBgHint.png");
    yellow_->setOpacity(0);
    yellow_->setVisible(false);
    holder_->addChild(yellow_.get());
    return true;
}

void Cell::setPosition(const engine::Vec2& position) {
    // The cell node itself stays put. A position set before init has made the holder is dropped.
    if (holder_) holder_->setPosition(position);
}
