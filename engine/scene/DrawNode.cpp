/*
 * Records solid rectangles in call order, with corners as given, until clear empties the list.
 */
#include "engine/scene/DrawNode.h"

namespace engine {

DrawNode* DrawNode::create() {
    return createAndInit<DrawNode>();
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    solidRects_.push_back({origin, destination, color});
}

void DrawNode::clear() {
    solidRects_.clear();
}

}  // namespace engine
