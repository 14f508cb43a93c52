/*
 * Builds sprites and switches what they show, holding one reference each on the texture and the
 * frame. The static creators start from an empty sprite and pass through one of two paths: a plain
 * texture, which drops the frame and its name, or a sprite frame, which replaces texture,
 * rectangle, size and name together. Callers of the frame path must rule out null first, since it
 * uses the frame at once.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createAndInit<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    return createWithTexture(Director::getInstance()->getTextureCache()->addImage(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(Director::getInstance()->getTextureCache()->addImage(filename), rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* sprite = createWithTexture(texture);
    // Must follow the texture, because setting a texture resets the rectangle to the whole image.
    sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (frame) {
        sprite->showFrame(frame, "");
    } else {
        log("Sprite::createWithSpriteFrame: null frame; empty sprite");
    }
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& spriteFrameName) {
    Sprite* sprite = create();
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    if (cache->hasSpriteFrame(spriteFrameName)) {
        sprite->showFrame(cache->getSpriteFrameByName(spriteFrameName), spriteFrameName);
    } else {
        log("Sprite::createWithSpriteFrameName: no sprite frame '%s'; empty sprite", spriteFrameName.c_str());
    }
    return sprite;
}

Sprite::~Sprite() {
    safeRelease(texture_);
    safeRelease(frame_);
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return Node::init();
}

void Sprite::setTexture(Texture2D* texture) {
    // The new texture is retained before the old one is released, so setting the same texture
    // again cannot destroy it in between.
    safeRetain(texture);
    safeRelease(texture_);
    texture_ = texture;
    safeRelease(frame_);
    frameName_.clear();
    setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

void Sprite::setTexture(const std::string& filename) {
    setTexture(Director::getInstance()->getTextureCache()->addImage(filename));
}

// Leaves the frame and its name as they are, so a sprite can still report a frame whose rectangle
// it no longer shows.
void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::setSpriteFrame: null frame; kept the current one");
        return;
    }
    showFrame(frame, "");
}

void Sprite::setSpriteFrame(const std::string& spriteFrameName) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    if (!cache->hasSpriteFrame(spriteFrameName)) {
        log("Sprite::setSpriteFrame: no sprite frame '%s'; kept the current one", spriteFrameName.c_str());
        return;
    }
    showFrame(cache->getSpriteFrameByName(spriteFrameName), spriteFrameName);
}

void Sprite::showFrame(SpriteFrame* frame, const std::string& name) {
    frame->retain();
    safeRelease(frame_);
    frame_ = frame;
    frameName_ = name;
    Texture2D* texture = frame->getTexture();
    safeRetain(texture);
    safeRelease(texture_);
    texture_ = texture;
    // Set directly rather than through `setTextureRect`, which would size the node by the trimmed
    // area: a 30x40 rectangle cut from a 50x50 original must give a content size of 50x50.
    rect_ = frame->getRect();
    setContentSize(frame->getOriginalSize());
}

// Compares texture and rectangle, not the pointer, so a clone of the shown frame also counts as
// displayed; rotation, offset and original size are not looked at.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

}  // namespace engine
