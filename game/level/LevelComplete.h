/*
 * Holds the end caption's layout, its two text lines and the clock behind its animation. The
 * constructor is private, so outside code gets an instance through createWithUI. Nothing shows
 * until play or playCustomer, and the owner passes time in through update.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/level/PrivateClock.h"

namespace engine {
class Node;
}
namespace engine::ui {
class TextBMFont;
class Widget;
}  // namespace engine::ui
class MovesLevelCompleteAnimation;

// The full-width caption that ends a level ("publish/levelComplete_label_1.json"): level complete,
// or a customer left. Either ends with "gameManagerEnd".
class LevelComplete : public engine::Ref {
public:
    static constexpr const char* kLayout = "publish/levelComplete_label_1.json";
    static constexpr int kZ = 100;
    static constexpr float kX = 40.0f;
    static constexpr float kY = 300.0f;
    static constexpr float kLine1Width = 351.0f;
    static constexpr float kLine2Width = 615.0f;

    // Adds the caption to `parent`.
    static LevelComplete* createWithUI(engine::Node* parent);
    ~LevelComplete() override;
    bool initWithUI(engine::Node* parent);

    void play();
    void playCustomer();
    void update(float dt);

    engine::ui::Widget* getOverlay() const { return overlay_; }
    engine::ui::TextBMFont* getLine1() const { return line1_; }
    engine::ui::TextBMFont* getLine2() const { return line2_; }

private:
    LevelComplete() = default;

    // Retained here as well as being added to the parent, and released in the destructor.
    engine::ui::Widget* overlay_ = nullptr;
    // Both lines are found inside the overlay and not retained, so they rely on the overlay being
    // held.
    engine::ui::TextBMFont* line1_ = nullptr;
    engine::ui::TextBMFont* line2_ = nullptr;
    PrivateClock clock_;
    MovesLevelCompleteAnimation* animation_ = nullptr;
};
