#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/Event.h"

namespace engine {

class Touch;

// How the design resolution is fitted to the frame: no border scales uniformly until the frame is
// filled and crops the overflow; show all scales uniformly until the whole design fits, with
// bars; exact fit stretches each axis.
enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL };

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The headless view: a frame of device pixels, the design resolution fitted into it, and the
// entry points that feed touches and keys into the director's event dispatcher. Nothing is shown.
//
// Screen points are device pixels with the origin at the top left and y down, as a device reports
// them; touches reach listeners in design coordinates (origin bottom left, y up).
class GLView : public Ref {
public:
    static constexpr float kDefaultFrameWidth = 640.0f;
    static constexpr float kDefaultFrameHeight = 960.0f;

    // A view with the default frame (640 x 960).
    static GLView* create(const std::string& viewName);
    static GLView* createWithFrameSize(const std::string& viewName, const Size& frameSize);
    ~GLView() override;

    const std::string& getViewName() const { return viewName_; }

    // Recorded only; there is no context.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Changing the frame keeps the design resolution and its policy.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    // Until set, the design size is the frame size with exact fit.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The part of the design area that is on screen, in design coordinates.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The design area's place in the frame, in pixels (bottom-left origin).
    const Rect& getViewPortRect() const { return viewPort_; }

    Vec2 convertToDesign(const Vec2& screenPoint) const;
    Vec2 convertToScreen(const Vec2& designPoint) const;

    // Touch injection, one touch per call, at screen points. A touch id is live from began to
    // ended or cancelled; a began with a live id, or a move or end with an unknown one, is logged
    // and ignored.
    void handleTouchBegin(int id, float screenX, float screenY);
    void handleTouchMove(int id, float screenX, float screenY);
    void handleTouchEnd(int id, float screenX, float screenY);
    void handleTouchCancel(int id, float screenX, float screenY);

    // Key injection. With `setEscapeIsBack`, Escape arrives as the back key (desktop keyboards
    // have none).
    void handleKeyPressed(EventKeyboard::KeyCode key);
    void handleKeyReleased(EventKeyboard::KeyCode key);
    void setEscapeIsBack(bool mapped) { escapeIsBack_ = mapped; }
    bool isEscapeBack() const { return escapeIsBack_; }

private:
    GLView(const std::string& viewName, const Size& frameSize);
    void updateDesignResolution();
    void dispatchTouch(int id, float screenX, float screenY, EventTouch::EventCode code);
    void dispatchKey(EventKeyboard::KeyCode key, bool pressed);

    std::string viewName_;
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Rect viewPort_;
    std::map<int, RefPtr<Touch>> touches_;
    std::vector<std::vector<Touch*>> spareTouchLists_;
    bool escapeIsBack_ = false;
};

}  // namespace engine
