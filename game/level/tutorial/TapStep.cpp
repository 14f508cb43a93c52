/*
 * Runs steps that end on a tap instead of a board event. After a short delay the mask is built
 * with the holes the subclass supplies, and an enlarged transparent button over it passes the
 * start of a touch to end.
 */
#include "game/level/tutorial/TapStep.h"

#include <utility>

#include "engine/scene/DrawNode.h"
#include "engine/scene/Node.h"
#include "game/level/counter/CustomerArea.h"
#include "game/ui/LayoutParts.h"

TapStep::TapStep(StepDesign design) : ScriptedStep(std::move(design)) {}

void TapStep::start() {
    ScriptedStep::start();
    showLater(kShowDelay, [this] { show(); });
}

void TapStep::buildMasks() {
    auto* stencil = engine::DrawNode::create();
    for (const engine::Rect& hole : holes())
        stencil->drawSolidRect(hole.origin, hole.origin + engine::Vec2(hole.size.width, hole.size.height),
                               engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f));
    addDarkMask(stencil);
    engine::Node* layout = LayoutParts::load(CustomerArea::FACES_BUTTON_LAYOUT);
    layout->setPosition(240.0f, 480.0f);
    // Added after the mask, the button stands above the touch lock inside it and gets the touch
    // first.
    getStepNode()->addChild(layout);
    tapButton_ = LayoutParts::find(layout, CustomerArea::FACES_BUTTON);
    if (!tapButton_) return;
    tapButton_->setOpacity(0);
    tapButton_->setScale(kButtonScale);
    // Scaling works around the anchor, so a centred one makes the button grow evenly to all sides.
    tapButton_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    LayoutParts::onTouch(tapButton_, this, &TapStep::onTap);
}

void TapStep::buildMessage() {
    ScriptedStep::buildMessage();
    // The sign is built after the button and lies above it, so its holder would otherwise catch
    // touches.
    if (engine::ui::Widget* holder = LayoutParts::find(getSign(), "tutorialSign_holder"))
        holder->setTouchEnabled(false);
}

void TapStep::onTap(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    // Further taps during the end delay are ignored, since the step has already ended.
    if (type == engine::ui::Widget::TouchEventType::BEGAN) end();
}

BoosterSlotStep::BoosterSlotStep(StepDesign design, int boosterId)
    : TapStep(std::move(design)), boosterId_(boosterId) {}

engine::Rect BoosterSlotStep::slotHole(int boosterId) {
    // The ids do not follow the slots from left to right: 5002 stands before 5001. For 5002 the
    // corner is (250 - 62.5, 410 - 70) = (187.5, 340).
    switch (boosterId) {
        case 5000:
            return centred(120.0f, 410.0f, 125.0f, 140.0f);
        case 5002:
            return centred(250.0f, 410.0f, 125.0f, 140.0f);
        case 5001:
            return centred(385.0f, 410.0f, 125.0f, 140.0f);
        case 5003:
            return centred(526.0f, 410.0f, 135.0f, 140.0f);
        default:
            return centred(0.0f, 0.0f, 125.0f, 140.0f);
    }
}
