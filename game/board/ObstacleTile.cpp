/*
 * Builds and runs a board cell that carries an obstacle on top of the food tile. `initWithID`
 * makes the frame, the food sprite and the animations, and `buildRecyclable` dresses them for the
 * kind. Two kinds are kept apart: `startKind_` picks the visuals and the pool, while `kind_` picks
 * the row of rules that selecting, matching and falling are read from. `consumeObstacle` changes
 * only `kind_`, so `reset` can bring the first kind back. A basket cell may also hold a combo,
 * which then answers the combo questions and shows the connection in its place.
 */
#include "game/board/ObstacleTile.h"
#include "game/content/ResourcePaths.h"

#include <cstdio>

#include "engine/scene/Sprite.h"
#include "game/board/BoardContent.h"
#include "game/board/BoardDefs.h"
#include "game/board/ComboTile.h"
#include "game/data/AchManager.h"

namespace {

const char* const kObstacleArmature = "_TR/_anims/obstaclesAnims_vfx";

bool isBasketKind(int kind) {
    return kind == board::kBasketHorizontal || kind == board::kBasketVertical || kind == board::kBasketSquare;
}

}  // namespace

ObstacleTile* ObstacleTile::createWithID(int kind, int food, int part) {
    auto* tile = new ObstacleTile();
    // A failed tile still has the one reference from `new`, so it is released here; a good one is
    // handed to the autorelease pool, and a caller that keeps it must retain it.
    if (!tile->initWithID(kind, food, part)) {
        tile->release();
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

ObstacleTile::~ObstacleTile() {
    // Done here while the base part still exists, because `assetsToAnimate_` lists these nodes by
    // pointer.
    dropAnimation(animation_, holder_);
    dropAnimation(animation2_, holder2_);
}

bool ObstacleTile::initWithID(int id) {
    return initWithID(board::kPlain, id, 0);
}

// Empty and void cells return early: they get no food id and no animations, and `canFall_` is off
// for them. The other kinds, plain food included, get a food sprite and an animation node.
bool ObstacleTile::initWithID(int kind, int food, int part) {
    basketPart_ = part;
    startKind_ = kind;
    kind_ = kind;
    buildFrame();
    if (kind == board::kEmptyCell) {
        canFall_ = false;
        tile_ = engine::Sprite::createWithSpriteFrameName("et_01.png");
        sprite_->addChild(tile_.get());
        return true;
    }
    if (kind == board::kVoidCell) {
        canFall_ = false;
        return true;
    }
    id_ = food;
    const std::string frame = getSpriteName(food);
    // A food without a frame name still gets a sprite, an empty one, so that `setTileNode` has a
    // node to take.
    engine::Sprite* foodSprite =
        frame.empty() ? engine::Sprite::create() : engine::Sprite::createWithSpriteFrameName(frame);
    foodSprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setTileNode(foodSprite);
    buildAnimations();
    // For a basket this only sets the food id; its movements are chosen below, by part.
    buildRecyclable(kind, food);
    if (!isBasketKind(kind)) return true;
    if (part == 1) {
        boardcontent::play(animation_.get(), basketMovement("fbH_back", "fbV_back", "fb4_back"));
        boardcontent::play(animation2_.get(), basketMovement("fbH_front", "fbV_front", "fb4_front"));
        disappearName_ = basketMovement("foodBasquetH_dissapear", "fbV_dissapear", "fb4_dissapear");
        soundPath_ = ResourcePaths[res::OBSTACLE_PACKEDFOOD];
        // The shift is (40, 0) for a horizontal basket, (0, -40) for a vertical one and (40, -40)
        // for the square one, so one cell's animation is moved along the directions in which the
        // basket extends.
        engine::Vec2 shift(kind == board::kBasketVertical ? 0.0f : 40.0f,
                           kind == board::kBasketHorizontal ? 0.0f : -40.0f);
        animation_->setPosition(shift);
        animation2_->setPosition(shift);
    } else {
        // Part 1 carries the basket's visuals.
        animation_->setVisible(false);
    }
    return true;
}

// By the kind the tile is now: start a chain, be selected (when its own flag allows), match, fall.
struct ObstacleTile::KindRules {
    bool first;
    bool selectable;
    bool match;
    bool fall;
};

const ObstacleTile::KindRules& ObstacleTile::rules() const {
    return rulesOf(kind_);
}

bool ObstacleTile::kindCanFall(int kind) {
    return rulesOf(kind).fall;
}

const ObstacleTile::KindRules& ObstacleTile::rulesOf(int kind) {
    // Indexed by kind, so the rows must stay in the order of the `board` kind constants, and a new
    // kind needs a row here.
    static constexpr KindRules kRules[] = {
        {true, true, true, true},      // plain
        {false, true, false, true},    // food box
        {true, true, true, true},      // packed food
        {false, false, false, false},  // enigma tray
        {true, true, true, true},      // dice
        {false, false, false, false},  // empty cell
        {true, true, true, false},     // horizontal basket
        {true, true, true, false},     // vertical basket
        {true, true, true, false},     // 2 x 2 basket
        {false, false, false, false},  // void cell
    };
    static constexpr KindRules kNone{false, false, false, false};
    // A kind outside the table gets the row that allows nothing, instead of a read past its end.
    return kind >= 0 && kind <= board::kVoidCell ? kRules[kind] : kNone;
}

const char* ObstacleTile::basketMovement(const char* horizontal, const char* vertical,
                                         const char* square) const {
    // Goes by the starting kind, so a consumed basket, whose `kind_` is plain, still finds its own
    // movements. Kinds other than the horizontal and vertical baskets get the square name.
    switch (startKind_) {
        case board::kBasketHorizontal:
            return horizontal;
        case board::kBasketVertical:
            return vertical;
        default:
            return square;
    }
}

void ObstacleTile::buildAnimations() {
    holder_ = engine::Node::create();
    animation_ = boardcontent::createArmature(kObstacleArmature);
    holder_->addChild(animation_.get());
    assetsToAnimate_.push_back(animation_.get());
    const bool basket = isBasketKind(startKind_);
    // Part 1 of a basket has two layers, one in `basket_` and one in `basketFront_`, so that food
    // can show between back and front. Other tiles have one layer in the tile's own container,
    // with a dice set lower (1) than the rest (3).
    if (basket && basketPart_ == 1) {
        holder2_ = engine::Node::create();
        animation2_ = boardcontent::createArmature(kObstacleArmature);
        holder2_->addChild(animation2_.get());
        assetsToAnimate_.push_back(animation2_.get());
        basket_->addChild(holder_.get());
        basketFront_->addChild(holder2_.get());
    } else {
        tileContainer_->addChild(holder_.get(), startKind_ == board::kDice ? 1 : 3);
    }
}

void ObstacleTile::dropAnimation(engine::RefPtr<engine::Node>& animation,
                                 engine::RefPtr<engine::Node>& holder) {
    if (animation) {
        // The callback is cleared before the stop, so that stopping or removing the armature
        // cannot call back into a tile that is letting it go.
        boardcontent::setMovementCallback(animation.get(), nullptr);
        boardcontent::stop(animation.get());
        animation->removeFromParent();
        // The pointer leaves the list while `animation` still holds the node; after the reset the
        // list would point at a node that may be gone.
        for (auto it = assetsToAnimate_.begin(); it != assetsToAnimate_.end();) {
            it = *it == animation.get() ? assetsToAnimate_.erase(it) : it + 1;
        }
        animation.reset();
    }
    if (holder) {
        holder->removeFromParent();
        holder.reset();
    }
}

bool ObstacleTile::buildRecyclable(int kind, int food) {
    // `dispose` drops the animations, so a pooled tile gets them again here. In `initWithID` they
    // are already made.
    if (!animation_ && kind >= board::kFoodBox && kind <= board::kDice) buildAnimations();
    switch (kind) {
        case board::kFoodBox:
            boardcontent::play(animation_.get(), "foodBox");
            disappearName_ = "foodBoxDissapear";
            boardcontent::setSpeedScale(animation_.get(), 0.4f);
            soundPath_ = ResourcePaths[res::OBSTACLE_FOODBOX];
            // A food box takes an id of its own in place of `food`, and its food sprite is hidden.
            setID(board::kBoxFood);
            if (tile_) tile_->setVisible(false);
            return true;
        case board::kPackedFood:
            boardcontent::play(animation_.get(), "packedFood");
            disappearName_ = "packedFoodDissapear";
            boardcontent::setSpeedScale(animation_.get(), 0.4f);
            soundPath_ = ResourcePaths[res::OBSTACLE_PACKEDFOOD];
            setID(food);
            if (tile_) tile_->setVisible(true);
            return true;
        case board::kEnigmaTray:
            boardcontent::play(animation_.get(), "enigmaTray");
            disappearName_ = "enigmaTray_dissapear";
            boardcontent::setSpeedScale(animation_.get(), 0.5f);
            soundPath_ = ResourcePaths[res::OBSTACLE_PACKEDFOOD];
            // The tray hides its food but keeps the real id, unlike the food box.
            setID(food);
            if (tile_) tile_->setVisible(false);
            return true;
        case board::kDice:
            boardcontent::play(animation_.get(), "diceChange");
            disappearName_ = "diceFinish";
            soundPath_ = ResourcePaths[res::OBSTACLE_CHAMELEON];
            setID(food);
            if (tile_) {
                tile_->setVisible(true);
                tile_->setScale(0.8f);
            }
            return true;
        default:
            // Plain food and baskets end here: only the id is set, and false says that the kind is
            // not pooled.
            setID(food);
            return false;
    }
}

engine::Sprite* ObstacleTile::getSprite() {
    return sprite_.get();
}

int ObstacleTile::getObstacle() {
    return kind_;
}

void ObstacleTile::setObstacle(int kind) {
    kind_ = kind;
}

bool ObstacleTile::isClassObstacle() {
    return true;
}

bool ObstacleTile::isRecyclable() {
    // Tests the starting kind, so an obstacle that was consumed and now plays as plain food still
    // goes back to its pool.
    return startKind_ >= board::kFoodBox && startKind_ <= board::kDice;
}

bool ObstacleTile::canSelectedFirst() {
    return rules().first;
}

bool ObstacleTile::isSelectionable() {
    // Both must agree: the kind's rule and the tile's own flag.
    return rules().selectable && selectable_;
}

bool ObstacleTile::shouldMatch() {
    // A consumed obstacle matches as the food it shows.
    return kind_ == board::kPlain ? FoodTile::shouldMatch() : rules().match;
}

bool ObstacleTile::canFall() {
    // The tile's own flag can forbid a fall that the kind allows, but cannot allow one that the
    // kind forbids. `kindCanFall` looks at the kind alone.
    return rules().fall && canFall_;
}

void ObstacleTile::reset() {
    FoodTile::reset();
    // Undoes the change made by `consumeObstacle`: a consumed packed food is plain until this puts
    // its kind back.
    kind_ = startKind_;
}

void ObstacleTile::hiddenConnection() {
    if (basketCombo_) {
        basketCombo_->hiddenConnection();
    } else {
        FoodTile::hiddenConnection();
    }
}

void ObstacleTile::showConnection(float angle) {
    if (basketCombo_) {
        basketCombo_->showConnection(angle);
    } else {
        FoodTile::showConnection(angle);
    }
}

void ObstacleTile::dispose() {
    // The tile object itself stays usable: it is marked spent and loses only its animations, which
    // `buildRecyclable` can make again for the pooled kinds.
    spent_ = true;
    dropAnimation(animation_, holder_);
    dropAnimation(animation2_, holder2_);
}

bool ObstacleTile::isCombo() {
    // `MatchableCells` skips tiles that answer true here, so a basket cell holding a combo is left
    // out of its food's groups.
    return basketCombo_ != nullptr;
}

bool ObstacleTile::isOneMatchable() {
    return basketCombo_ && basketCombo_->isOneMatchable();
}

bool ObstacleTile::isRequireMinimunTilesToMatch() {
    return basketCombo_ && basketCombo_->isRequireMinimunTilesToMatch();
}

void ObstacleTile::consumeObstacle() {
    // Has to run before `kind_` changes below, since the kind decides whether anything is counted
    // and under which name.
    if (kind_ == board::kFoodBox || kind_ == board::kEnigmaTray) {
        auto* achievements = AchManager::getInstance();
        achievements->addPropertyValue(kind_ == board::kFoodBox ? "destroyfoodbox_50" : "destroyfoodtray_50",
                                       1, true);
        achievements->checkAchievements();
    }
    // From here the tile follows the plain rules: a tray, which could neither be selected nor
    // fall, now can by its kind. A food box keeps its kind and so still does not match.
    if (kind_ != board::kFoodBox) kind_ = board::kPlain;
    playObstacle(disappearName_.c_str(), 0.5f);
    // The path is empty for plain food and for basket parts other than 1, so a basket sounds once,
    // from the part that shows it.
    if (!soundPath_.empty()) boardcontent::playEffect(soundPath_);
}

void ObstacleTile::playObstacle(const char* movement, float speed) {
    // There is no animation after `dispose`, nor on empty and void cells; the call then does
    // nothing.
    if (!animation_) return;
    boardcontent::setSpeedScale(animation_.get(), speed);
    boardcontent::play(animation_.get(), movement);
}

void ObstacleTile::diceObstacleStart() {
    playObstacle("diceInit", 0.5f);
}

void ObstacleTile::diceObstacleChange() {
    playObstacle("diceChange", 0.5f);
}

// Plays what `consumeObstacle` plays for a dice, but leaves the kind as it is and makes no sound.
void ObstacleTile::diceObstacleFinish() {
    playObstacle("diceFinish", 0.5f);
}

void ObstacleTile::diceObstacleSound() {
    if (!soundPath_.empty()) boardcontent::playEffect(soundPath_);
}

void ObstacleTile::boinkBasket() {
    // Only part 1 has both layers. They get the same speed and matching movements, so that back
    // and front move together.
    if (basketPart_ != 1 || !animation_ || !animation2_) return;
    boardcontent::setSpeedScale(animation_.get(), 0.4f);
    boardcontent::setSpeedScale(animation2_.get(), 0.4f);
    boardcontent::play(animation_.get(),
                       basketMovement("fbH_back_boink", "fbV_back_boink", "fb4_back_boink"));
    boardcontent::play(animation2_.get(),
                       basketMovement("fbH_front_boink", "fbV_front_boink", "fb4_front_boink"));
}

void ObstacleTile::changeEmptyTile(int n) {
    auto* sprite = dynamic_cast<engine::Sprite*>(tile_.get());
    // A void cell has no tile node, so the cast gives null and nothing happens.
    if (!sprite) return;
    char frame[16];
    // Two digits with a leading zero: 3 gives "et_03.png", 16 gives "et_16.png".
    std::snprintf(frame, sizeof frame, "et_%02d.png", n);
    sprite->setSpriteFrame(frame);
}

void ObstacleTile::setBasketCombo(ComboTile* combo) {
    basketCombo_ = combo;
    // The mask is a copy taken now; a later change of the combo's mask does not reach this tile
    // until the combo is set again.
    if (combo) comboMask_ = combo->getComboMask();
}
