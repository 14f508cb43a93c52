/*
 * Shows one roadblock's sign and turns a finished tap on it into the activateRoadblockMap event,
 * which the map scene answers with the roadblock popup.
 */
#include "game/frontend/map/MapRoadblock.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/ui/LayoutParts.h"

MapRoadblock* MapRoadblock::createWithUI(engine::ui::Widget* widget, int number) {
    return initOrNull(new MapRoadblock(), widget, number);
}

bool MapRoadblock::initWithUI(engine::ui::Widget* widget, int number) {
    if (!widget) {
        engine::log("MapRoadblock: no sign layout");
        return false;
    }
    number_ = number;
    widget_ = widget;
    widget_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    addChild(widget_);
    LayoutParts::onTouch(widget_, this, &MapRoadblock::onClick);
    return true;
}

void MapRoadblock::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    auto* game = managers::GameManager::getInstance();
    if (type != engine::ui::Widget::TouchEventType::ENDED || !enabled_ || !game->inputEnabled) return;
    // The player's value counts the roadblocks already open, while signs count from 1. With 2
    // open, only sign 3 passes; signs 1, 2 and 4 stay silent.
    if (number_ != managers::DataManager::getInstance()->getMe()->getRoadblock() + 1) return;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        game->names.activateRoadblockMap);
}
