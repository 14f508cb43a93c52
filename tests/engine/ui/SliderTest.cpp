/*
 * Checks how a slider turns touch positions into a percent and which events it reports on the way.
 * SetUp takes the volume slider from the popup, where it starts at 40, and turns each event into a
 * string. A whole gesture can then be compared as one ordered list.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace engine::ui {
namespace {

using moxiban::testing::UiFixture;

class SliderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        slider_ = find<Slider>(showPopup(), "volumeSlider");
        slider_->addEventListener([this](Ref* sender, Slider::EventType type) {
            EXPECT_EQ(sender, slider_);
            switch (type) {
                case Slider::EventType::ON_PERCENTAGE_CHANGED:
                    // The percent is read inside the callback, so the slider must hold its new
                    // value before it reports the change.
                    events_.push_back("CHANGED " + std::to_string(slider_->getPercent()));
                    break;
                case Slider::EventType::ON_SLIDEBALL_DOWN:
                    events_.push_back("DOWN");
                    break;
                case Slider::EventType::ON_SLIDEBALL_UP:
                    events_.push_back("UP");
                    break;
                case Slider::EventType::ON_SLIDEBALL_CANCEL:
                    events_.push_back("CANCEL");
                    break;
            }
        });
    }

    // A point across the slider's width (0..1), at its middle height.
    Vec2 at(float fraction) const {
        const Size& size = slider_->getContentSize();
        // Fractions below 0 or above 1 give points outside the slider, used to drag past its ends.
        return screenPoint(slider_, Vec2(size.width * fraction, size.height / 2.0f));
    }

    Slider* slider_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(SliderTest, ATouchSetsThePercentFromItsPositionAndReportsEachChange) {
    // The touch alone moves the slider from 40 to 25, and DOWN comes before the change.
    touchBegin(at(0.25f));
    EXPECT_EQ(slider_->getPercent(), 25);
    touchMove(at(0.8f));
    touchMove(at(0.8f));  // no change, no event
    touchMove(at(1.7f));  // past the end
    // The gesture stays with the slider outside its bounds: 1.7 ends at 100 and -0.2 at 0.
    touchMove(at(-0.2f));
    touchEnd(at(-0.2f));
    EXPECT_EQ(events_, (std::vector<std::string>{"DOWN", "CHANGED 25", "CHANGED 80", "CHANGED 100",
                                                 "CHANGED 0", "UP"}));
}

TEST_F(SliderTest, SettingThePercentFromCodeClampsAndReportsNothing) {
    slider_->setPercent(150);
    EXPECT_EQ(slider_->getPercent(), 100);
    slider_->setPercent(-3);
    EXPECT_EQ(slider_->getPercent(), 0);
    // Both calls changed the percent, yet only touches report changes to the listener.
    EXPECT_TRUE(events_.empty());
}

TEST_F(SliderTest, ADisabledSliderTakesNoTouch) {
    slider_->setEnabled(false);
    touchBegin(at(0.9f));
    touchEnd(at(0.9f));
    // Still the starting value; an accepted touch would have given 90.
    EXPECT_EQ(slider_->getPercent(), 40);
    EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace engine::ui
