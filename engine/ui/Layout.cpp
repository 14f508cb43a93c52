/*
 * Implements a container that starts anchored at its bottom-left corner and hands its clipping
 * flag and background record to a clone.
 */
#include "engine/ui/Layout.h"

namespace engine::ui {

Layout* Layout::create() {
    return createAndInit<Layout>();
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    backGroundImage_ = name;
    backGroundImageType_ = type;
}

Widget* Layout::createCloneInstance() {
    return Layout::create();
}

// The cast is unchecked, so the model must be a Layout or derived from it.
void Layout::copySpecialProperties(Widget* model) {
    auto* layout = static_cast<Layout*>(model);
    clippingEnabled_ = layout->clippingEnabled_;
    setBackGroundImage(layout->backGroundImage_, layout->backGroundImageType_);
}

}  // namespace engine::ui
