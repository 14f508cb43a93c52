/*
 * Builds the sprite tree of a plain food tile and gives the default answers that special tiles can
 * override. Creation runs buildFrame before setTileNode, because the food sprite hangs in a
 * container made there. Selection lives in the sprites themselves: the circle's opacity marks a
 * chosen tile, the connector's opacity and rotation show its link to the next one. reset() undoes
 * these and drops the rotten effect, so that one object can serve again.
 */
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

// The index is the food id, so the order must not change: id 0 shows "icon_8.png" and id 18 shows
// "choco.png".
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

}  // namespace

FoodTile* FoodTile::createWithID(int id) {
    auto* tile = new FoodTile();
    if (!tile->initWithID(id)) {
        tile->release();
        return nullptr;
    }
    // The creation reference passes to the autorelease pool, so a caller that keeps the tile must
    // take its own.
    tile->autorelease();
    return tile;
}

std::string FoodTile::getSpriteName(int id) {
    // Ids outside 0 to 30, including the -1 of a tile not yet initialised, give the empty name
    // that callers test for.
    if (id < 0 || id >= static_cast<int>(kFoodFrames.size())) return "";
    return kFoodFrames[static_cast<size_t>(id)];
}

FoodTile::FoodTile() = default;

FoodTile::~FoodTile() {
    removeRottenArmature();
}

void FoodTile::update(float dt) {}

void FoodTile::buildFrame() {
    sprite_ = engine::Sprite::create();
    basket_ = engine::Sprite::create();
    basketFront_ = engine::Sprite::create();

    // The connector, the tile, an obstacle's front and the rotten effect.
    sprite_->reserveChildren(4);

    connector_ = engine::Sprite::createWithSpriteFrameName("tileConnect.png");
    // The anchor on the right edge makes the connector reach to the left at rotation 0 and turn
    // about the tile's centre; the chain's angles are computed for that.
    connector_->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    connector_->setOpacity(0);
    sprite_->addChild(connector_.get());

    tileAndCircle_ = engine::Sprite::create();
    sprite_->addChild(tileAndCircle_.get());

    circle_ = engine::Sprite::createWithSpriteFrameName("tileCircle.png");
    circle_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    circle_->setOpacity(0);
    tileAndCircle_->addChild(circle_.get());

    tileContainer_ = engine::Node::create();
    tileAndCircle_->addChild(tileContainer_.get());
}

void FoodTile::setTileNode(engine::Node* tile) {
    if (tile_) tile_->removeFromParent();
    tile_ = tile;
    // The list holds bare pointers, so it is emptied whenever the node changes; otherwise it could
    // keep one that has just been freed.
    assetsToAnimate_.clear();
    if (!tile_) return;
    tileContainer_->addChild(tile_.get(), 2);
    assetsToAnimate_.push_back(tile_.get());
}

bool FoodTile::initWithID(int id) {
    id_ = id;
    buildFrame();
    const std::string frame = getSpriteName(id);
    // An id without a frame still gets an empty sprite, so a later setID has something to put a
    // picture on.
    engine::Sprite* food =
        frame.empty() ? engine::Sprite::create() : engine::Sprite::createWithSpriteFrameName(frame);
    food->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    food->setOpacity(255);
    setTileNode(food);
    return true;
}

engine::Sprite* FoodTile::getSprite() {
    return sprite_.get();
}

engine::Sprite* FoodTile::getTileAndCircle() {
    return tileAndCircle_.get();
}

void FoodTile::replaceSpriteFrame(const std::string& frame) {
    auto* food = dynamic_cast<engine::Sprite*>(tile_.get());
    // A tile node that is not a sprite, such as a skeletal animation, keeps its look.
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

// The id, canFall_ and comboMask_ are left as they were, so whoever reuses the tile sets those
// itself.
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
    // Only full opacity counts, so a half-faded circle reads as not selected.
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
    // The half cells cancel out against the shifted touch. A touch 18 across and 24 up from the
    // root is exactly 30 away and hits; one 20 across and 24 up is about 31.2 away and misses.
    return std::sqrt(dx * dx + dy * dy) <= kHitRadius;
}

const std::string& FoodTile::rottenSound() {
    static const std::string sound(ResourcePaths[res::ROTTEN_FOOD]);
    return sound;
}

void FoodTile::addRottenFx(engine::Node* fx) {
    // An earlier effect goes first, so the tile shows one at a time. The rotten_ flag is not
    // touched here; the caller sets it apart from the effect.
    removeRottenArmature();
    rottenFx_ = fx ? fx : boardcontent::createArmature(kRottenFx);
    boardcontent::setSpeedScale(rottenFx_.get(), 0.4f);
    sprite_->addChild(rottenFx_.get());
    boardcontent::play(rottenFx_.get(), "rottenFood_idle");
    boardcontent::playEffect(rottenSound());
}

// Starts the closing animation only; the effect stays attached until removeRottenArmature is
// called.
void FoodTile::hiddenRottenFx() {
    if (!rottenFx_) return;
    boardcontent::setSpeedScale(rottenFx_.get(), 0.4f);
    boardcontent::play(rottenFx_.get(), "rottenFood_disappear");
}

void FoodTile::removeRottenArmature() {
    if (!rottenFx_) return;
    // The callback is cleared before the effect is detached, since an armature held elsewhere can
    // outlive this tile's use of it and must not report back for it.
    boardcontent::setMovementCallback(rottenFx_.get(), nullptr);
    rottenFx_->removeFromParent();
    rottenFx_.reset();
}
