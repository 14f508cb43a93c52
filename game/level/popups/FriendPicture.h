#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Node;
}
class UserData;

// A friend's picture laid over a cell's picture frame: at the frame's position, 10 points smaller
// each way, one draw order above it. A cell shown again replaces its picture instead of piling a new
// one on the old.
class FriendPicture {
public:
    // Shows the friend's picture over `frame` in `cell` (the previous one goes); none without a
    // friend, a frame or a texture.
    void show(engine::Node* cell, engine::Node* frame, const UserData* user);
    void clear();
    engine::Sprite* getSprite() const { return sprite_.get(); }

    static constexpr float kInset = 10.0f;

private:
    engine::RefPtr<engine::Sprite> sprite_;
};
