#pragma once

#include "engine/base/Ref.h"
#include "game/level/hud/LevelCaption.h"

class ReadyGoAnimation;

// The caption that opens a level ("publish/readyGo_anim_1.json"); it lets the player start.
class ReadyGo : public LevelCaption {
public:
    static constexpr const char* kLayout = "publish/readyGo_anim_1.json";
    static constexpr float kX = 120.0f;
    static constexpr float kY = 300.0f;

    // Adds the caption to `parent`.
    static ReadyGo* createWithUI(engine::Node* parent);
    ~ReadyGo() override;
    bool initWithUI(engine::Node* parent);

    void play();

    engine::ui::TextBMFont* getReadyLabel() const { return first_; }
    engine::ui::TextBMFont* getGoLabel() const { return second_; }

private:
    ReadyGo() = default;

    engine::RefPtr<ReadyGoAnimation> animation_;
};
