#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Node;
}

// The friends' ranking strip of the pre-game screen and the end popups, on its layout node. The
// cells with the friends' scores, their paging by swipe and the invitation join with the social
// screens; this part keeps the strip's place and visibility.
class LeaderBoard : public engine::Ref {
public:
    static LeaderBoard* createWithUI(engine::Node* node);
    bool initWithUI(engine::Node* node);

    // Reloads the entries of the loaded level and draws the first page.
    void updateUsers();
    void update(float dt);
    void setVisible(bool visible);

    engine::Node* getNode() const { return node_; }

private:
    LeaderBoard() = default;

    // The strip's node in the layout (the layout holds it).
    engine::Node* node_ = nullptr;
};
