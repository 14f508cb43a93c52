#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

// Shapes drawn in the node's space. Nothing is rendered; the shapes are kept for inspection (a
// stencil's holes, for example).
class DrawNode : public Node {
public:
    struct SolidRect {
        Vec2 origin;
        Vec2 destination;
        Color4F color;
    };

    static DrawNode* create();

    // The rectangle between two opposite corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void clear();
    const std::vector<SolidRect>& getSolidRects() const { return solidRects_; }

private:
    std::vector<SolidRect> solidRects_;
};

}  // namespace engine
