#pragma once

#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/ui/PrivateClock.h"

class MoodAnimation;

// A customer's mood gauge: a needle over six coloured shines, animated on a clock of its own that
// advances only through `update` (so it stops while the level does).
class MoodCounter : public engine::Node {
public:
    static const std::string LAYOUT;
    static const std::string NEEDLE;
    static const std::string CLOCK_SHINE;
    // By mood 0..5 (4 and 5 share the red one).
    static const std::array<std::string, 6> SHINES;
    static constexpr std::array<float, 6> kNeedleAngles = {226.0f, 262.0f, 293.0f, 322.0f, 354.0f, 354.0f};

    static MoodCounter* create();
    ~MoodCounter() override;

    // Loads the gauge and places it for the slot (0 left, 1 right).
    void setCounter(int slot);
    // The needle straight at the mood's angle.
    void setMood(int mood);
    void reset() { setMood(0); }
    // Flashes the mood's shine and turns the needle to it.
    void setMoodAnim(int mood);
    void dissapear();
    // Drops the gauge's widget (a served customer shows none).
    void disposeWidget();
    void updateView(int slot);
    void update(float dt) override;

    engine::Node* getWidget() const { return widget_; }
    engine::Node* getNeedle() const { return needle_; }
    engine::Node* getShine(int mood) const;
    static engine::Vec2 slotPosition(int slot);

private:
    static int clampMood(int mood);

    // The gauge's layout (a child of this node) and its parts.
    engine::Node* widget_ = nullptr;
    engine::Node* needle_ = nullptr;
    engine::Node* clockShine_ = nullptr;
    std::array<engine::Node*, 6> shines_{};
    engine::RefPtr<MoodAnimation> animation_;
    // Its own clock, moved by the customer's update.
    PrivateClock clock_;
};
