/*
 * Runs a combo tile's skeletal animation and reports its progress. The handler set by setCallback
 * decides what the end of a movement leads to: idle after an appearance, an announcement after a
 * disappearance, the splash after the coffee maker breaks. Listeners hear of it through the tile's
 * own dispatcher. Once dispose has dropped the animation, the calls that play something do
 * nothing.
 */
#include "game/board/ComboTile.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardDefs.h"
#include "game/board/BoardEventNames.h"
#include "game/data/AchManager.h"
#include "game/data/GameManager.h"

namespace {

const std::string kAppearSuffix = "_appear";
const std::string kDisappearSuffix = "_disappear";
const std::string kCoffeeBroken = "coffeBroken";
const std::string kCoffeeSplash = "coffeSplash";

const char* idleMovement(int id) {
    switch (id) {
        case board::kCoffeeMaker:
            return "coffe_iddle";
        case board::kCinnamonRoll:
            return "cinamonRoll_iddle";
        case board::kIceCream:
            return "iceCream_iddle";
        default:
            return "";
    }
}

}  // namespace

ComboTile* ComboTile::createWithID(int id) {
    auto* tile = new ComboTile();
    if (!tile->initWithID(id)) {
        tile->release();
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

ComboTile::~ComboTile() {
    // The callback stored on the animation holds this tile as a plain pointer, so it must be
    // cleared in case the animation node outlives the tile.
    if (tile_) boardcontent::setMovementCallback(tile_.get(), nullptr);
    if (dispatcher_) dispatcher_->removeAllEventListeners();
}

bool ComboTile::initWithID(int id) {
    id_ = id;
    canFall_ = true;
    auto* dispatcher = new engine::EventDispatcher();
    dispatcher_ = dispatcher;
    dispatcher->release();  // the pointer holds its own reference
    dispatcher_->setEnabled(true);
    buildFrame();
    engine::Node* animation = boardcontent::createArmature("_TR/_animations/comboAnims");
    boardcontent::setSpeedScale(animation, 0.5f);
    setTileNode(animation);
    setCallback(&ComboTile::onAnimationEvent);
    return true;
}

void ComboTile::setCallback(void (ComboTile::*handler)(boardcontent::MovementEvent, const std::string&)) {
    if (!tile_) return;
    boardcontent::setMovementCallback(
        tile_.get(), [this, handler](boardcontent::MovementEvent type, const std::string& movement) {
            // The stored callback keeps no reference, which would tie tile and animation into a
            // cycle. This one lasts for the call, since a listener reached from the handler may
            // let go of the tile.
            engine::RefPtr<ComboTile> keep(this);
            (this->*handler)(type, movement);
        });
}

void ComboTile::reset() {
    sprite_->setRotation(0.0f);
    sprite_->setOpacity(255);
    hiddenConnection();
}

void ComboTile::hiddenConnection() {
    FoodTile::hiddenConnection();
}

void ComboTile::selected() {
    FoodTile::selected();
}

void ComboTile::unselected() {
    FoodTile::unselected();
}

void ComboTile::showConnection(float angle) {
    FoodTile::showConnection(angle);
}

void ComboTile::dispose() {
    if (!tile_) return;
    // The callback is cleared before the stop, so stopping cannot call back into a tile that is
    // being taken apart.
    boardcontent::setMovementCallback(tile_.get(), nullptr);
    boardcontent::stop(tile_.get());
    tile_->removeFromParent();
    tile_.reset();
    assetsToAnimate_.clear();
}

bool ComboTile::isCombo() {
    return true;
}

bool ComboTile::isOneMatchable() {
    return id_ == board::kCinnamonRoll || id_ == board::kCoffeeMaker;
}

bool ComboTile::isRequireMinimunTilesToMatch() {
    return id_ == board::kIceCream;
}

void ComboTile::setAppearAnimation(const std::string& name) {
    if (!tile_) return;
    // Set before playing, so that the end of the appearance reaches idle and not the handler of an
    // earlier animation.
    setCallback(&ComboTile::idle);
    boardcontent::play(tile_.get(), name + kAppearSuffix, -1, -1);
    lastAppearName_ = name;
}

void ComboTile::idle(boardcontent::MovementEvent type, const std::string& movement) {
    // The idle movement's own name is ignored here; without that test each COMPLETE it reports
    // would start it afresh.
    if (type != boardcontent::MovementEvent::COMPLETE || !tile_ || movement == idleMovement(id_)) return;
    boardcontent::setSpeedScale(tile_.get(), 0.2f);
    boardcontent::play(tile_.get(), idleMovement(id_), -1, 1);
}

void ComboTile::countUse(const std::string& property) {
    // Combos fired after the game has ended count towards no achievement. Before that, each use
    // adds one to its own property and one to the shared one.
    if (managers::GameManager::getInstance()->isGameEnd()) return;
    auto* achievements = AchManager::getInstance();
    achievements->addPropertyValue(property, 1, true);
    achievements->addPropertyValue("createcombo_30", 1, true);
}

void ComboTile::setDisappearAnimation(const std::string& name) {
    if (!tile_) return;
    boardcontent::stop(tile_.get());
    sprite_->setLocalZOrder(101);
    boardcontent::setSpeedScale(tile_.get(), 0.5f);
    setCallback(&ComboTile::onAnimationEvent);
    boardcontent::play(tile_.get(), name + kDisappearSuffix);
    // A coffee maker is not counted here: execute counts it when it breaks.
    if (name == "cinamonRoll") {
        countUse("use_cinnamonroll_25");
    } else if (name == "iceCream") {
        countUse("use_rainbowice_25");
    }
}

void ComboTile::onAnimationEvent(boardcontent::MovementEvent type, const std::string& movement) {
    if (type != boardcontent::MovementEvent::COMPLETE) return;
    dispatcher_->dispatchCustomEvent(board::eventNames().onAnimationComplete, this);
}

void ComboTile::execute() {
    if (!tile_) return;
    boardcontent::setSpeedScale(tile_.get(), 0.3f);
    boardcontent::stop(tile_.get());
    // For the cinnamon roll and the ice cream, execute just stops the animation; their closing
    // movement comes from setDisappearAnimation.
    if (id_ != board::kCoffeeMaker) return;
    sprite_->setLocalZOrder(101);
    setCallback(&ComboTile::processEffect);
    boardcontent::setSpeedScale(tile_.get(), 0.6f);
    boardcontent::play(tile_.get(), kCoffeeBroken);
    countUse("use_coffeemaker_25");
}

void ComboTile::processEffect(boardcontent::MovementEvent type, const std::string& movement) {
    if (type != boardcontent::MovementEvent::COMPLETE || !tile_) return;
    // The coffee maker passes here twice. The end of kCoffeeBroken sends coffeeComboActivate and
    // starts kCoffeeSplash; the end of the splash sends coffeeComboDeActivate with the tile as its
    // data.
    if (movement == kCoffeeSplash) {
        boardcontent::setSpeedScale(tile_.get(), 0.5f);
        dispatcher_->dispatchCustomEvent(board::eventNames().coffeeComboDeActivate, this);
    } else if (movement == kCoffeeBroken) {
        dispatcher_->dispatchCustomEvent(board::eventNames().coffeeComboActivate, nullptr);
        boardcontent::setSpeedScale(tile_.get(), 0.6f);
        boardcontent::play(tile_.get(), kCoffeeSplash);
    }
}
