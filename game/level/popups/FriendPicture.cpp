/*
 * Lays a user's texture over a frame, stretched to fit inside it. show() drops the old sprite
 * before it checks its input, so a call that can show nothing still leaves the cell without a
 * stale picture.
 */
#include "game/level/popups/FriendPicture.h"

#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"
#include "game/data/UserData.h"

void FriendPicture::show(engine::Node* cell, engine::Node* frame, const UserData* user) {
    clear();
    engine::Texture2D* texture = user ? user->getTexture() : nullptr;
    if (!cell || !frame || !texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    sprite_ = engine::Sprite::createWithTexture(texture);
    if (!sprite_) return;
    const engine::Size size = frame->getContentSize();
    sprite_->setAnchorPoint(frame->getAnchorPoint());
    sprite_->setPosition(frame->getPosition());
    // Each axis has its own scale: a 110 point frame and a 50 pixel texture give (110 - 10) / 50 =
    // 2.
    sprite_->setScaleX((size.width - kInset) / static_cast<float>(texture->getPixelsWide()));
    sprite_->setScaleY((size.height - kInset) / static_cast<float>(texture->getPixelsHigh()));
    // The frame's parent holds it, so the picture sits in the frame's space.
    engine::Node* holder = frame->getParent() ? frame->getParent() : cell;
    holder->addChild(sprite_.get(), frame->getLocalZOrder() + 1);
}

void FriendPicture::clear() {
    if (sprite_) sprite_->removeFromParent();
    sprite_.reset();
}
