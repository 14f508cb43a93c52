#pragma once

#include "game/data/FObject.h"

namespace engine {
class Node;
}

// The blender under a column of a milkshake level; it runs when chocolate drops into it.
class Blender : public FObject {
public:
    // A blender on a new node of its own.
    static Blender* create();
    ~Blender() override;

    bool init(engine::Node* node);
    void playOn();
    void playOff();
    engine::Node* getAnimation() const { return animation_.get(); }

private:
    Blender() = default;

    engine::RefPtr<engine::Node> node_;
    engine::RefPtr<engine::Node> animation_;
};
