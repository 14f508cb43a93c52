/*
 * Turns touches into a whole percent and tells the listener about it. Each touch handler runs
 * Widget's handling first, so the widget's own callbacks fire before the slider's events. A press
 * and each move then pass through slideTo, which maps the world point to a percent and reports
 * real changes. setPercent writes the same percent_ without going through report.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"

namespace engine::ui {

Slider* Slider::create() {
    return createAndInit<Slider>();
}

bool Slider::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    barImage_ = name;
    imageType_ = type;
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    progressImage_ = name;
    imageType_ = type;
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
    ballNormalImage_ = normal;
    ballPressedImage_ = pressed;
    ballDisabledImage_ = disabled;
    imageType_ = type;
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
}

// A touch that Widget turns down changes and reports nothing. The guard keeps the slider alive if
// a callback releases it, as members are still used after the first report.
bool Slider::onTouchBegan(Touch* touch, Event* event) {
    RefPtr<Slider> guard(this);
    if (!Widget::onTouchBegan(touch, event)) return false;
    report(EventType::ON_SLIDEBALL_DOWN);
    slideTo(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    RefPtr<Slider> guard(this);
    Widget::onTouchMoved(touch, event);
    slideTo(touch->getLocation());
}

// The release point is not read, so the percent stays where the last press or move left it. UP is
// reported even for a release outside, where Widget reports CANCELED.
void Slider::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<Slider> guard(this);
    Widget::onTouchEnded(touch, event);
    report(EventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    RefPtr<Slider> guard(this);
    Widget::onTouchCancelled(touch, event);
    report(EventType::ON_SLIDEBALL_CANCEL);
}

void Slider::slideTo(const Vec2& worldPoint) {
    float width = getContentSize().width;
    if (width <= 0.0f) return;
    float x = convertToNodeSpace(worldPoint).x;
    // Rounds to the nearest percent, then clamps: with width 200, x 75 gives 37.5 and so 38, while
    // x -10 gives -5 and so 0.
    int percent = std::clamp(static_cast<int>(std::lround(x / width * 100.0f)), 0, 100);
    if (percent == percent_) return;
    // Stored before the report, so the callback already reads the new percent.
    percent_ = percent;
    report(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::report(EventType type) {
    if (!eventCallback_) return;
    // Calls a copy, as the callback may replace eventCallback_ while it runs.
    ccSliderCallback callback = eventCallback_;
    callback(this, type);
}

Widget* Slider::createCloneInstance() {
    return Slider::create();
}

void Slider::copySpecialProperties(Widget* model) {
    auto* slider = static_cast<Slider*>(model);
    barImage_ = slider->barImage_;
    progressImage_ = slider->progressImage_;
    ballNormalImage_ = slider->ballNormalImage_;
    ballPressedImage_ = slider->ballPressedImage_;
    ballDisabledImage_ = slider->ballDisabledImage_;
    imageType_ = slider->imageType_;
    percent_ = slider->percent_;
    eventCallback_ = slider->eventCallback_;
}

}  // namespace engine::ui
