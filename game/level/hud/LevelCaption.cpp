/*
 * Gives captions their hidden overlay, its two labels and a clock. Subclasses call `initCaption`
 * first and touch the labels only if it succeeds; animations placed on the clock advance only
 * through `update`.
 */
#include "game/level/hud/LevelCaption.h"

#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/ui/LayoutParts.h"

LevelCaption::~LevelCaption() = default;

bool LevelCaption::initCaption(engine::Node* parent, const std::string& layout, const engine::Vec2& position,
                               const std::string& first, const std::string& second) {
    if (!parent) return false;
    auto* overlay = engine::ui::LayoutReader::widgetFromJsonFile(layout);
    if (!overlay) return false;
    first_ = LayoutParts::find<engine::ui::TextBMFont>(overlay, first);
    second_ = LayoutParts::find<engine::ui::TextBMFont>(overlay, second);
    if (!first_ || !second_) return false;
    // Kept and added only once both labels are found, so a failed call leaves the parent
    // unchanged.
    overlay_ = overlay;
    overlay_->setPosition(position);
    overlay_->setVisible(false);
    parent->addChild(overlay_.get(), kZ);
    return true;
}

void LevelCaption::update(float dt) {
    clock_.update(dt);
}
