#include "game/board/MoneyEffects.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/board/BoardContent.h"
#include "game/data/GameManager.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/MoneyAnimation.h"

MoneyEffects* MoneyEffects::create(engine::Node* effectsLayer) {
    auto* effects = new MoneyEffects(effectsLayer);
    effects->autorelease();
    return effects;
}

MoneyEffects::MoneyEffects(engine::Node* effectsLayer) : effectsLayer_(effectsLayer) {
    init(effectsLayer);
    // Made with the board, so that a move's texts are ready.
    for (auto* list : {&showing_, &finished_, &spare_, &landing_})
        list->reserve(kMadeAhead);
    for (int i = 0; i < kMadeAhead; ++i)
        spare_.push_back(makeText());
}

MoneyEffects::~MoneyEffects() {
    // Texts still flying pay nothing once the board is gone.
    if (getActionManager()) getActionManager()->removeAllActions();
    for (auto* list : {&showing_, &finished_, &spare_}) {
        for (const Text& text : *list) {
            text.holder->removeFromParent();
            text.holder->release();
        }
    }
}

MoneyEffects::Text MoneyEffects::takeText() {
    if (spare_.empty()) return makeText();
    Text text = std::move(spare_.back());
    spare_.pop_back();
    text.label->setPosition(text.position);
    text.label->setScale(text.scaleX, text.scaleY);
    return text;
}

MoneyEffects::Text MoneyEffects::makeText() {
    Text text;
    text.holder = engine::Node::create();
    text.holder->retain();
    engine::Node* widget = newText();
    text.holder->addChild(widget);
    text.label = widget->getChildByName("tipText");
    if (!text.label) text.label = widget;
    LayoutParts::setText(text.label, "$1");
    text.position = text.label->getPosition();
    text.scaleX = text.label->getScaleX();
    text.scaleY = text.label->getScaleY();
    // Made ready for the usual case: shown at once.
    text.animation = animationFor(text.holder, text.delay);
    return text;
}

engine::FiniteTimeAction* MoneyEffects::animationFor(engine::Node* holder, float delay) {
    return MoneyAnimation::textAnimation(delay, [this, holder]() { onMoveCoinsEnded(holder); });
}

engine::Node* MoneyEffects::newText() {
    const std::string& file = MoneyAnimation::TIP_TEXT_LAYOUT;
    if (!model_) model_ = LayoutParts::load(file);
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(model_.get())) return widget->clone();
    return LayoutParts::load(file);
}

void MoneyEffects::showMoneyFx(bool addMoney, float delay, float x, float y) {
    Text text = takeText();
    text.addMoney = addMoney;
    engine::Node* holder = text.holder;
    engine::Node* label = text.label;
    // The animation calls back with the text's own holder, so one not yet run or run to its end
    // runs again as new; one stopped on the way is made again.
    if (text.delay != delay || (text.shown && !text.animation->isDone())) {
        text.animation = animationFor(holder, delay);
        text.delay = delay;
    }
    text.shown = true;
    engine::FiniteTimeAction* animation = text.animation.get();
    showing_.push_back(std::move(text));
    label->setOpacity(0);
    // The animation runs on this object's own clock, which goes with it; the holder is held until
    // this object goes.
    if (engine::ActionManager* actions = getActionManager()) actions->addAction(animation, label, false);
    holder->setPosition(x, y);
    if (effectsLayer_) effectsLayer_->addChild(holder);
}

void MoneyEffects::onMoveCoinsEnded(engine::Node* holder) {
    engine::RefPtr<MoneyEffects> keep(this);
    auto it = std::find_if(showing_.begin(), showing_.end(),
                           [holder](const Text& text) { return text.holder == holder; });
    if (it == showing_.end()) return;
    if (it->addMoney) managers::GameManager::getInstance()->addMoney(1);
    // The list may have changed under the payment.
    it = std::find_if(showing_.begin(), showing_.end(),
                      [holder](const Text& text) { return text.holder == holder; });
    if (it == showing_.end()) return;
    finished_.push_back(std::move(*it));
    showing_.erase(it);
}

void MoneyEffects::update(float dt) {
    FObject::update(dt);
    // Swapped out while the landed texts leave, so that nothing landing meanwhile is lost.
    landing_.swap(finished_);
    // Taken out without a cleanup: the text is shown again, and nothing of it runs on the scene's
    // clocks (its animation is on this object's own).
    for (Text& text : landing_) {
        text.holder->removeFromParentAndCleanup(false);
        spare_.push_back(std::move(text));
    }
    landing_.clear();
}
