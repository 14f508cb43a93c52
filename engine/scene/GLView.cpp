/*
 * Fits a design resolution into a frame of device pixels and turns injected touches and keys into
 * events for the director's dispatcher. updateDesignResolution derives the scales and the
 * viewport, and the point conversions and visible-area getters read them, so it has to run after
 * each change of frame, design size or policy. A touch lives in touches_ from its begin to its end
 * or cancel, and each phase goes through dispatchTouch. Dispatch is synchronous: listeners run
 * inside the handle call and may call back into the view.
 */
#include "engine/scene/GLView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

GLView* GLView::create(const std::string& viewName) {
    return createWithFrameSize(viewName, Size(kDefaultFrameWidth, kDefaultFrameHeight));
}

GLView* GLView::createWithFrameSize(const std::string& viewName, const Size& frameSize) {
    auto* view = new GLView(viewName, frameSize);
    view->autorelease();
    return view;
}

GLView::GLView(const std::string& viewName, const Size& frameSize)
    : viewName_(viewName), frameSize_(frameSize), designSize_(frameSize) {
    updateDesignResolution();
}

GLView::~GLView() = default;

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs();
}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Both sides must be positive, as they become divisors. On refusal the old policy stays along
    // with the old size.
    if (width <= 0.0f || height <= 0.0f) {
        log("GLView::setDesignResolutionSize: invalid size %gx%g; kept %gx%g", width, height,
            designSize_.width, designSize_.height);
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

// Fits the design to the frame and centres it. With a 640x960 frame and a 320x960 design the axis
// scales are 2 and 1. NO_BORDER takes 2, giving a 640x1920 viewport at y -480; SHOW_ALL takes 1,
// giving 320x960 at x 160; EXACT_FIT keeps both scales and fills the frame.
void GLView::updateDesignResolution() {
    // A view built with an empty frame has an empty design size too; the scales then keep their
    // values instead of dividing by zero.
    if (designSize_.width <= 0.0f || designSize_.height <= 0.0f) return;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
    } else if (policy_ == ResolutionPolicy::SHOW_ALL) {
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    }
    float width = designSize_.width * scaleX_;
    float height = designSize_.height * scaleY_;
    viewPort_ = Rect((frameSize_.width - width) / 2.0f, (frameSize_.height - height) / 2.0f, width, height);
}

Size GLView::getVisibleSize() const {
    // Only NO_BORDER crops; under the other policies the whole design is on screen.
    if (policy_ != ResolutionPolicy::NO_BORDER) return designSize_;
    return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ != ResolutionPolicy::NO_BORDER) return Vec2::ZERO;
    Size visible = getVisibleSize();
    // The crop is shared equally by both sides: a 320x960 design in a 640x960 frame shows 320x480
    // of itself, starting at (0, 240).
    return Vec2((designSize_.width - visible.width) / 2.0f, (designSize_.height - visible.height) / 2.0f);
}

// Removes the viewport offset and the scale, then flips y. With a 640x960 frame and a 320x480
// design, screen (100, 200) gives x 50 and 100 from the top, hence design (50, 380).
Vec2 GLView::convertToDesign(const Vec2& screenPoint) const {
    float x = (screenPoint.x - viewPort_.origin.x) / scaleX_;
    float yFromTop = (screenPoint.y - viewPort_.origin.y) / scaleY_;
    return Vec2(x, designSize_.height - yFromTop);
}

// The exact inverse of convertToDesign, up to float rounding: the flip comes first, then scale and
// offset.
Vec2 GLView::convertToScreen(const Vec2& designPoint) const {
    float x = designPoint.x * scaleX_ + viewPort_.origin.x;
    float y = (designSize_.height - designPoint.y) * scaleY_ + viewPort_.origin.y;
    return Vec2(x, y);
}

void GLView::handleTouchBegin(int id, float screenX, float screenY) {
    if (touches_.count(id)) {
        log("GLView: touch %d began while it is down; ignored", id);
        return;
    }
    RefPtr<Touch> touch(new Touch());
    // The RefPtr took its own reference; this gives up the one that came with new, leaving the
    // RefPtr as the owner.
    touch->release();
    Vec2 screen(screenX, screenY);
    touch->setTouchInfo(id, convertToDesign(screen), screen);
    // Stored before dispatching, because dispatchTouch looks the touch up by id.
    touches_[id] = touch;
    dispatchTouch(id, screenX, screenY, EventTouch::EventCode::BEGAN);
}

void GLView::handleTouchMove(int id, float screenX, float screenY) {
    dispatchTouch(id, screenX, screenY, EventTouch::EventCode::MOVED);
}

void GLView::handleTouchEnd(int id, float screenX, float screenY) {
    dispatchTouch(id, screenX, screenY, EventTouch::EventCode::ENDED);
}

void GLView::handleTouchCancel(int id, float screenX, float screenY) {
    dispatchTouch(id, screenX, screenY, EventTouch::EventCode::CANCELLED);
}

void GLView::dispatchTouch(int id, float screenX, float screenY, EventTouch::EventCode code) {
    auto it = touches_.find(id);
    if (it == touches_.end()) {
        log("GLView: touch %d is not down; ignored", id);
        return;
    }
    // This copy keeps the touch alive once its map entry is erased; the event's list holds only
    // raw pointers.
    RefPtr<Touch> touch = it->second;
    // A touch that has just begun already carries this point from setTouchInfo.
    if (code != EventTouch::EventCode::BEGAN) {
        Vec2 screen(screenX, screenY);
        touch->moveTo(convertToDesign(screen), screen);
    }
    // An ended touch is forgotten first, so that a listener may start a new one with the same id.
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) touches_.erase(it);
    // The event's list of touches comes from lists kept from earlier touches (a listener may inject a
    // touch during the dispatch, which takes another list).
    RefPtr<GLView> keep(this);
    std::vector<Touch*> list;
    if (!spareTouchLists_.empty()) {
        list = std::move(spareTouchLists_.back());
        spareTouchLists_.pop_back();
    }
    list.assign(1, touch.get());
    EventTouch event;
    event.setEventCode(code);
    event.swapTouches(list);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    // The second swap takes the list back out of the event, so its storage can be reused by a
    // later touch.
    event.swapTouches(list);
    spareTouchLists_.push_back(std::move(list));
}

void GLView::handleKeyPressed(EventKeyboard::KeyCode key) {
    dispatchKey(key, true);
}

void GLView::handleKeyReleased(EventKeyboard::KeyCode key) {
    dispatchKey(key, false);
}

void GLView::dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
    // Mapped for presses and releases alike, so listeners see a matching pair as long as the
    // setting does not change in between.
    if (escapeIsBack_ && key == EventKeyboard::KeyCode::KEY_ESCAPE) key = EventKeyboard::KeyCode::KEY_BACK;
    EventKeyboard event(key, pressed);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace engine
