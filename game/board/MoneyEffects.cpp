#include "game/board/MoneyEffects.h"

#include <algorithm>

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

MoneyEffects::MoneyEffects(engine::Node* effectsLayer)
    : effectsLayer_(effectsLayer), animation_(new MoneyAnimation()) {
    animation_->release();  // the pointer holds its own reference
    init(effectsLayer);
}

MoneyEffects::~MoneyEffects() {
    // Texts still flying pay nothing once the board is gone.
    if (getActionManager()) getActionManager()->removeAllActions();
    // Those landed since the last update are still held too.
    for (auto* list : {&showing_, &finished_}) {
        for (engine::Node* holder : *list) {
            holder->removeFromParent();
            holder->release();
        }
    }
}

void MoneyEffects::showMoneyFx(bool addMoney, float delay, float x, float y) {
    using namespace engine;
    Node* holder = Node::create();
    holder->retain();
    showing_.push_back(holder);
    Node* widget = newText();
    holder->addChild(widget);
    Node* label = widget->getChildByName("tipText");
    if (!label) label = widget;
    label->setOpacity(0);
    LayoutParts::setText(label, "$1");
    // The animation runs on this object's own clock, which goes with it.
    RefPtr<Node> held(holder);
    animation_->startAnimationText(
        label, delay, [this, held, addMoney]() { onMoveCoinsEnded(held.get(), addMoney); },
        getActionManager());
    holder->setPosition(x, y);
    if (effectsLayer_) effectsLayer_->addChild(holder);
}

engine::Node* MoneyEffects::newText() {
    constexpr const char* kFile = "publish/tipText_1.json";
    if (!model_) model_ = LayoutParts::load(kFile);
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(model_.get())) return widget->clone();
    return LayoutParts::load(kFile);
}

void MoneyEffects::onMoveCoinsEnded(engine::Node* holder, bool addMoney) {
    engine::RefPtr<MoneyEffects> keep(this);
    if (addMoney) managers::GameManager::getInstance()->addMoney(1);
    auto it = std::find(showing_.begin(), showing_.end(), holder);
    if (it == showing_.end()) return;
    showing_.erase(it);
    finished_.push_back(holder);
}

void MoneyEffects::update(float dt) {
    FObject::update(dt);
    std::vector<engine::Node*> done;
    done.swap(finished_);
    for (engine::Node* holder : done) {
        holder->removeAllChildrenWithCleanup(true);
        holder->removeFromParent();
        holder->release();
    }
}
