#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/utils/OverlayScreen.h"

namespace engine {
class Armature;
class Node;
enum class MovementEventType;
}  // namespace engine
namespace engine::ui {
class TextBMFont;
}

// One booster slot of the pre-game screen: the booster's icon (dim while locked), the player's count
// and the tap target that sells more; on the level at which the booster unlocks, the first visit
// plays its unlock clip over a backdrop and then runs the end action the screen gave it.
class BoosterButton : public engine::Ref {
public:
    struct Look {
        int id;
        int icon;
        float x;
        float y;
        const char* clip;
    };
    static constexpr const char* kArmature = "_TR/_anims/boosters_vfx";
    static constexpr const char* kSparkle = "fx/starsVfx.plist";
    static constexpr const char* kSound = "audio/level_unlocked.mp3";
    static constexpr float kSparkleDelay = 1.0f;
    static constexpr float kSpeed = 0.4f;
    // The look of each booster; null for an id that has none.
    static const Look* lookOf(int id);

    static BoosterButton* createWithUI(engine::Node* root, engine::Node* slot, int id, bool unlocked,
                                       bool playUnlock);
    ~BoosterButton() override;
    virtual bool initWithUI(engine::Node* root, engine::Node* slot, int id, bool unlocked, bool playUnlock);

    void setEndAction(std::function<void()> action) { endAction_ = std::move(action); }
    void updateUnlock();
    void endUnlock(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
    // The player's amount: the booster's, or power play's three power-ups together.
    void updateCount();

    int getBoosterId() const { return id_; }
    bool isUnlocked() const { return unlocked_; }
    bool isUnlocking() const { return armature_ != nullptr; }
    engine::ui::Widget* getMoreButton() const { return more_; }
    engine::ui::TextBMFont* getCounter() const { return counter_; }
    engine::ui::Widget* getLock() const { return lock_; }
    engine::Armature* getArmature() const { return armature_.get(); }
    engine::Node* getSlot() const { return slot_; }

private:
    BoosterButton() = default;

    // The screen's root and the slot's node (the layout holds them); the widgets of the slot.
    engine::Node* root_ = nullptr;
    engine::Node* slot_ = nullptr;
    engine::ui::Widget* more_ = nullptr;
    engine::ui::TextBMFont* counter_ = nullptr;
    engine::ui::Widget* lock_ = nullptr;
    int id_ = 0;
    bool unlocked_ = false;
    engine::RefPtr<OverlayScreen> backdrop_;
    engine::RefPtr<engine::Armature> armature_;
    std::function<void()> endAction_;
    gameUtils::CustomListeners listeners_;
};
