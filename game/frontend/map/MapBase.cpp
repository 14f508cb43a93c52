/*
 * Drives one reusable level button whose look is split into independent parts: state selects the
 * face and the glow, stars select the star widgets and the number. Binding to a level rewrites the
 * labels, and the state and stars must be set separately. A tap passes the input, active and
 * roadblock checks, then leads to an intro event or to a bounce whose end loads the level. Face
 * movements run on a private clock that advances only through `update`.
 */
#include "game/frontend/map/MapBase.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/SceneFactory.h"
#include "game/utils/SoundUtils.h"

namespace {

engine::ui::Widget* part(engine::ui::Widget* root, const char* name) {
    engine::ui::Widget* found = LayoutParts::find(root, name);
    // A missing widget is logged and setup goes on; later uses of the stored pointer allow for
    // null.
    if (!found) engine::log("MapBase: the base layout has no widget '%s'", name);
    return found;
}

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

void show(engine::ui::Widget* widget, bool visible) {
    if (widget) widget->setVisible(visible);
}

}  // namespace

MapBase* MapBase::createWithUI(engine::ui::Widget* widget, int index, engine::Node* map,
                               const engine::Vec2& position) {
    return initOrNull(new MapBase(), widget, index, map, position);
}

// The lower number stays with the map, which holds it as a child.
MapBase::~MapBase() {
    // Pending actions can hold the click callback, which captures this base, so they are removed
    // before its members go.
    clock_.getActionManager()->removeAllActions();
}

bool MapBase::initWithUI(engine::ui::Widget* widget, int index, engine::Node* map,
                         const engine::Vec2& position) {
    if (!widget || !map) {
        engine::log("MapBase: no base layout or no map");
        return false;
    }
    map_ = map;
    level_ = index;
    widget->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    widget->setPositionY(widget->getPositionY() - 10);
    addChild(widget);

    numberOn_ = part(widget, "baseLvlOn_label");
    numberOff_ = part(widget, "baseLvlOff_label");
    engine::ui::Widget* over = part(widget, "baseLvlOver_label");
    for (int i = 0; i < 3; ++i) {
        // The layout counts stars from 1 and the arrays from 0: `starOn_1` is entry 0.
        starsOn_[i] = part(widget, ("starOn_" + std::to_string(i + 1)).c_str());
        starsOff_[i] = part(widget, ("starOff_" + std::to_string(i + 1)).c_str());
    }
    faces_[STATE_NORMAL] = part(widget, "mapBases_normal");
    faces_[STATE_DONE] = part(widget, "mapBases_over");
    faces_[STATE_DISABLED] = part(widget, "mapBases_dissabled");
    shine_ = part(widget, "baseShine");
    hitLayer_ = part(widget, "hitLayer");

    const std::string number = std::to_string(level_);
    for (engine::ui::Widget* label : {numberOn_, numberOff_, over})
        LayoutParts::setText(label, number);
    show(numberOn_, false);
    if (numberOn_) numberOn_->setLocalZOrder(2);
    if (numberOff_) numberOff_->setLocalZOrder(2);
    if (over) {
        // The lower number stands on the map, so that no neighbouring base covers it.
        show(over, false);
        // The reference is taken and the layout position saved before the label leaves its parent;
        // otherwise removal could free it, and its offset from the base would be lost.
        overLabel_ = over;
        overLabelPos_ = over->getPosition();
        over->removeFromParent();
        over->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        map_->addChild(over, 10);
        placeDownNumber(position);
    }
    for (int face = 0; face < 3; ++face) {
        if (!faces_[face]) continue;
        faces_[face]->setLocalZOrder(0);
        // `stopFaces` returns the faces to these positions after an interrupted movement.
        faceRest_[face] = faces_[face]->getPosition();
    }
    if (shine_) shine_->setLocalZOrder(1);
    if (hitLayer_) LayoutParts::onTouch(hitLayer_, this, &MapBase::onClick);

    // The animation uses this base's own action manager, so clearing that manager stops this base
    // without touching its neighbours.
    animation_ = engine::RefPtr<BaseWMAnimation>::adopt(new BaseWMAnimation(clock_.getActionManager()));
    setState(STATE_NORMAL);
    setStars(0);
    return true;
}

void MapBase::placeDownNumber(const engine::Vec2& position) {
    // The label does not move with the base, so the map position is added by hand. With position
    // (100, 300) and a saved offset of (20, -10) it lands at (120, 226).
    if (overLabel_)
        overLabel_->setPosition(position.x + overLabelPos_.x,
                                position.y + overLabelPos_.y + kNumberDownOffset);
}

void MapBase::setLevelPos(int level, const engine::Vec2& position) {
    // Only the labels change here; the base node itself is not moved.
    level_ = level;
    const std::string number = std::to_string(level);
    for (engine::ui::Widget* label : {numberOn_, numberOff_, overLabel_.get()})
        LayoutParts::setText(label, number);
    placeDownNumber(position);
}

void MapBase::setState(int state) {
    // An unknown state leaves the current face and the stored state as they were.
    if (state < STATE_NORMAL || state > STATE_DISABLED) {
        engine::log("MapBase: no state %d", state);
        return;
    }
    state_ = state;
    for (int face = 0; face < 3; ++face)
        show(faces_[face], face == state);
    // This overrides an earlier `setShine`, so a glow wanted in another state must be set
    // afterwards.
    show(shine_, state == STATE_DONE);
}

engine::ui::Widget* MapBase::getState(int state) const {
    return state >= STATE_NORMAL && state <= STATE_DISABLED ? faces_[state] : nullptr;
}

void MapBase::setStars(int stars) {
    // Stored before the range check, so `setStars(-1)` makes `getStars` return -1 while the
    // widgets keep their last look.
    stars_ = stars;
    if (stars < 0 || stars > 3) return;
    removeStars();
    show(numberOn_, stars > 0);
    show(numberOff_, stars == 0);
    // Zero hides the unlit stars as well and puts the lower number away. Two stars would show lit
    // 1 and 2 and unlit 3, leaving the lower number as it is.
    if (stars == 0) {
        show(overLabel_.get(), false);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        show(starsOn_[i], i < stars);
        show(starsOff_[i], i >= stars);
    }
}

void MapBase::removeStars() {
    for (int i = 0; i < 3; ++i) {
        show(starsOn_[i], false);
        show(starsOff_[i], false);
    }
}

engine::ui::Widget* MapBase::getStar(int index) const {
    if (index < 1 || index > 3) return nullptr;
    engine::ui::Widget* on = starsOn_[index - 1];
    // The answer depends on what is visible at the moment: after `removeStars` it is the unlit
    // widget even for an earned star.
    return on && on->isVisible() ? on : starsOff_[index - 1];
}

engine::ui::Widget* MapBase::getNumber(bool on) const {
    return on ? numberOn_ : numberOff_;
}

void MapBase::removeNumber() {
    for (engine::ui::Widget* label : {numberOn_, numberOff_, overLabel_.get()})
        show(label, false);
}

void MapBase::showDownNumber() {
    if (level_ != GameXMLReader::getInstance()->getTopLevel()) show(overLabel_.get(), true);
}

void MapBase::setNumberDownPos(float dy) {
    // The shift is relative and adds up: two calls with 5 lower the label by 10, until the next
    // `setLevelPos` places it afresh.
    if (overLabel_) overLabel_->setPositionY(overLabel_->getPositionY() - dy);
}

void MapBase::setShine(bool shine) {
    show(shine_, shine);
}

bool MapBase::isShining() const {
    return shine_ && shine_->isVisible();
}

void MapBase::unbind() {
    inUse_ = false;
    setVisible(false);
    // The label is a child of the map, so hiding the base does not hide it. `setInUse(true)` shows
    // neither again; whoever rebinds the base must do so.
    show(overLabel_.get(), false);
    stopFaces();
}

void MapBase::stopFaces() {
    // A level bound next must not inherit this one's pulse or a half-done bounce.
    idle_ = false;
    // This also cancels a click bounce in progress together with its callback, so the level it was
    // leading to is not opened.
    clock_.getActionManager()->removeAllActions();
    for (int face = 0; face < 3; ++face) {
        if (!faces_[face]) continue;
        faces_[face]->setScale(1.0f);
        faces_[face]->setPosition(faceRest_[face]);
    }
}

void MapBase::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !game()->inputEnabled || !active_) return;
    if (managers::DataManager::getInstance()->getMe()->checkRoadblock(level_)) {
        // The top level is the coming-soon place: nothing to play there.
        if (level_ < GameXMLReader::getInstance()->getTopLevel()) playAnim();
        return;
    }
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        game()->names.activateRoadblockMap);
}

void MapBase::playAnim() {
    // Input goes off first so that a second tap during the bounce cannot open the level twice.
    // This class turns it on again only when opening the level fails.
    game()->inputEnabled = false;
    auto* settings = GameXMLReader::getInstance();
    const UserData* me = managers::DataManager::getInstance()->getMe();
    // The intro comes first when the level names one and the player's record for the associated id
    // is still -1.
    if (!settings->getLevelIntroId(level_).empty() &&
        me->getLevelIntro(settings->getLevelIntroIdAssociated(level_)) == -1) {
        gameUtils::SoundUtils::playClickEffect();
        // The event carries a pointer to this local, which is gone once the method returns, so a
        // listener must copy the number during the dispatch.
        int level = level_;
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(game()->names.levelIntro,
                                                                                   &level);
        return;
    }
    engine::ui::Widget* face = getState(state_);
    if (face) {
        // The bounce starts from the face at rest.
        if (idle_) stopFaces();
        animation_->playClick(face, [this] { enterLevel(this); });
    } else {
        // With no face to bounce, the level opens at once instead of waiting for an animation that
        // cannot run.
        enterLevel(this);
    }
    gameUtils::SoundUtils::playClickEffect();
}

void MapBase::enterLevel(engine::Ref* /*sender*/) {
    auto* reader = LevelXMLReader::getInstance();
    // Read afresh: a level played before in this process may have changed its records.
    reader->level = -1;
    reader->load(level_);
    if (!SceneFactory::replaceWithPreGame()) {
        engine::log("MapBase: level %d could not be opened", level_);
        // Without this the player would stay on a map that ignores taps.
        game()->inputEnabled = true;
    }
}

void MapBase::playAnimIdle() {
    // Done before the idle check, so a disabled base turns normal even if its pulse is already
    // running.
    if (state_ == STATE_DISABLED) setState(STATE_NORMAL);
    if (idle_) return;
    idle_ = true;
    // The pulse belongs to the face shown now; a later `setState` does not move it to the new face
    // while `idle_` stays true.
    animation_->playIdle(getState(state_));
}

void MapBase::update(float dt) {
    // Without this step the bounce never ends, and a tapped level would not open.
    clock_.update(dt);
}
