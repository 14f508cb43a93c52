/*
 * Lays the map's parts at negative y below the node's origin and scrolls by raising the node, so a
 * part shows on screen at the node's y plus its own. init fixes topOffset_ first, then lays
 * pieces, levels, signs and truck, later steps reading what earlier ones stored. Scrolling goes
 * through setPosition(dy, animated), which also binds sprites and pooled bases around the target;
 * a level outside that window has no base, so getBase can return null. The unlock and roadblock
 * animations run on clock_, which update advances, while a drag's scroll is an action of the node
 * itself.
 */
#include "game/frontend/map/MapComp.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutReader.h"
#include "game/content/GameXMLReader.h"
#include "game/content/MapXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/events/FrontEndEventNames.h"
#include "game/frontend/stories/Stories.h"
#include "game/services/FBManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/OverlayScreen.h"
#include "game/utils/ResolutionUtils.h"
#include "game/utils/SoundUtils.h"

namespace {

// The window of nodes around the view, by the map's y (b): pieces whose top lies between 1000 below
// and 3000 above the screen's bottom edge, bases between 1000 below and 1500 above it.
constexpr float kBelow = 1000.0f;
constexpr float kPiecesAbove = 3000.0f;
constexpr float kBasesAbove = 1500.0f;
constexpr float kHalfWidth = 320.0f;
constexpr float kReloadDelay = 5.0f;

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

UserData* me() {
    return managers::DataManager::getInstance()->getMe();
}

// Moves a map file position down by the offset the pieces start at: y -500 with an offset of 220
// becomes -720. A part placed from the file without this would stand off the artwork.
engine::Vec2 shifted(const engine::Vec2& position, int offset) {
    return {position.x, position.y - static_cast<float>(offset)};
}

std::string pieceName(size_t index) {
    return "map-" + std::to_string(index) + ".png";
}

}  // namespace

// A failed init gives up the reference from `new` and yields null; otherwise the autorelease pool
// holds the map until a parent retains it.
MapComp* MapComp::create(OverlayScreen* backdrop) {
    auto* map = new MapComp();
    if (!map->init(backdrop)) {
        map->release();
        return nullptr;
    }
    map->autorelease();
    return map;
}

// The listeners and the queued callbacks hold a plain `this`, so they are dropped before the
// objects they use. The scroll is stopped by its tag because it runs on the node, not on clock_.
MapComp::~MapComp() {
    listeners_.clear();
    stopActionByTag(kScrollTag);
    clock_.getActionManager()->removeAllActions();
    unlock_.reset();
    roadblockAnimation_.reset();
    story_.reset();
}

bool MapComp::init(OverlayScreen* backdrop) {
    if (!Node::init()) return false;
    backdrop_ = backdrop;
    auto* resolution = gameUtils::ResolutionUtils::getInstance();
    auto* settings = GameXMLReader::getInstance();
    auto* mapFile = MapXMLReader::getInstance();
    // The lowest y the map may take: with a screen 960 high and the map at 960, its origin lies on
    // the screen's top edge.
    lowerBound_ = resolution->getScreenHeight();
    resolution->fixPositionYDown(this);
    upperBound_ = 0.0f;
    levelCount_ = managers::DataManager::getInstance()->getLevelCount();
    topLevel_ = settings->getTopLevel();

    const float yA = mapFile->getBasePos(levelCount_).y;
    const float yB = mapFile->getBasePos(topLevel_ - 1).y;
    // The gap between the two bases' heights decides the shift. kTopOffsetExtra is negative, so
    // subtracting it adds 80: with no gap the offset is 220 + 80 = 300. When there are no levels
    // past the top one, the next line takes the 80 back, giving 220. This must be settled before
    // any part is laid, since shifted() and layPieces both use it.
    topOffset_ = static_cast<int>(static_cast<float>(kTopOffsetBase) - (yA - yB) -
                                  static_cast<float>(kTopOffsetExtra));
    if (levelCount_ <= topLevel_) topOffset_ += kTopOffsetExtra;

    comingSoon_ = engine::ui::LayoutReader::widgetFromJsonFile(kComingSoonLayout);
    layPieces();

    touchY_ = 0.0f;
    current_ = managers::DataManager::getInstance()->getLastLevelCompleted();
    baseTemplate_ = engine::ui::LayoutReader::widgetFromJsonFile(kBaseLayout);
    engine::RefPtr<engine::ui::Widget> faceTemplate =
        engine::ui::LayoutReader::widgetFromJsonFile(kFaceLayout);
    if (baseTemplate_) {
        for (int k = 0; k < kPoolSize; ++k) {
            // The position given here is provisional: createbase moves the base to its level when
            // it binds it. A failed creation leaves a shorter pool, which createbase copes with.
            MapBase* base = MapBase::createWithUI(baseTemplate_->clone(), k, this,
                                                  shifted(mapFile->getBasePos(k), topOffset_));
            if (!base) break;
            base->setPosition(shifted(mapFile->getBasePos(k), topOffset_));
            base->setVisible(false);
            base->setInUse(false);
            addChild(base, kPartZ);
            pool_.emplace_back(base);
        }
    }
    layLevels(faceTemplate.get());

    if (comingSoon_) {
        addChild(comingSoon_.get(), kPartZ);
        comingSoon_->setTouchEnabled(true);
        LayoutParts::onTouch(comingSoon_.get(), this, &MapComp::onClickComingSoon);
        // comingSoonPos_ is set by layLevels, so the sign can be placed only after it.
        comingSoon_->setPosition(comingSoonPos_);
        LayoutParts::setText(comingSoon_.get(), "cominSoon_title1", LocalizedString::getString("COMING"),
                             128.0f);
        LayoutParts::setText(comingSoon_.get(), "cominSoon_title2", LocalizedString::getString("SOON"),
                             115.0f);
    }

    // With a positive offset both bounds move inwards. This has to follow layPieces, which sets
    // upperBound_, and precede the first scroll, which is clamped to them.
    upperBound_ -= resolution->getOffsetY();
    lowerBound_ += resolution->getOffsetY();

    // A scroll without animation is relative to the present y. From y 0, with a lower bound of 960
    // and a base at -2000, dy is -2480, the map goes to 2480 and the base shows at 480, half way
    // up. When a roadblock was just opened this is left to openRoadblock, as a second relative
    // step would add to the first.
    if (game()->openedRoadblock == 0 && current_ >= 1 && current_ <= static_cast<int>(levels_.size()))
        setPosition(levels_[static_cast<size_t>(current_ - 1)].position.y - lowerBound_ / 2.0f, false);

    // The signs come before the truck, because placeTruck may park it at one of them.
    layRoadblocks();

    engine::RefPtr<engine::ui::Widget> truck = engine::ui::LayoutReader::widgetFromJsonFile(kTruckLayout);
    engine::RefPtr<engine::ui::Widget> holder =
        engine::ui::LayoutReader::widgetFromJsonFile(kTruckFaceLayout);
    truck_ = FoodTruck::createWithUI(truck.get(), holder.get(), current_, this);
    if (truck_) {
        addChild(truck_.get(), kPartZ);
        placeTruck();
    }
    // Comes after placeTruck, so the position set here for the truck replaces the one chosen
    // there.
    if (game()->openedRoadblock > 0) openRoadblock(game()->openedRoadblock);

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    // Before the widgets: a drag that starts on a base still scrolls.
    listeners_.add(touchListener_.get(), -1);

    listeners_.add(managers::FBManager::getInstance()->loginConnectionEnd, [this](engine::EventCustom*) {
        // The delay counts on clock_, so it advances only with update, and the destructor can
        // cancel it before reload is called on a dead map.
        clock_.run(engine::Sequence::create(engine::DelayTime::create(kReloadDelay),
                                            engine::CallFunc::create([this] { reload(); })),
                   this);
    });
    // A face that opens sends itself as the event's data, and the others still open are closed.
    // Closing raises no event, so this does not call itself again.
    listeners_.add(frontend::eventNames().onHideEvent, [this](engine::EventCustom* event) {
        const auto* opened = static_cast<const MapFace*>(event->getUserData());
        for (const engine::RefPtr<MapFace>& face : faces_) {
            if (face.get() != opened && face->isOpen()) face->openPictures(false);
        }
    });
    checkPosition();
    return true;
}

// Stacks the pieces downwards from topOffset_: with an offset of 220 and pieces 1000 high, the
// tops are at -220 and -1220 and the stack ends at 2220, which becomes the upper bound. Only
// measures are stored here; setPosition makes the sprites.
void MapComp::layPieces() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    float stacked = static_cast<float>(topOffset_);
    // The first index without a frame ends the map, so the numbering must start at 0 and have no
    // gap.
    for (size_t i = 0; frames->hasSpriteFrame(pieceName(i)); ++i) {
        const engine::SpriteFrame* frame = frames->getSpriteFrameByName(pieceName(i));
        PieceRecord piece;
        piece.topY = -stacked;
        piece.height = frame->getOriginalSize().height;
        stacked += piece.height;
        pieces_.push_back(std::move(piece));
    }
    upperBound_ = stacked;
}

// Fills one record per level, level n at index n - 1, and finds the place of the coming-soon sign
// on the way. Bases are not bound here; that waits for the first scroll.
void MapComp::layLevels(engine::ui::Widget* faceTemplate) {
    auto* settings = GameXMLReader::getInstance();
    auto* mapFile = MapXMLReader::getInstance();
    auto* data = managers::DataManager::getInstance();
    const engine::Vec2 comingSoonOffset = settings->getComingSoonPos();
    levels_.resize(static_cast<size_t>(std::max(levelCount_, 0)));
    for (int level = 1; level <= levelCount_; ++level) {
        LevelRecord& record = levels_[static_cast<size_t>(level - 1)];
        record.stars = me()->getStars(level);
        record.position = shifted(mapFile->getBasePos(level), topOffset_);
        // At the top level the sign goes half way between its base and the one before, then by the
        // fixed offset: bases at (100, -400) and (200, -600) give (150, -500), then (100, -590)
        // before the settings' own offset.
        if (level == topLevel_) {
            const engine::Vec2 before = shifted(mapFile->getBasePos(level - 1), topOffset_);
            comingSoonPos_ = (before + record.position) / 2.0f + engine::Vec2(-50, -90) + comingSoonOffset;
        } else if (settings->getTotalLevels() == topLevel_ - 1 && level == settings->getTotalLevels()) {
            // Used when the levels end just before the top one, for example 100 levels with a top
            // level of 101. If level 101 has a record too, its later turn in the loop replaces
            // this place.
            comingSoonPos_ = record.position + engine::Vec2(90, -90) + comingSoonOffset;
        }
        if (level == topLevel_) {
            if (!data->getFriendsInLastLevel(level).empty())
                addFace(faceTemplate, level,
                        comingSoonOffset + engine::Vec2(180.0f, -100.0f - static_cast<float>(topOffset_)));
        } else if (level == 1 || !data->getFriendsInLastLevel(level).empty()) {
            // Level 1 always has its face, hidden while nobody stands there.
            addFace(faceTemplate, level, shifted(mapFile->getFacePos(level), topOffset_));
        }
    }
}

void MapComp::addFace(engine::ui::Widget* faceTemplate, int level, const engine::Vec2& position) {
    if (!faceTemplate) return;
    MapFace* face =
        MapFace::createWithID(faceTemplate, level, MapXMLReader::getInstance()->getFaceSide(level));
    if (!face) return;
    face->setPosition(position);
    addChild(face, kFaceZ);
    faces_.emplace_back(face);
}

// Sign n is stored at index n - 1, and both the truck and the animations look signs up by that
// index. A sign that cannot be made therefore ends the loop instead of being skipped, which would
// shift the later ones.
void MapComp::layRoadblocks() {
    const std::vector<int> levels = GameXMLReader::getInstance()->getRoadblocks();
    const int opened = me()->getRoadblock();
    for (size_t n = 1; n <= levels.size(); ++n) {
        engine::ui::Widget* widget = engine::ui::LayoutReader::widgetFromJsonFile(kRoadblockLayout);
        MapRoadblock* sign = MapRoadblock::createWithUI(widget, static_cast<int>(n));
        if (!sign) break;
        addChild(sign, kPartZ);
        sign->setPosition(
            shifted(MapXMLReader::getInstance()->getRoadblockPos(static_cast<int>(n)), topOffset_));
        if (levels[n - 1] == topLevel_) {
            // A roadblock before the coming-soon place is never shown.
            sign->setVisible(false);
            sign->setEnabled(false);
        }
        // Signs up to the player's count of opened roadblocks stay in the list but hidden, which
        // keeps the indices right.
        if (static_cast<int>(n) <= opened) sign->setVisible(false);
        roadblocks_.emplace_back(sign);
    }
}

bool MapComp::blocked(int level) const {
    return !me()->checkRoadblock(level);
}

// The y offset is negative and is subtracted, so the truck stands 10 above the base: a base at
// (200, -500) gives (260, -490). An unknown level gives the origin.
engine::Vec2 MapComp::truckAtBase(int level) const {
    if (level < 1 || level > static_cast<int>(levels_.size())) return engine::Vec2::ZERO;
    const engine::Vec2 base = levels_[static_cast<size_t>(level - 1)].position;
    return {base.x + kTruckOffsetX, base.y - kTruckOffsetY};
}

// Takes an index from 0, as checkCurrentRoadblock returns it, whereas openRoadblock takes a number
// from 1.
engine::Vec2 MapComp::truckAtRoadblock(int roadblock) const {
    if (roadblock < 0 || roadblock >= static_cast<int>(roadblocks_.size())) return engine::Vec2::ZERO;
    return roadblocks_[static_cast<size_t>(roadblock)]->getPosition() + engine::Vec2(60, -70);
}

// Chooses between the unlock animation, which starts from the previous base, and a truck already
// parked: at the sign that blocks the current level, at the coming-soon sign, or at the current
// base.
void MapComp::placeTruck() {
    auto* mapFile = MapXMLReader::getInstance();
    if (game()->newLevelUnlocked && current_ > 1) {
        playUnlock();
        return;
    }
    game()->newLevelUnlocked = false;
    if (blocked(current_)) {
        truck_->setPosition(truckAtRoadblock(me()->checkCurrentRoadblock(current_)));
    } else {
        truck_->setPosition(current_ == topLevel_ ? comingSoonPos_ + engine::Vec2(110, 70)
                                                  : truckAtBase(current_));
        // Remembered even when the base is not bound yet; createbase then hides the number once
        // the base comes into view.
        truckBaseLevel_ = current_;
        if (MapBase* base = getBase(current_)) base->removeNumber();
    }
    truck_->setFlip(mapFile->getTruckSide(current_));
    startIdle(nullptr);
}

// Parks the truck at the previous level and drives it on, to a roadblock, the coming-soon sign or
// the next base. The unlock flag is cleared whatever happens, so a map built later does not repeat
// the animation.
void MapComp::playUnlock() {
    auto* mapFile = MapXMLReader::getInstance();
    const int previous = current_ - 1;
    truck_->setPosition(truckAtBase(previous));
    truck_->setFlip(mapFile->getTruckSide(previous));
    truckBaseLevel_ = previous;
    MapBase* oldBase = getBase(previous);
    if (oldBase) oldBase->removeNumber();
    game()->newLevelUnlocked = false;
    // Bases exist only around the view, so this also happens when no scroll has bound any yet, as
    // on a map built to show an opened roadblock.
    if (!oldBase) {
        engine::log("MapComp: level %d has no base in view; the unlock is not animated", previous);
        return;
    }
    unlock_ = engine::RefPtr<LevelUnlockAnimation>::adopt(
        new LevelUnlockAnimation(oldBase, getBase(current_), truck_.get()));
    auto endRoadblock = [this] { onEndAnimationLevelRoadblock(this); };
    // The player's input waits for the truck: a drag could take the bases out of view.
    if (blocked(current_)) {
        // The drive to a sign plays once: the flag goes off here and comes back on when an
        // ordinary level is unlocked. Input is switched off only after the checks that may return,
        // since nothing would switch it on again without the end callback.
        if (!game()->showRoadblockAnimation) return;
        game()->showRoadblockAnimation = false;
        const int sign = me()->checkCurrentRoadblock(current_);
        if (sign < 0 || sign >= static_cast<int>(roadblocks_.size())) return;
        game()->inputEnabled = false;
        unlock_->playRoadblock(clock_.getActionManager(), endRoadblock,
                               roadblocks_[static_cast<size_t>(sign)].get());
    } else if (current_ == topLevel_) {
        game()->inputEnabled = false;
        unlock_->playComingSoon(clock_.getActionManager(), endRoadblock, comingSoon_.get());
    } else {
        game()->inputEnabled = false;
        unlock_->play(clock_.getActionManager(), [this] { onEndAnimationLevel(this); });
        game()->showRoadblockAnimation = true;
    }
}

// Centres the view on sign number `opened`, counted from 1, puts the truck beside it and sends it
// to the current level's base. Without a record for that level the destination is where the truck
// already stands.
void MapComp::openRoadblock(int opened) {
    if (opened < 1 || opened > static_cast<int>(roadblocks_.size()) || !truck_) {
        engine::log("MapComp: no roadblock %d to open on the map; its animation is left out", opened);
        game()->openedRoadblock = 0;
        return;
    }
    MapRoadblock* sign = roadblocks_[static_cast<size_t>(opened - 1)].get();
    setPosition(sign->getPositionY() - lowerBound_ / 2.0f, false);
    truck_->setPosition(sign->getPosition() + engine::Vec2(60, -70));
    const engine::Vec2 destination = current_ >= 1 && current_ <= static_cast<int>(levels_.size())
                                         ? levels_[static_cast<size_t>(current_ - 1)].position
                                         : truck_->getPosition();
    roadblockAnimation_ =
        engine::RefPtr<RoadblockWMAnimation>::adopt(new RoadblockWMAnimation(clock_.getActionManager()));
    // The sum gives the sign's place in the map's parent. It is right because the scroll above was
    // made at once; during an eased one the map's position would still be changing.
    roadblockAnimation_->play(sign, backdrop_, getPosition() + sign->getPosition(), truck_.get(),
                              destination);
}

bool MapComp::isAnimating() const {
    return (unlock_ && unlock_->isPlaying()) || (roadblockAnimation_ && roadblockAnimation_->isPlaying());
}

float MapComp::clamped(float y) const {
    if (y > upperBound_) return upperBound_;
    if (y < lowerBound_) return lowerBound_;
    return y;
}

void MapComp::setPosition(float dy, bool animated) {
    const float from = getPositionY();
    // The target stays within the bounds, so the scroll and the bounds never pull against each other.
    const float target = clamped(animated ? from - kDragFactor * dy : from - dy);
    if (animated) {
        // A new drag takes over from the last one.
        stopActionByTag(kScrollTag);
        auto* move = engine::EaseOut::create(
            engine::MoveTo::create(kScrollTime, engine::Vec2(getPositionX(), target)), kScrollEaseRate);
        move->setTag(kScrollTag);
        runAction(move);
    } else {
        setPositionY(target);
    }

    // The window is taken around the target, not the present y, so parts are ready when the eased
    // scroll arrives. At a target of 2000, pieces with tops between -3000 and 1000 are kept.
    const float b = target;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        PieceRecord& piece = pieces_[i];
        const bool inside = -b - kBelow < piece.topY && piece.topY < kPiecesAbove - b;
        if (inside && piece.shown == 0.0f) {
            piece.sprite = engine::Sprite::createWithSpriteFrameName(pieceName(i));
            if (piece.sprite) {
                piece.sprite->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
                piece.sprite->setPosition(kHalfWidth, piece.topY);
                addChild(piece.sprite.get(), kPieceZ);
            }
            // Set even if no sprite could be made, so the piece is tried again only after it has
            // left the window and come back.
            piece.shown = 1.0f;
        } else if (!inside && piece.shown != 0.0f) {
            if (piece.sprite) piece.sprite->removeFromParent();
            piece.sprite.reset();
            piece.shown = 0.0f;
        }
    }
    // Binding and releasing share one pass in level order, so a lower level can take a base before
    // a higher one gives its own back. The pool needs room for both.
    for (size_t i = 0; i < levels_.size(); ++i) {
        const float y = levels_[i].position.y;
        if (-b - kBelow < y && y < kBasesAbove - b) {
            createbase(static_cast<int>(i));
        } else if (levels_[i].base) {
            releaseBase(levels_[i]);
        }
    }
}

void MapComp::checkPosition() {
    const float y = getPositionY();
    if (y > upperBound_) {
        setPositionY(upperBound_);
    } else if (y < lowerBound_) {
        setPositionY(lowerBound_);
    }
}

// Called for each level in the window at each scroll, so a level already bound returns at once. If
// no base is free the level stays empty and is tried again at the next scroll. The base carries
// nothing over from its last level: place, stars, activity and state are all set again.
void MapComp::createbase(int index) {
    if (index < 0 || index >= static_cast<int>(levels_.size())) return;
    LevelRecord& record = levels_[static_cast<size_t>(index)];
    if (record.base) return;
    auto free = std::find_if(pool_.begin(), pool_.end(), [](const auto& base) { return !base->isInUse(); });
    if (free == pool_.end()) return;
    MapBase* base = free->get();
    const int level = index + 1;
    base->setVisible(true);
    base->setLevelPos(level, record.position);
    base->setPosition(record.position);
    base->setStars(record.stars);
    base->setActive(level <= current_);
    if (level == current_) {
        base->setState(MapBase::STATE_NORMAL);
    } else {
        base->setState(record.stars > 0 ? MapBase::STATE_DONE : MapBase::STATE_DISABLED);
    }
    record.base = base;
    base->setInUse(true);
    // The base of the last level is hidden but still bound, so getBase finds it. This must come
    // after the setVisible(true) above.
    if (level == GameXMLReader::getInstance()->getTotalLevels()) base->setVisible(false);
    // A base bound again looks as it did: the truck's number hidden, the current one pulsing.
    if (level == truckBaseLevel_) base->removeNumber();
    if (level == current_ && idleStarted_) {
        base->playAnimIdle();
        base->showDownNumber();
    }
}

// The pool keeps owning the base; clearing the record's pointer lets createbase bind the level
// again later.
void MapComp::releaseBase(LevelRecord& record) {
    record.base->unbind();
    record.base = nullptr;
}

MapBase* MapComp::getBase(int level) const {
    if (level < 1 || level > static_cast<int>(levels_.size())) return nullptr;
    return levels_[static_cast<size_t>(level - 1)].base;
}

int MapComp::boundBaseCount() const {
    return static_cast<int>(
        std::count_if(pool_.begin(), pool_.end(), [](const auto& base) { return base->isInUse(); }));
}

// The clock goes first, so animation steps are done before the bounds are enforced. A finished
// story is dropped at the next frame, after which showComingSoon can start another.
void MapComp::update(float dt) {
    clock_.update(dt);
    for (const engine::RefPtr<MapBase>& base : pool_) {
        if (base->isInUse()) base->update(dt);
    }
    checkPosition();
    if (!story_) return;
    if (!story_->isFinished()) {
        story_->update(dt);
    } else {
        story_.reset();
    }
}

void MapComp::activateLastLevel() {
    current_ = managers::DataManager::getInstance()->getLastLevelCompleted();
    if (current_ == topLevel_) return;
    MapBase* base = getBase(current_);
    if (!base) {
        engine::log("MapComp: level %d has no base in view to play", current_);
        return;
    }
    base->setActive(true);
    base->playAnim();
}

void MapComp::startIdle(engine::Ref* /*sender*/) {
    if (blocked(current_)) return;
    MapBase* base = getBase(current_);
    if (current_ < topLevel_) {
        // Set even when the base is out of view, so that createbase starts the pulse when it is
        // bound.
        idleStarted_ = true;
        if (!base) return;
        base->playAnimIdle();
        base->showDownNumber();
    } else if (base) {
        base->setActive(false);
    }
}

void MapComp::showComingSoon() {
    // One story at a time, and only once the map has a parent, because the story is built on it.
    if (story_ || !getParent()) return;
    if (me()->getLastLevelCompleted() < topLevel_) return;
    story_ = engine::RefPtr<StoryBoard>::adopt(new Story4(getParent()));
    story_->start();
}

void MapComp::reload() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(game()->names.refreshMap);
}

// Gives input back before announcing the end, then starts the pulse that playUnlock had left out.
void MapComp::onEndAnimationLevel(engine::Ref* sender) {
    game()->inputEnabled = true;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        frontend::eventNames().onUnlockLevelAnimation);
    startIdle(sender);
}

// Starts no pulse, since the truck has stopped at a roadblock or at the coming-soon sign and the
// current level is not to be played.
void MapComp::onEndAnimationLevelRoadblock(engine::Ref* /*sender*/) {
    game()->inputEnabled = true;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        frontend::eventNames().onUnlockLevelAnimation);
}

void MapComp::onClickComingSoon(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !game()->inputEnabled) return;
    gameUtils::SoundUtils::playClickEffect();
    showComingSoon();
}

bool MapComp::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // Kept also while input is off, so a drag that goes on once it is back starts from the finger.
    touchY_ = touch->getLocation().y;
    // Accepting the touch is what brings the later moves to onTouchMoved.
    return true;
}

void MapComp::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    const float y = touch->getLocation().y;
    const float dy = touchY_ - y;
    // Updated before the input check, so movement made while input is off is not added to the
    // first scroll afterwards.
    touchY_ = y;
    if (game()->inputEnabled) setPosition(dy, true);
}
