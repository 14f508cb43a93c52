#pragma once

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The dark backdrop under a popup: it covers the visible area and takes every touch that begins
// on the screen, so nothing behind the popup reacts.
class OverlayScreen : public engine::Node {
public:
    static OverlayScreen* create();
    bool init() override;

    // Whether the touches it takes are hidden from the listeners below it.
    void setSwallow(bool swallow);

    engine::Sprite* getBackdrop() const { return backdrop_; }

private:
    // A child of this node.
    engine::Sprite* backdrop_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};
