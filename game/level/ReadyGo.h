/*
 * Keeps a level's opening caption together with its labels, animation and clock. The owner creates
 * it under a parent node, calls play to show it, and must go on calling update, or the animation
 * stands still.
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
class ReadyGoAnimation;

// The caption that opens a level ("publish/readyGo_anim_1.json"); it lets the player start.
class ReadyGo : public engine::Ref {
public:
    static constexpr const char* kLayout = "publish/readyGo_anim_1.json";
    static constexpr int kZ = 100;
    static constexpr float kX = 120.0f;
    static constexpr float kY = 300.0f;

    // Adds the caption to `parent`.
    static ReadyGo* createWithUI(engine::Node* parent);
    ~ReadyGo() override;
    bool initWithUI(engine::Node* parent);

    void play();
    void update(float dt);

    engine::ui::Widget* getOverlay() const { return overlay_; }
    engine::ui::TextBMFont* getReadyLabel() const { return ready_; }
    engine::ui::TextBMFont* getGoLabel() const { return go_; }

private:
    ReadyGo() = default;

    // Retained by init and released by the destructor, as is animation_.
    engine::ui::Widget* overlay_ = nullptr;
    // The labels are borrowed from the overlay's tree and are not retained on their own.
    engine::ui::TextBMFont* ready_ = nullptr;
    engine::ui::TextBMFont* go_ = nullptr;
    PrivateClock clock_;
    ReadyGoAnimation* animation_ = nullptr;
};
