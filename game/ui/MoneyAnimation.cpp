/*
 * Builds the action sequences that move money icons and texts, and runs them on the action manager
 * the caller passes in. `flyMoney` assembles an icon with its amount and hands it to
 * `startAnimation`, whose end callback takes the icon off the screen. `textAnimation` only builds
 * its sequence, so a caller can also run it elsewhere than through `startAnimationText`.
 */
#include "game/ui/MoneyAnimation.h"

#include <utility>

#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "game/ui/LayoutParts.h"

// `MoveTo` works in the coordinates of the icon's parent, so the parent's own placement decides
// where this lies on the screen.
const engine::Vec2 MoneyAnimation::kTarget(470.0f, 220.0f);
const std::string MoneyAnimation::MONEY_ICON_LAYOUT = "publish/moneyIcon_1.json";
const std::string MoneyAnimation::TIP_TEXT_LAYOUT = "publish/tipText_1.json";

namespace {

engine::CallFunc* callback(std::function<void()> onEnd) {
    // The lambda owns the callback and calls it without moving it out, so a repeated run finds it
    // intact. An empty `std::function` would throw when called, hence the test.
    return engine::CallFunc::create([onEnd = std::move(onEnd)] {
        if (onEnd) onEnd();
    });
}

}  // namespace

void MoneyAnimation::startAnimation(engine::Node* node, const std::function<void()>& onEnd,
                                    engine::ActionManager* actionManager) {
    // Without a node or a manager nothing starts, and `onEnd` is not called either.
    if (!node || !actionManager) return;
    // Must equal the time the third sequence takes before its move: 0.25 fade + 0.75 bounce + 0.5
    // rest = 1.5 s. Shrinking and fading out then accompany the flight, from 1.5 to 1.75 s.
    const float hold = 1.5f;
    actionManager->addAction(engine::Sequence::create(engine::DelayTime::create(hold),
                                                      engine::ScaleTo::create(kStep, 0.4f), nullptr),
                             node, false);
    actionManager->addAction(
        engine::Sequence::create(engine::DelayTime::create(hold), engine::FadeOut::create(kStep), nullptr),
        node, false);
    actionManager->addAction(
        engine::Sequence::create(engine::FadeIn::create(kStep),
                                 engine::EaseBounceOut::create(engine::ScaleTo::create(3.0f * kStep, 1.0f)),
                                 engine::DelayTime::create(2.0f * kStep),
                                 engine::MoveTo::create(kStep, kTarget), callback(onEnd), nullptr),
        node, false);
}

void MoneyAnimation::startAnimationText(engine::Node* node, float delay, std::function<void()> onEnd,
                                        engine::ActionManager* actionManager) {
    if (!node || !actionManager) return;
    actionManager->addAction(textAnimation(delay, std::move(onEnd)), node, false);
}

engine::FiniteTimeAction* MoneyAnimation::textAnimation(float delay, std::function<void()> onEnd) {
    // A spawn lasts as long as its longest part, so the pop takes 0.12 + 0.12 = 0.24 s although
    // the fade ends at 0.1. With a delay of 1 s the rise starts at 1.24 and `onEnd` runs at 1.74.
    return engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::FadeIn::create(0.1f),
                              engine::Sequence::create(engine::ScaleTo::create(0.12f, 1.3f),
                                                       engine::ScaleTo::create(0.12f, 1.0f), nullptr),
                              nullptr),
        engine::Spawn::create(engine::MoveBy::create(0.5f, engine::Vec2(0.0f, 50.0f)),
                              engine::FadeOut::create(0.5f), nullptr),
        callback(std::move(onEnd)), nullptr);
}

engine::Node* MoneyAnimation::flyMoney(engine::Node* parent, const engine::Vec2& start, int money,
                                       engine::ActionManager* actionManager) {
    engine::Node* icon = LayoutParts::copy(MONEY_ICON_LAYOUT);
    icon->setPosition(start);
    // Starts at zero size so that the bounce to 1.0 has something to grow; the text is a child and
    // scales along.
    icon->setScale(0.0f);
    parent->addChild(icon, kIconZ);
    engine::Node* text = LayoutParts::copy(TIP_TEXT_LAYOUT);
    text->setPosition(100.0f, 0.0f);
    icon->addChild(text, kTextZ);
    std::string amount = "$";
    amount.append(std::to_string(money));
    LayoutParts::setTextAt(text, kTextTag, amount);
    startAnimation(
        icon,
        [icon] {
            icon->stopAllActions();
            icon->removeAllChildren();
            icon->removeFromParent();
        },
        actionManager);
    return icon;
}
