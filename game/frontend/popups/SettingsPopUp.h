#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/frontend/popups/MapPopup.h"
#include "game/frontend/popups/SettingsFBButton.h"

// The map's settings: the effects and music volumes (each slider reported once per showing), the
// support mail, the more-games page, the game services' leaderboard and achievements, and the social
// log-in or log-out. Its controls act only while the game manager's settings flag is set, which the
// social button clears while a log-in or log-out runs.
class SettingsPopUp : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/settingsWM_popUp.json";
    // The layout's parts.
    static constexpr int TAG_EFFECTS = 10800;
    static constexpr int TAG_MUSIC = 10801;
    static constexpr int TAG_MUSIC_TITLE = 10802;
    static constexpr int TAG_TITLE = 10803;
    static constexpr int TAG_EFFECTS_TITLE = 10804;
    static constexpr int TAG_CLOSE = 10805;
    static constexpr int TAG_SUPPORT = 10834;
    static constexpr int TAG_MORE_GAMES = 10853;
    static constexpr int TAG_GAME_CENTER = 10873;
    static constexpr int TAG_ACHIEVEMENTS = 10895;
    static constexpr int TAG_LEADERBOARDS = 10894;
    static constexpr int TAG_SOCIAL = 10817;
    static constexpr float kServiceTextWidth = 200.0f;

    static SettingsPopUp* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<SettingsPopUp>(layout, parent, "");
    }
    ~SettingsPopUp() override;
    bool initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton);

    void show();
    void onEvent(engine::EventCustom* event);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickSupport(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickMoreGames(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGCenter(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGPlayLeaderboards(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGPlayAchievements(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void changeSliderFx(engine::Ref* sender, engine::ui::Slider::EventType type);
    void changeSliderMusic(engine::Ref* sender, engine::ui::Slider::EventType type);

    SettingsFBButton* getSocialButton() const { return social_.get(); }
    engine::ui::Slider* getSlider(bool music) const { return music ? music_ : effects_; }

private:
    using ModalLayoutPopup::show;
    // A button's touch ended while the controls act: true after the click sound.
    static bool acts(engine::ui::Widget::TouchEventType type);
    engine::ui::Widget* wire(int tag, const char* name,
                             void (SettingsPopUp::*handler)(engine::Ref*,
                                                            engine::ui::Widget::TouchEventType));
    void close();
    void placeBeside(int tag, const char* button, const char* label, const char* icon);

    engine::RefPtr<SettingsFBButton> social_;
    // Borrowed: the layout's widgets.
    engine::ui::Slider* effects_ = nullptr;
    engine::ui::Slider* music_ = nullptr;
    // The buttons the social button's log-in dims: close, support, more games, game center,
    // achievements, leaderboards.
    std::vector<engine::ui::Widget*> buttons_;
    bool effectsReported_ = false;
    bool musicReported_ = false;
    gameUtils::CustomListeners listeners_;
};
