#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// A full-screen container: it takes the design size, and its position names its bottom-left
// corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with a colour (colour and opacity are the node's).
class LayerColor : public Layer {
public:
    // Transparent black, design size.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
};

}  // namespace engine
