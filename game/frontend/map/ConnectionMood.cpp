/*
 * Shows one of three icons for the connection status and animates it. `setIndicator` loads the
 * layout, applies the present status and subscribes to changes; each change then runs
 * `statusChange`, which picks the icon through `getIcon` and starts its blink or fade. The
 * animations move only while `update` advances the clock.
 */
#include "game/frontend/map/ConnectionMood.h"

#include "engine/scene/ActionManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/ConnectionStateManager.h"
#include "game/utils/ResolutionUtils.h"

namespace {

using managers::ConnectionStateManager;

}  // namespace

ConnectionMood* ConnectionMood::create() {
    return engine::createAndInit<ConnectionMood>();
}

ConnectionMood::~ConnectionMood() {
    dispose();
}

void ConnectionMood::setIndicator() {
    // A second call would add another layout and another listener.
    if (layout_) return;
    layout_ = LayoutParts::load(kLayout);
    addChild(layout_);
    check_ = LayoutParts::find(layout_, "check_icon");
    refresh_ = LayoutParts::find(layout_, "refresh_icon");
    cross_ = LayoutParts::find(layout_, "cross_icon");
    animation_ = engine::RefPtr<ConnectionMoodAnimation>::adopt(
        new ConnectionMoodAnimation(clock_.getActionManager()));
    // Called directly because the listener below hears only later changes.
    statusChange();
    const float width = check_ ? check_->getContentSize().width : 0.0f;
    // A check 60 wide puts the layout at x 640 - 80 = 560; without a check it is 620.
    layout_->setPosition(640.0f - (width + 20.0f), 0.0f);
    gameUtils::ResolutionUtils::getInstance()->fixPositionYDown(layout_);
    listeners_.add(ConnectionStateManager::CONNECTIVITY_STATUS_CHANGE,
                   [this](engine::EventCustom*) { statusChange(); });
}

engine::Node* ConnectionMood::getIcon(int status) const {
    switch (status) {
        case ConnectionStateManager::STATUS_IDLE:
            return check_;
        case ConnectionStateManager::STATUS_LOADING:
            return refresh_;
        // Any status other than idle or loading shows the cross.
        default:
            return cross_;
    }
}

void ConnectionMood::statusChange() {
    // There is no animation before `setIndicator` or after `dispose`.
    if (!animation_) return;
    const int status = ConnectionStateManager::getInstance()->getStatus();
    engine::Node* shown = getIcon(status);
    for (engine::Node* icon : {check_, refresh_, cross_}) {
        if (icon) icon->setVisible(icon == shown);
    }
    if (status == ConnectionStateManager::STATUS_LOADING) {
        animation_->playRepeat(shown);
    } else {
        animation_->playOnce(shown);
    }
}

void ConnectionMood::dispose() {
    listeners_.clear();
    // The listeners go first so that no status change starts a new action. The actions must stop
    // before the animation is released, since the blink's callback holds a plain pointer to it.
    clock_.getActionManager()->removeAllActions();
    animation_.reset();
    if (layout_) {
        layout_->removeFromParent();
        layout_ = nullptr;
        check_ = refresh_ = cross_ = nullptr;
    }
}

void ConnectionMood::update(float dt) {
    clock_.update(dt);
}
