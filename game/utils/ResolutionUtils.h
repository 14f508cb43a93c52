#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/GLView.h"

namespace engine {
class Node;
}

namespace gameUtils {

// The design size chosen for the device's screen shape, and the offsets by which screens laid out
// for 640 x 960 move the widgets anchored to an edge.
class ResolutionUtils {
public:
    static constexpr float kBaseWidth = 640.0f;
    static constexpr float kBaseHeight = 960.0f;
    static constexpr float kTallWidth = 780.0f;
    static constexpr float kTallHeight = 1136.0f;
    static constexpr const char* kViewName = "Tarvello";

    // Made at start: a view when the director has none, 24 frames a second, and the design
    // resolution for the view's frame.
    static ResolutionUtils* getInstance();
    // Forgets the instance (tests; the next `getInstance` sets the resolution up again).
    static void destroyInstance();

    // "16:9" for 1080 x 1920: the larger side, ":", the smaller one, both over their gcd.
    static std::string calculateResolution(float width, float height);
    static int gcd(int a, int b);

    float getScreenWidth() const { return kBaseWidth; }
    float getScreenHeight() const { return kBaseHeight; }
    const engine::Size& getDesignSize() const { return designSize_; }
    engine::ResolutionPolicy getPolicy() const { return policy_; }
    float getOffsetX() const { return offsetX_; }
    float getOffsetY() const { return offsetY_; }

    void fixPosition(engine::Node* node) const;
    void fixPositionX(engine::Node* node) const;
    void fixPositionXInverse(engine::Node* node) const;
    void fixPositionY(engine::Node* node) const;
    void fixPositionYDown(engine::Node* node) const;

private:
    ResolutionUtils();

    engine::Size designSize_;
    engine::ResolutionPolicy policy_ = engine::ResolutionPolicy::NO_BORDER;
    float offsetX_ = 0.0f;
    float offsetY_ = 0.0f;
};

}  // namespace gameUtils
