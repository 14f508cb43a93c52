#include "game/level/widgets/LeaderBoard.h"

#include "engine/scene/Node.h"

LeaderBoard* LeaderBoard::createWithUI(engine::Node* node) {
    auto* board = new LeaderBoard();
    if (!board->initWithUI(node)) {
        board->release();
        return nullptr;
    }
    board->autorelease();
    return board;
}

bool LeaderBoard::initWithUI(engine::Node* node) {
    if (!node) return false;
    node_ = node;
    updateUsers();
    return true;
}

void LeaderBoard::updateUsers() {}

void LeaderBoard::update(float /*dt*/) {}

void LeaderBoard::setVisible(bool visible) {
    node_->setVisible(visible);
}
