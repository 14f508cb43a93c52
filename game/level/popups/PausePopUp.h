#pragma once

#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/level/popups/PopUpLayout.h"

namespace engine::ui {
class Button;
class Slider;
class TextBMFont;
}  // namespace engine::ui
class Description;
class PauseGameOptionButton;

// The pause popup ("publish/paused_popUp.json"): resume, restart or leave, the two volumes, the
// lives with the time to the next one, and the level's objective. While it is shown the game
// manager's input is off and the back key closes it. Each showing asks once for the level to go on.
class PausePopUp : public engine::Node {
public:
    static constexpr int kResumeTag = 10775;
    static constexpr int kRestartTag = 10776;
    static constexpr int kExitTag = 10774;
    static constexpr int kEffectsTag = 10791;
    static constexpr int kMusicTag = 10790;
    static constexpr int kEffectsTitleTag = 10788;
    static constexpr int kMusicTitleTag = 10789;
    static constexpr int kTitleTag = 10777;
    static constexpr int kCloseTag = 10778;
    static constexpr int kDescription1Tag = 10783;
    static constexpr int kDescription2Tag = 10782;
    static constexpr int kLivesTag = 11064;
    static constexpr int kMaxLives = 5;

    static PausePopUp* createWithUI(engine::Node* root);
    ~PausePopUp() override;
    bool initWithUI(engine::Node* root);

    // Nothing is added twice while it is shown.
    void show();
    void hidden();
    void setEnabled(bool enabled);
    // Called every frame by the level scene; ignored unless shown. The flag is not used.
    void setData(int lives, const std::string& timeText, bool full);
    void update(float dt) override;

    // Asks the game manager to resume (the level scene then hides this popup), once per showing.
    void requestResume();
    void onClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    bool isShown() const { return shown_; }
    engine::Node* getRoot() const { return layout_.getRoot(); }
    PauseGameOptionButton* getOption(int type) const { return options_.at(type).get(); }
    engine::ui::Slider* getEffectsSlider() const { return effects_; }
    engine::ui::Slider* getMusicSlider() const { return music_; }
    engine::ui::Button* getCloseButton() const { return close_; }
    engine::ui::Button* getLivesButton() const { return livesButton_; }
    engine::ui::TextBMFont* getLivesLabel() const { return livesAmount_; }
    engine::ui::TextBMFont* getLivesTimeLabel() const { return livesIn_; }

private:
    PausePopUp() = default;

    bool initSliders(engine::Node* root);
    bool initLives(engine::Node* root);
    void onSlider(engine::ui::Slider* slider, bool effects);
    void onLivesClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    PopUpLayout layout_;
    std::array<engine::RefPtr<PauseGameOptionButton>, 3> options_;
    engine::RefPtr<Description> description_;
    // Parts of the popup's layout (the layout holds them).
    engine::ui::Slider* effects_ = nullptr;
    engine::ui::Slider* music_ = nullptr;
    engine::ui::Button* close_ = nullptr;
    engine::ui::Button* livesButton_ = nullptr;
    engine::ui::TextBMFont* livesAmount_ = nullptr;
    engine::ui::TextBMFont* livesIn_ = nullptr;
    std::array<engine::Node*, 4> livesExtras_{};
    gameUtils::CustomListeners backKey_;
    bool shown_ = false;
    bool enabled_ = false;
    bool resumeAsked_ = false;
    bool effectsReported_ = false;
    bool musicReported_ = false;
};
