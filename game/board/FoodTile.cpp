#include "game/board/FoodTile.h"
#include "game/content/ResourcePaths.h"

#include <array>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Sprite.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardDefs.h"

namespace {

constexpr std::array<const char*, 31> kFoodFrames = {
    "icon_8.png",         "icon_6.png",         "icon_9.png",         "baconTile_4.png",
    "pancackes6.png",     "fruitSalad_2.png",   "1italian_food.png",  "2Italian_food.png",
    "3Italian_food.png",  "4Italian_food.png",  "5Italian_food.png",  "6Italian_food.png",
    "1japanese_food.png", "2japanese_food.png", "3japanese_food.png", "4japanese_food.png",
    "5japanese_food.png", "6japanese_food.png", "choco.png",          "1French_food.png",
    "2French_food.png",   "3French_food.png",   "4French_food.png",   "5French_food.png",
    "6French_food.png",   "1mexican_food.png",  "2mexican_food.png",  "3mexican_food.png",
    "4mexican_food.png",  "5mexican_food.png",  "6mexican_food.png",
};

constexpr float kHitRadius = 30.0f;

template <typename T>
void retainInto(T*& field, T* value) {
    engine::safeRetain(value);
    engine::safeRelease(field);
    field = value;
}

}  // namespace

FoodTile* FoodTile::createWithID(int id) {
    auto* tile = new FoodTile();
    if (!tile->initWithID(id)) {
        tile->release();
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

std::string FoodTile::getSpriteName(int id) {
    if (id < 0 || id >= static_cast<int>(kFoodFrames.size())) return "";
    return kFoodFrames[static_cast<size_t>(id)];
}

FoodTile::~FoodTile() {
    removeRottenArmature();
    engine::safeRelease(circle_);
    engine::safeRelease(connector_);
    engine::safeRelease(tileAndCircle_);
    engine::safeRelease(tile_);
    engine::safeRelease(tileContainer_);
    engine::safeRelease(basket_);
    engine::safeRelease(basketFront_);
    engine::safeRelease(sprite_);
}

void FoodTile::update(float dt) {}

void FoodTile::buildFrame() {
    retainInto(sprite_, engine::Sprite::create());
    retainInto(basket_, engine::Sprite::create());
    retainInto(basketFront_, engine::Sprite::create());

    retainInto(connector_, engine::Sprite::createWithSpriteFrameName("tileConnect.png"));
    connector_->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    connector_->setOpacity(0);
    sprite_->addChild(connector_);

    retainInto(tileAndCircle_, engine::Sprite::create());
    sprite_->addChild(tileAndCircle_);

    retainInto(circle_, engine::Sprite::createWithSpriteFrameName("tileCircle.png"));
    circle_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    circle_->setOpacity(0);
    tileAndCircle_->addChild(circle_);

    retainInto(tileContainer_, engine::Node::create());
    tileAndCircle_->addChild(tileContainer_);
}

void FoodTile::setTileNode(engine::Node* tile) {
    if (tile_) tile_->removeFromParent();
    retainInto(tile_, tile);
    assetsToAnimate_.clear();
    if (!tile_) return;
    tileContainer_->addChild(tile_, 2);
    assetsToAnimate_.push_back(tile_);
}

bool FoodTile::initWithID(int id) {
    id_ = id;
    buildFrame();
    const std::string frame = getSpriteName(id);
    engine::Sprite* food =
        frame.empty() ? engine::Sprite::create() : engine::Sprite::createWithSpriteFrameName(frame);
    food->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    food->setOpacity(255);
    setTileNode(food);
    return true;
}

engine::Sprite* FoodTile::getSprite() {
    return sprite_;
}

engine::Sprite* FoodTile::getTileAndCircle() {
    return tileAndCircle_;
}

void FoodTile::replaceSpriteFrame(const std::string& frame) {
    auto* food = dynamic_cast<engine::Sprite*>(tile_);
    if (!food) return;
    if (frame.empty()) {
        engine::log("FoodTile::setID: id %d has no sprite frame; the tile keeps its picture", id_);
        return;
    }
    food->setSpriteFrame(frame);
}

void FoodTile::setID(int id) {
    id_ = id;
    if (id != board::kBoxFood) replaceSpriteFrame(getSpriteName(id));
}

int FoodTile::getObstacle() {
    return board::kPlain;
}

void FoodTile::setObstacle(int kind) {}

std::vector<engine::Node*>& FoodTile::getAssetsToAnimate() {
    return assetsToAnimate_;
}

bool FoodTile::isClassObstacle() {
    return false;
}

bool FoodTile::isRecyclable() {
    return true;
}

bool FoodTile::canSelectedFirst() {
    return true;
}

bool FoodTile::canFall() {
    return canFall_;
}

bool FoodTile::shouldMatch() {
    return id_ != board::kChocolate;
}

void FoodTile::reset() {
    sprite_->setRotation(0.0f);
    sprite_->setOpacity(255);
    sprite_->setVisible(true);
    if (tile_) {
        tile_->setOpacity(255);
        tile_->setColor(engine::Color3B::WHITE);
    }
    rotten_ = false;
    tileAndCircle_->setRotation(0.0f);
    tileAndCircle_->setScale(1.0f);
    tileAndCircle_->setOpacity(255);
    hiddenConnection();
    circle_->setOpacity(0);
    spent_ = false;
    selectable_ = true;
    removeRottenArmature();
}

void FoodTile::hiddenConnection() {
    connector_->setOpacity(0);
    connector_->setRotation(0.0f);
}

void FoodTile::selected() {
    circle_->setOpacity(255);
}

void FoodTile::unselected() {
    circle_->setOpacity(0);
}

bool FoodTile::isSelected() {
    return circle_->getOpacity() == 255;
}

void FoodTile::showConnection(float angle) {
    connector_->setOpacity(255);
    connector_->setRotation(angle);
}

void FoodTile::dispose() {}

bool FoodTile::isCombo() {
    return false;
}

void FoodTile::execute() {}

bool FoodTile::isOneMatchable() {
    return false;
}

bool FoodTile::isRequireMinimunTilesToMatch() {
    return false;
}

bool FoodTile::isSelectionable() {
    return selectable_;
}

void FoodTile::setIsSelectionable(bool selectable) {
    selectable_ = selectable;
}

bool FoodTile::collisionPoint(float x, float y) {
    const engine::Vec2& position = sprite_->getPosition();
    const float dx = x - (position.x + board::kHalfCellWidth);
    const float dy = y - (position.y + board::kHalfCellHeight);
    return std::sqrt(dx * dx + dy * dy) <= kHitRadius;
}

void FoodTile::addRottenFx() {
    removeRottenArmature();
    rottenFx_ = boardcontent::createArmature("rottenFood");
    rottenFx_->retain();
    boardcontent::setSpeedScale(rottenFx_, 0.4f);
    sprite_->addChild(rottenFx_);
    boardcontent::play(rottenFx_, "rottenFood_idle");
    boardcontent::playEffect(ResourcePaths[res::ROTTEN_FOOD]);
}

void FoodTile::hiddenRottenFx() {
    if (!rottenFx_) return;
    boardcontent::setSpeedScale(rottenFx_, 0.4f);
    boardcontent::play(rottenFx_, "rottenFood_disappear");
}

void FoodTile::removeRottenArmature() {
    if (!rottenFx_) return;
    boardcontent::setMovementCallback(rottenFx_, nullptr);
    rottenFx_->removeFromParent();
    engine::safeRelease(rottenFx_);
}
