/*
 * Chooses a design resolution from the shape of the view's frame and works out how far widgets
 * must move to fit it. The constructor does this once: it reduces the frame to a ratio text, looks
 * that up in a table, stores size, policy and offsets, and hands size and policy to the view. The
 * `fixPosition` family then only adds or subtracts the stored offsets, so a second call on the
 * same node moves it again.
 */
#include "game/utils/ResolutionUtils.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace gameUtils {

namespace {

// Returned by reference, so that `getInstance` and `destroyInstance` change the same pointer.
ResolutionUtils*& instance() {
    static ResolutionUtils* current = nullptr;
    return current;
}

struct Design {
    engine::Size size;
    engine::ResolutionPolicy policy;
};

// Screen ratios the game was laid out for; any other takes the tall size without borders.
Design designFor(const std::string& ratio) {
    using engine::ResolutionPolicy;
    const engine::Size tall(ResolutionUtils::kBaseWidth, ResolutionUtils::kTallHeight);
    // Keys must be written as `calculateResolution` writes them, larger side first and fully
    // reduced: 750 x 1334 gives "667:375" and 640 x 1136 gives "71:40".
    static const std::map<std::string, Design> table = {
        {"4:3",
         {engine::Size(ResolutionUtils::kTallWidth, ResolutionUtils::kBaseHeight),
          ResolutionPolicy::NO_BORDER}},
        {"16:9", {tall, ResolutionPolicy::SHOW_ALL}},
        {"667:375", {tall, ResolutionPolicy::SHOW_ALL}},
        {"71:40", {tall, ResolutionPolicy::NO_BORDER}},
        {"3:2",
         {engine::Size(ResolutionUtils::kBaseWidth, ResolutionUtils::kBaseHeight),
          ResolutionPolicy::SHOW_ALL}},
        {"128:75", {tall, ResolutionPolicy::SHOW_ALL}},
        {"5:3", {tall, ResolutionPolicy::SHOW_ALL}},
    };
    auto it = table.find(ratio);
    if (it != table.end()) return it->second;
    return {engine::Size(ResolutionUtils::kTallWidth, ResolutionUtils::kTallHeight),
            ResolutionPolicy::NO_BORDER};
}

}  // namespace

ResolutionUtils* ResolutionUtils::getInstance() {
    if (!instance()) instance() = new ResolutionUtils();
    return instance();
}

void ResolutionUtils::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

ResolutionUtils::ResolutionUtils() {
    auto* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create(kViewName);
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0 / 24.0);
    const engine::Size frame = view->getFrameSize();
    const Design design = designFor(calculateResolution(frame.width, frame.height));
    designSize_ = design.size;
    policy_ = design.policy;
    // Half of what the design size has beyond 640 x 960: 780 x 1136 gives 70 and 88, 780 x 960
    // gives 70 and 0.
    offsetX_ = (designSize_.width - kBaseWidth) / 2.0f;
    offsetY_ = (designSize_.height - kBaseHeight) / 2.0f;
    view->setDesignResolutionSize(designSize_.width, designSize_.height, policy_);
}

std::string ResolutionUtils::calculateResolution(float width, float height) {
    int larger = static_cast<int>(std::lround(std::max(width, height)));
    int smaller = static_cast<int>(std::lround(std::min(width, height)));
    const int divisor = gcd(larger, smaller);
    // Two sides that round to 0 have the divisor 0; skipping the division leaves "0:0", which
    // takes the default design.
    if (divisor > 0) {
        larger /= divisor;
        smaller /= divisor;
    }
    return std::to_string(larger) + ":" + std::to_string(smaller);
}

// Euclid's algorithm: 1920 and 1080 become (1080, 840), (840, 240), (240, 120) and (120, 0), which
// gives 120.
int ResolutionUtils::gcd(int a, int b) {
    while (b != 0) {
        const int rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

void ResolutionUtils::fixPosition(engine::Node* node) const {
    if (node) node->setPosition(node->getPositionX() + offsetX_, node->getPositionY() + offsetY_);
}

void ResolutionUtils::fixPositionX(engine::Node* node) const {
    if (node) node->setPositionX(node->getPositionX() + offsetX_);
}

void ResolutionUtils::fixPositionXInverse(engine::Node* node) const {
    if (node) node->setPositionX(node->getPositionX() - offsetX_);
}

void ResolutionUtils::fixPositionY(engine::Node* node) const {
    if (node) node->setPositionY(node->getPositionY() + offsetY_);
}

void ResolutionUtils::fixPositionYDown(engine::Node* node) const {
    if (node) node->setPositionY(node->getPositionY() - offsetY_);
}

}  // namespace gameUtils
