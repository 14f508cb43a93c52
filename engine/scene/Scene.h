#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a tree the director runs. It takes the design size, and its position names its
// bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // A new scene holding one new, initialised layer of type L (made with `createAndInit`); null
    // when the layer's `init` fails.
    template <typename L>
    static Scene* createWithLayer() {
        L* layer = createAndInit<L>();
        if (!layer) return nullptr;
        Scene* scene = create();
        scene->addChild(layer);
        return scene;
    }
};

}  // namespace engine
