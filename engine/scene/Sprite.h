#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A picture: a texture, the rectangle of it shown, and the sprite frame it came from. Its content
// size is the rectangle's size (a frame's untrimmed size). Anchored at its middle.
//
// Missing content never fails: a sprite-frame name the cache lacks is logged and gives an empty
// sprite (no texture, zero size), and setting such a frame keeps what was shown.
class Sprite : public Node {
public:
    static Sprite* create();
    // The file's texture from the director's texture cache.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& spriteFrameName);
    ~Sprite() override;

    bool init() override;

    // The whole texture is shown.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_; }
    // Also sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& spriteFrameName);
    // The frame shown (null when the sprite shows a plain texture or nothing).
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // The cache name of the frame shown, or "" when it was not set by name.
    const std::string& getSpriteFrameName() const { return frameName_; }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

private:
    void showFrame(SpriteFrame* frame, const std::string& name);

    Texture2D* texture_ = nullptr;
    Rect rect_;
    SpriteFrame* frame_ = nullptr;
    std::string frameName_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
