#include "game/level/hud/MovesLevelCompleteAnimation.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/GameManager.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

constexpr float kDrop = 200.0f;
constexpr float kCustomerLineWidth = 610.0f;

// The shift down is undone by comeIn's relative move of the same kDrop, so a line comes to rest
// exactly where it stood before the call. Both lines must therefore be at their resting place when
// a play begins.
void setUp(engine::Node* line, float scale) {
    line->setPosition(line->getPosition() - engine::Vec2(0.0f, kDrop));
    line->setOpacity(0);
    line->setScale(scale * 0.5f);
}

// Up into place while fading in and growing, then a short vertical squash: 0.28 s in all.
engine::Sequence* comeIn(float scale, engine::FiniteTimeAction* then) {
    using namespace engine;
    constexpr float base = MovesLevelCompleteAnimation::kBase;
    // The scales are absolute, so each step multiplies by the resting scale. With 0.8 a line
    // starts at 0.4, grows to 0.8 in 0.2 s, reaches a height of 1.04 at 0.24 s and is back to 0.8
    // at 0.28 s, when `then` runs.
    return Sequence::create(Spawn::create(MoveBy::create(base, Vec2(0.0f, kDrop)), FadeIn::create(base),
                                          ScaleTo::create(base, scale), nullptr),
                            ScaleTo::create(base * 0.2f, scale, scale * 1.3f),
                            ScaleTo::create(base * 0.2f, scale), then, nullptr);
}

}  // namespace

MovesLevelCompleteAnimation* MovesLevelCompleteAnimation::create() {
    auto* animation = new MovesLevelCompleteAnimation();
    animation->autorelease();
    return animation;
}

void MovesLevelCompleteAnimation::play(engine::Node* line1, engine::Node* line2,
                                       engine::ActionManager* actions, float scale) {
    gameUtils::SoundUtils::playEffect("audio/level_completed.mp3");
    start(line1, line2, actions, scale, kCompleteWait);
}

void MovesLevelCompleteAnimation::playCustomerLeft(engine::ui::TextBMFont* line1,
                                                   engine::ui::TextBMFont* line2,
                                                   engine::ActionManager* actions) {
    line1->setString(LocalizedString::getString("MSG_CUSTOMER_LEFT_LINE1"));
    line2->setString(LocalizedString::getString("MSG_CUSTOMER_LEFT_LINE2"));
    LocalizedString::adjustsLabelToFitWidth(line2, kCustomerLineWidth, true);
    start(line1, line2, actions, line2->getScale(), kCustomerWait);
}

void MovesLevelCompleteAnimation::start(engine::Node* line1, engine::Node* line2,
                                        engine::ActionManager* actions, float scale, float wait) {
    setUp(line1, scale);
    setUp(line2, scale);
    actions->addAction(
        comeIn(scale, engine::CallFunc::create([=, this] { onEndAnim(line2, actions, scale, wait); })), line1,
        false);
}

void MovesLevelCompleteAnimation::onEndAnim(engine::Node* line2, engine::ActionManager* actions, float scale,
                                            float wait) {
    using namespace engine;
    actions->addAction(
        comeIn(scale, Sequence::create(DelayTime::create(wait),
                                       CallFunc::create([this] { onEndAnimFinal(); }), nullptr)),
        line2, false);
}

void MovesLevelCompleteAnimation::onEndAnimFinal() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.gameManagerEnd);
}
