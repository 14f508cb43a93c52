/*
 * Joins two layout widgets and an armature into one tappable map node. Setup routes touches on the
 * truck and on the face holder to the same handler, which chooses between roadblock, coming-soon
 * and play from the stored level. The armature idles until a bounce is requested; the end of that
 * bounce returns through the movement callback, which restores the idle and asks for the rating
 * check.
 */
#include "game/frontend/map/FoodTruck.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "game/content/GameXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/frontend/map/MapComp.h"
#include "game/services/FBManager.h"
#include "game/services/RateManager.h"
#include "game/services/facebook/PhotoLoader.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/SoundUtils.h"

namespace {

constexpr const char* kIdle = "foodTruck_on";
constexpr const char* kBounce = "foodTruck_bounce";

}  // namespace

FoodTruck* FoodTruck::createWithUI(engine::ui::Widget* truck, engine::ui::Widget* holder, int level,
                                   MapComp* map) {
    return initOrNull(new FoodTruck(), truck, holder, level, map);
}

// The movement callback captures a raw pointer to this node and the armature is shared by
// reference, so the callback is cleared before the node goes away.
FoodTruck::~FoodTruck() {
    if (armature_) {
        armature_->getAnimation()->setMovementEventCallFunc(nullptr);
        armature_->getAnimation()->stop();
    }
}

bool FoodTruck::initWithUI(engine::ui::Widget* truck, engine::ui::Widget* holder, int level, MapComp* map) {
    // Only the truck widget is required: a null holder or a logged-out player leaves `holder_`
    // null and the truck still works.
    if (!truck) {
        engine::log("FoodTruck: no truck layout");
        return false;
    }
    truck_ = truck;
    map_ = map;
    level_ = level;
    truck_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    armature_ = engine::Armature::create(kArmature);
    armature_->getAnimation()->setSpeedScale(0.5f);
    armature_->getAnimation()->play(kIdle);
    armature_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    armature_->setPosition(0.0f, -20.0f);
    addChild(armature_.get());
    addChild(truck_);

    if (holder && managers::FBManager::getInstance()->isLoggedIn()) {
        holder_ = holder;
        holder_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        holder_->setPosition(0.0f, 50.0f);
        addChild(holder_);
        showPicture();
        LayoutParts::onTouch(holder_, this, &FoodTruck::onClickTruck);
    }
    LayoutParts::onTouch(truck_, this, &FoodTruck::onClickTruck);
    if (auto* picture = LayoutParts::find(truck_, "foodTruck")) picture->setVisible(false);
    return true;
}

void FoodTruck::showPicture() {
    UserData* me = managers::DataManager::getInstance()->getMe();
    auto* social = managers::FBManager::getInstance();
    // With no photo yet, the id and name go into the record and the frame stays empty; nothing in
    // this class tries again later.
    if (!vavir::facebook::PhotoLoader::getInstance()->isPhotoExist(social->getUserId())) {
        // Asking for the picture keeps every progress counter of the record.
        me->setId(social->getUserId(), false, false);
        me->setName(social->getUserName());
        return;
    }
    engine::ui::Widget* frame = LayoutParts::find(holder_, "faceHolder");
    engine::Texture2D* texture = me->getTexture();
    // The pixel sizes are divisors below, so zero must stop here.
    if (!frame || !texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    engine::Sprite* picture = engine::Sprite::createWithTexture(texture);
    // The negative anchor shifts the sprite right by 0.73 of its width and up by 0.9 of its
    // height: at a scaled width of 100 its left edge lands at x = 73.
    picture->setAnchorPoint(engine::Vec2(-0.73f, -0.9f));
    const engine::Size size = frame->getContentSize();
    picture->setScaleX(size.width / static_cast<float>(texture->getPixelsWide()));
    picture->setScaleY(size.height / static_cast<float>(texture->getPixelsHigh()));
    frame->addChild(picture);
}

void FoodTruck::setFlip(int side) {
    if (side == side_) return;
    side_ = side;
    // The side decides the look, so a truck that reached a level faces as one parked there.
    const float scale = std::fabs(armature_->getScaleX());
    // Working from the magnitude keeps repeated calls from toggling the look: a scale of -1 with
    // side 1 gives 1.
    armature_->setScaleX(side == -1 ? -scale : scale);
}

bool FoodTruck::isMirrored() const {
    return armature_->getScaleX() < 0.0f;
}

void FoodTruck::boinkAnim() {
    armature_->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
            onAnimationEvent(armature, type, movement);
        });
    armature_->getAnimation()->play(kBounce);
}

void FoodTruck::onAnimationEvent(engine::Armature* /*armature*/, engine::MovementEventType type,
                                 const std::string& movement) {
    if (type != engine::MovementEventType::COMPLETE || movement != kBounce) return;
    // Dropped before the idle starts, so the idle's own events do not come here and each finished
    // bounce checks the rating once.
    armature_->getAnimation()->setMovementEventCallFunc(nullptr);
    armature_->getAnimation()->play(kIdle);
    managers::RateManager::getInstance()->checkRate();
}

void FoodTruck::onClickTruck(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    auto* game = managers::GameManager::getInstance();
    if (type != engine::ui::Widget::TouchEventType::ENDED || !game->inputEnabled) return;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The roadblock is tested first, so a blocked top level opens the roadblock. With top level
    // 100, an unblocked truck at 100 shows coming-soon and one at 99 dispatches the play event.
    if (!managers::DataManager::getInstance()->getMe()->checkRoadblock(level_)) {
        dispatcher->dispatchCustomEvent(game->names.activateRoadblockMap);
    } else if (level_ == GameXMLReader::getInstance()->getTopLevel()) {
        gameUtils::SoundUtils::playClickEffect();
        if (map_) map_->showComingSoon();
    } else {
        dispatcher->dispatchCustomEvent(game->names.activateLastMap);
    }
}
