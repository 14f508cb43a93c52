#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a tree the director runs. It takes the design size, and its position names its
// bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
