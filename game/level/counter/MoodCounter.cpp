/*
 * Builds a mood gauge from a layout and shows a mood by the needle's angle, either at once or
 * through MoodAnimation. setCounter comes first, because it finds the parts the other calls work
 * on; before it, and after disposeWidget, setting or animating a mood does nothing. Animations are
 * queued on the private clock, so they move only when update is called.
 */
#include "game/level/counter/MoodCounter.h"

#include <algorithm>

#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"
#include "game/level/counter/MoodAnimation.h"
#include "game/ui/LayoutParts.h"

const std::string MoodCounter::LAYOUT = "publish/moodCounter_1.json";
const std::string MoodCounter::NEEDLE = "moodCounter_needle_0";
const std::string MoodCounter::CLOCK_SHINE = "moodCounter_clockShine";
const std::array<std::string, 6> MoodCounter::SHINES = {"shine_green",  "shine_yellowGreen", "shine_yellow",
                                                        "shine_orange", "shine_red",         "shine_red"};

MoodCounter* MoodCounter::create() {
    return engine::createAndInit<MoodCounter>();
}

MoodCounter::~MoodCounter() = default;

engine::Vec2 MoodCounter::slotPosition(int slot) {
    // Slot 1 goes to the right; any other value takes the left place.
    return slot == 1 ? engine::Vec2(60.0f, 10.0f) : engine::Vec2(-80.0f, 10.0f);
}

int MoodCounter::clampMood(int mood) {
    // Keeps the array indexes in range: -1 becomes 0 and 9 becomes 5.
    return std::clamp(mood, 0, static_cast<int>(SHINES.size()) - 1);
}

engine::Node* MoodCounter::getShine(int mood) const {
    return shines_[static_cast<size_t>(clampMood(mood))];
}

void MoodCounter::setCounter(int slot) {
    if (widget_) widget_->removeFromParent();
    widget_ = LayoutParts::copy(LAYOUT);
    widget_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    widget_->setPosition(slotPosition(slot));
    addChild(widget_);
    needle_ = LayoutParts::find(widget_, NEEDLE);
    clockShine_ = LayoutParts::find(widget_, CLOCK_SHINE);
    // Transparent rather than invisible, because the flash works by fading opacity in and out.
    if (clockShine_) clockShine_->setOpacity(0);
    for (size_t mood = 0; mood < SHINES.size(); ++mood) {
        shines_[mood] = LayoutParts::find(widget_, SHINES[mood]);
        if (shines_[mood]) shines_[mood]->setOpacity(0);
    }
    setMood(0);
    // One animation object is kept for every widget this counter loads.
    if (!animation_) {
        auto* animation = new MoodAnimation();
        animation_ = animation;
        animation->release();  // the pointer holds its own reference
    }
}

void MoodCounter::setMood(int mood) {
    if (needle_) needle_->setRotation(kNeedleAngles[static_cast<size_t>(clampMood(mood))]);
}

void MoodCounter::setMoodAnim(int mood) {
    if (!animation_ || !widget_) return;
    const int m = clampMood(mood);
    animation_->startAnimation(needle_, widget_, clockShine_, shines_[static_cast<size_t>(m)],
                               kNeedleAngles[static_cast<size_t>(m)], clock_.getActionManager());
}

void MoodCounter::dissapear() {
    if (animation_) animation_->startDissapear(widget_, clock_.getActionManager());
}

void MoodCounter::disposeWidget() {
    if (!widget_) return;
    // Queued actions go first, since they target the widget and its parts. The pointers are
    // cleared afterwards so that later calls find nothing to act on.
    clock_.getActionManager()->removeAllActions();
    widget_->removeFromParent();
    widget_ = nullptr;
    needle_ = nullptr;
    clockShine_ = nullptr;
    shines_.fill(nullptr);
}

void MoodCounter::updateView(int slot) {
    if (widget_) widget_->setPosition(slotPosition(slot));
}

void MoodCounter::update(float dt) {
    clock_.update(dt);
}
