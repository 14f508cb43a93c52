#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/level/popups/LogInOutPopup.h"

// The settings' social button: log in (a blinking refresh icon while it runs), or log out after the
// confirmation, which makes the map again 10 s later. While either runs the settings' controls are
// off (the game manager's settings flag, and "deactivateExitSettingMap" for their looks). Offline it
// waits for the connection.
class SettingsFBButton : public engine::Node, public LogInOutTarget {
public:
    static constexpr const char* kStatusLayout = "publish/loadingData_1.json";
    static constexpr float kBlink = 0.4f;
    static constexpr int kBlinkTag = 4712;
    static constexpr float kRestartDelay = 10.0f;
    static constexpr float kRefreshOffsetX = -130.0f;
    static constexpr float kRefreshOffsetY = -60.0f;

    // Added to `node`, whose widgets it drives; null when they are missing.
    static SettingsFBButton* createWithUI(engine::Node* node);
    ~SettingsFBButton() override;
    bool initWithUI(engine::Node* node);

    // true: ready to connect (ignored while logging out); false: connecting.
    void enableBtn(bool enable);
    // Each label beside its icon, centred on the button.
    void fixPositions();
    // The confirmation's yes.
    void logout() override;
    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void doRestart();

    engine::ui::Widget* getButton() const { return button_; }
    engine::ui::Widget* getRefreshIcon() const { return refresh_; }
    LogInOutPopup* getConfirmation() const { return confirmation_.get(); }
    bool isLoggingOut() const { return loggingOut_; }

private:
    SettingsFBButton() = default;
    void startLogin();
    void setEnabledLook(bool enabled);
    void blink();
    static void dispatch(const std::string& name);

    // Borrowed: the settings layout and the status layout own the widgets.
    engine::ui::Widget* button_ = nullptr;
    engine::ui::Widget* connectLabel_ = nullptr;
    engine::ui::Widget* icon_ = nullptr;
    engine::ui::Widget* logOutLabel_ = nullptr;
    engine::ui::Widget* logOutIcon_ = nullptr;
    engine::ui::Widget* refresh_ = nullptr;
    bool loggingOut_ = false;
    engine::RefPtr<LogInOutPopup> confirmation_;
    gameUtils::CustomListeners listeners_;
};
