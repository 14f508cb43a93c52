#include "game/board/KitchenFever.h"

#include "engine/base/Log.h"
#include "game/data/GameManager.h"

KitchenFever* KitchenFever::createWithUI(engine::Node* node) {
    auto* fever = new KitchenFever();
    fever->initWithUI(node);
    fever->autorelease();
    return fever;
}

bool KitchenFever::initWithUI(engine::Node* node) {
    return init(node);
}

void KitchenFever::start() {
    movesLeft_ = managers::GameManager::getInstance()->actualMoves();
    engine::log("KitchenFever::start: %d moves left; the fever's cycles are not played yet", movesLeft_);
}
