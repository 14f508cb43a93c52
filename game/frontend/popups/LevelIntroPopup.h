#pragma once

#include <optional>
#include <string>

#include "engine/ui/Widget.h"
#include "game/frontend/popups/MapPopup.h"

// What a level introduces, shown before the level is played: a new obstacle, booster or game mode
// with its picture and up to three lines. Next marks the intro seen (a booster's is marked by the
// pre-game screen when it plays the booster's unlock), loads the level and opens its pre-game screen.
class LevelIntroPopup : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/newItem_popUp.json";
    // The layout's parts.
    static constexpr int TAG_TITLES = 10014;
    static constexpr int TAG_TITLE_NEW = 10016;
    static constexpr int TAG_TITLE_BOOSTER = 10015;
    static constexpr int TAG_NAME = 10018;
    static constexpr int TAG_LINES = 10017;
    static constexpr int TAG_OBSTACLE_ICONS = 10021;
    static constexpr int TAG_BOOSTER_ICONS = 10020;
    static constexpr int TAG_MODE_ICONS = 10031;
    static constexpr int TAG_POWER_PLAY_ICONS = 11078;
    static constexpr int TAG_NEXT = 10007;

    // An intro id of the game settings: a kind ("obstacle", "booster", "gameMode"), "_" and a number.
    struct Intro {
        std::string kind;
        int number = 0;
    };
    // Null for an id of another form.
    static std::optional<Intro> parseId(const std::string& id);
    // The index (from 1) of the icon a kind's group shows for the number.
    static int convertIditem(int number, bool booster);

    static LevelIntroPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<LevelIntroPopup>(layout, parent, "");
    }
    bool initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton);

    void setLevel(int level) { level_ = level; }
    int getLevel() const { return level_; }
    void showTitle(const std::string& id);
    void showText(const std::string& id);
    void showIcon(const std::string& id);
    void show();
    void update(float /*dt*/) override {}
    // The next button.
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    bool isBoosterIntro() const { return boosterIntro_; }

private:
    using ModalLayoutPopup::show;

    int level_ = 0;
    bool boosterIntro_ = false;
};
