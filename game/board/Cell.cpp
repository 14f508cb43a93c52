#include "game/board/Cell.h"

#include "engine/scene/Sprite.h"

Cell* Cell::create() {
    return engine::createAndInit<Cell>();
}

Cell::~Cell() {
    engine::safeRelease(white_);
    engine::safeRelease(yellow_);
    engine::safeRelease(holder_);
}

bool Cell::init() {
    if (!engine::Node::init()) return false;
    holder_ = engine::Node::create();
    holder_->retain();
    addChild(holder_);
    white_ = engine::Sprite::createWithSpriteFrameName("grid_square.png");
    white_->retain();
    holder_->addChild(white_);
    yellow_ = engine::Sprite::createWithSpriteFrameName("tileBgHint.png");
    yellow_->retain();
    yellow_->setOpacity(0);
    yellow_->setVisible(false);
    holder_->addChild(yellow_);
    return true;
}

void Cell::setPosition(const engine::Vec2& position) {
    if (holder_) holder_->setPosition(position);
}
