/*
 * Shows the friends standing at one level as a pile of framed pictures that a tap fans out or
 * closes. initWithID clones the frames and the plus button from one template, then setPictures
 * fills as many frames as there are friends, and openPictures arranges them from that count, so
 * the order matters. Opening raises onHideEvent with the face itself as data, which lets the map
 * close the other faces. The side, 1 to 4, decides which way the pile spreads.
 */
#include "game/frontend/map/MapFace.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/events/FrontEndEventNames.h"
#include "game/ui/LayoutParts.h"

namespace {

void show(engine::Node* root, const char* name, bool visible) {
    if (auto* widget = LayoutParts::find(root, name)) widget->setVisible(visible);
}

bool inputOn() {
    return managers::GameManager::getInstance()->inputEnabled;
}

}  // namespace

MapFace* MapFace::createWithID(engine::ui::Widget* faceTemplate, int level, int side) {
    auto* face = new MapFace();
    if (!face->initWithID(faceTemplate, level, side)) {
        face->release();
        return nullptr;
    }
    face->autorelease();
    return face;
}

bool MapFace::initWithID(engine::ui::Widget* faceTemplate, int level, int side) {
    if (!faceTemplate) {
        engine::log("MapFace: no face layout");
        return false;
    }
    level_ = level;
    side_ = side;
    friends_ = managers::DataManager::getInstance()->getFriendsInLastLevel(level);
    // Each frame's z order is its index, so later pictures lie over earlier ones in the pile.
    for (int i = 0; i < kPictures; ++i) {
        engine::ui::Widget* frame = faceTemplate->clone();
        frame->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        frame->setVisible(false);
        show(frame, "moreBtn_holder", false);
        if (auto* badge = LayoutParts::find(frame, "moreFriends")) {
            badge->setVisible(true);
            // Lifts the badge above its siblings; the picture is added to the frame later without
            // an order of its own.
            badge->setLocalZOrder(10);
        }
        LayoutParts::onTouch(frame, this, &MapFace::onClick);
        addChild(frame, i);
        frames_[static_cast<size_t>(i)] = frame;
    }
    more_ = faceTemplate->clone();
    more_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    // The button is a clone of the same layout, so its picture and badge are hidden to leave the
    // plus.
    show(more_, "friend", false);
    show(more_, "moreFriends", false);
    if (auto* plus = LayoutParts::find(more_, "moreBtn"))
        LayoutParts::onTouch(plus, this, &MapFace::onClickPlus);
    more_->setVisible(false);
    const float h = static_cast<float>(static_cast<int>(kSpacing / 2));
    // By side: upper left, upper right, lower left, lower right. Half the spacing puts the button
    // in the middle of the fanned frames: for side 2 they stand at 0 and one spacing to the right
    // and above, and the button at (h, h). An unknown side counts as 1.
    const engine::Vec2 corner[] = {{-h, h}, {h, h}, {-h, -h}, {h, -h}};
    more_->setPosition(frames_[0]->getPosition() + corner[(side_ >= 1 && side_ <= 4) ? side_ - 1 : 0]);
    addChild(more_, 5);

    setPictures();
    openPictures(false);
    return true;
}

// Adds sprites without removing earlier ones, so it is meant to run once per face. A friend
// without a texture still takes a frame, which keeps pictures_ equal to the frames in use.
void MapFace::setPictures() {
    pictures_ = 0;
    for (UserData* user : friends_) {
        if (pictures_ == kPictures) return;
        engine::ui::Widget* frame = frames_[static_cast<size_t>(pictures_)];
        engine::Texture2D* texture = user->getTexture();
        if (engine::Sprite* picture = texture ? engine::Sprite::createWithTexture(texture) : nullptr) {
            const engine::Size size = frame->getContentSize();
            picture->setAnchorPoint(engine::Vec2::ZERO);
            picture->setPosition(kPictureOffset, kPictureOffset);
            // A texture without pixels would divide by zero. Each axis is scaled on its own: 90
            // units of room for 180 pixels give 0.5.
            if (texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
                picture->setScaleX((size.width - kPictureInset) /
                                   static_cast<float>(texture->getPixelsWide()));
                picture->setScaleY((size.height - kPictureInset) /
                                   static_cast<float>(texture->getPixelsHigh()));
            }
            frame->addChild(picture);
        }
        show(frame, "moreFriends", false);
        ++pictures_;
    }
    setVisible(!friends_.empty());
}

// Gives a frame's place when open, measured from frame 0, which stays put. The table covers
// indices 1 to 3, so more frames would need more rows.
engine::Vec2 MapFace::fanned(int index) const {
    const float s = kSpacing;
    // Frames 1 to 3 by side 1 to 4.
    static const engine::Vec2 offsets[3][4] = {
        {{-s, 0}, {s, 0}, {-s, 0}, {s, 0}},
        {{0, s}, {0, s}, {0, -s}, {0, -s}},
        {{-s, s}, {s, s}, {-s, -s}, {s, -s}},
    };
    const engine::Vec2 pile = frames_[0]->getPosition();
    if (index == 0) return pile;
    const int side = (side_ >= 1 && side_ <= 4) ? side_ - 1 : 0;
    return pile + offsets[index - 1][side];
}

void MapFace::openPictures(bool open) {
    open_ = open;
    for (int i = 0; i < kPictures; ++i) {
        engine::ui::Widget* frame = frames_[static_cast<size_t>(i)];
        const bool hasPicture = i < pictures_;
        frame->setVisible(hasPicture);
        if (!hasPicture) continue;
        if (open) {
            show(frame, "moreFriends", false);
            frame->setPosition(fanned(i));
        } else if (i == 0) {
            // A lone picture gets no badge, as there is nothing to fan out.
            show(frame, "moreFriends", pictures_ >= 2);
        } else {
            frame->setPosition(frames_[0]->getPosition());
            show(frame, "moreFriends", true);
        }
    }
    // Closing stops here without raising the event; otherwise the map's listener, which closes
    // faces, would set it off again.
    if (!open) {
        more_->setVisible(false);
        return;
    }
    // Counts the friends rather than the frames.
    if (friends_.size() >= 2) {
        more_->setVisible(true);
        show(more_, "moreFriends", false);
        show(more_, "friend", false);
    }
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        frontend::eventNames().onHideEvent, this);
}

void MapFace::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !inputOn()) return;
    openPictures(!open_);
}

void MapFace::onClickPlus(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !inputOn()) return;
    // The event carries the address of this local, so a listener must read the level during the
    // dispatch and not keep the pointer.
    int level = level_;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.activateMoreFriendsMap, &level);
}
