#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A horizontal slider with a whole percent (0 to 100); touch enabled from the start. A touch that
// begins on it, and each move of that touch, sets the percent from the touch's x across the
// content width; every change reports ON_PERCENTAGE_CHANGED. The ball's press and release are
// reported too. `setPercent` from code reports nothing. Images are recorded by name.
class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using ccSliderCallback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();

    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    const std::string& getBarFile() const { return barImage_; }
    const std::string& getProgressBarFile() const { return progressImage_; }
    const std::string& getBallNormalFile() const { return ballNormalImage_; }
    const std::string& getBallPressedFile() const { return ballPressedImage_; }
    const std::string& getBallDisabledFile() const { return ballDisabledImage_; }

    // Clamped to 0..100.
    void setPercent(int percent);
    int getPercent() const { return percent_; }

    void addEventListener(const ccSliderCallback& callback) { eventCallback_ = callback; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void slideTo(const Vec2& worldPoint);
    void report(EventType type);

    std::string barImage_;
    std::string progressImage_;
    std::string ballNormalImage_;
    std::string ballPressedImage_;
    std::string ballDisabledImage_;
    TextureResType imageType_ = TextureResType::LOCAL;
    int percent_ = 0;
    ccSliderCallback eventCallback_;
};

}  // namespace engine::ui
