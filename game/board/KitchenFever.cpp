#include "game/board/KitchenFever.h"

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "game/board/BoardEventNames.h"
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
    // The fever's cycles (the moves left turned into combos) come with the combo behaviours; until
    // then the fever ends at its next update, so the won level goes on to its end.
    const std::string name = board::eventNames().onEndKitchenFever;
    auto end = [name]() { engine::NotificationCenter::getInstance()->postNotification(name); };
    if (!tilesLayer_ || !getActionManager()) {
        end();
        return;
    }
    getActionManager()->addAction(engine::CallFunc::create(end), tilesLayer_, false);
}
