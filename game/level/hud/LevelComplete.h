#pragma once

#include "engine/base/Ref.h"
#include "game/level/hud/LevelCaption.h"

class MovesLevelCompleteAnimation;

// The full-width caption that ends a level ("publish/levelComplete_label_1.json"): level complete,
// or a customer left. Either ends with "gameManagerEnd".
class LevelComplete : public LevelCaption {
public:
    static constexpr const char* kLayout = "publish/levelComplete_label_1.json";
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

    engine::ui::TextBMFont* getLine1() const { return first_; }
    engine::ui::TextBMFont* getLine2() const { return second_; }

private:
    LevelComplete() = default;

    engine::RefPtr<MovesLevelCompleteAnimation> animation_;
};
