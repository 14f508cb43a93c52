#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace engine::ui {

// The base of every widget: a node that can take touches.
//
// A touch-enabled widget registers a one-by-one touch listener with its own scene-graph priority,
// so the top-most drawn widget is asked first; it swallows the touches it claims unless told not
// to. A touch begins on a widget when the point lies in its content rectangle (in its own space,
// so anchor, scale, rotation and the parents' transforms count) and inside every clipping
// ancestor, and when the widget and every ancestor are visible, the widget and every ancestor
// widget are enabled, and the widget is touch enabled. Opacity plays no part.
//
// The touch callback then sees BEGAN, MOVED for each move, and ENDED when the touch is released
// over the widget (the click callback follows) or CANCELED when it is released elsewhere or the
// system cancels it. Touches also travel up to ancestor widgets (`interceptTouchEvent`), which is
// how a scroll view drags when the finger went down on one of its buttons.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Where image names point: a file, or a frame of the sprite-frame cache.
    enum class TextureResType { LOCAL, PLIST };

    using ccWidgetTouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ccWidgetClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();

    Widget();
    ~Widget() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- Touch ---
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Whether touches are also reported to the ancestor widgets.
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    void addTouchEventListener(const ccWidgetTouchCallback& callback) { touchCallback_ = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { clickCallback_ = callback; }

    // A disabled widget takes no touches (nor do the widgets under it in the tree).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The dimmed look; it does not change what the widget takes.
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Pressed: a touch is down on the widget.
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    // Whether a world point lies in the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every clipping ancestor contains the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The parent, when it is a widget.
    Widget* getWidgetParent() const;

    Widget* asWidget() override { return this; }
    const Widget* asWidget() const override { return this; }

    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Called for a touch on a descendant widget `sender`; passes it on up by default.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // A copy of this widget and of its widget children (other children are not copied), with the
    // same callbacks.
    Widget* clone();

    // Whether the layout reader made this widget as the "GUIComponent" of a scene node.
    bool isGUIComponent() const { return guiComponent_; }
    void setGUIComponent(bool component) { guiComponent_ = component; }

protected:
    // A new, autoreleased widget of the same class.
    virtual Widget* createCloneInstance();
    // Copies the class's own state from `model`, which has the same class.
    virtual void copySpecialProperties(Widget* model);
    virtual void copyClonedWidgetChildren(Widget* model);
    void copyProperties(Widget* model);

    // Called after the ENDED and click callbacks of a touch released over the widget.
    virtual void onTouchReleasedInside() {}

    // Sends a touch phase to the ancestor widgets.
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

private:
    void registerTouchListener();
    void reportTouch(TouchEventType type);
    bool isAncestorsVisible() const;
    bool isAncestorsEnabled() const;

    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool hitted_ = false;
    bool guiComponent_ = false;
    RefPtr<EventListenerTouchOneByOne> touchListener_;
    ccWidgetTouchCallback touchCallback_;
    ccWidgetClickCallback clickCallback_;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
};

}  // namespace engine::ui
