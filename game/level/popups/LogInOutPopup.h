#pragma once

#include <array>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/utils/OverlayScreen.h"

namespace engine::ui {
class Button;
class TextBMFont;
}  // namespace engine::ui

// The social button a log-in or log-out confirmation answers to.
class LogInOutTarget {
public:
    virtual ~LogInOutTarget() = default;
    virtual void doConnect() {}  // log-in mode's yes
    virtual void logout() {}     // log-out mode's yes
};

// The yes/no confirmation of a social log-in suggestion (the pre-game screen) or of a log-out (the
// settings): yes calls back into the social button that asked, either answer removes the popup. It
// stays with its owner and is put over the running scene again on each `show`.
class LogInOutPopup : public engine::Node {
public:
    static constexpr const char* kLayout = "publish/logInOut_popUp.json";
    static constexpr int kTexts = 11032;
    static constexpr int kYes = 11008;
    static constexpr int kNo = 11031;
    static constexpr int kClose = 11030;
    static constexpr float kTitleGap = 100.0f;
    static constexpr float kTitleWidth = 500.0f;
    static constexpr float kDescriptionWidth = 560.0f;

    // `button` is borrowed; it outlives the popup.
    static LogInOutPopup* createWithUI(LogInOutTarget* button);
    bool initWithUI(LogInOutTarget* button);

    void setAsLogIn();
    void setAsLogOut();
    // Both lines fitted to the title width, then sharing the smaller scale; the second below the first.
    void setTitle(const std::string& a, const std::string& b);
    // The four lines fitted to the description width, then sharing the smallest scale.
    void setDescription(const std::string& a, const std::string& b, const std::string& c,
                        const std::string& d);
    void setEnabled(bool enabled);
    // Over the running scene (added only when it has no parent), its buttons enabled.
    void show();
    void onClickYes(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickNo(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    bool isLogIn() const { return logIn_; }
    engine::Node* getLayout() const { return layout_.get(); }
    engine::ui::Button* getYesButton() const { return yes_; }
    engine::ui::Button* getNoButton() const { return no_; }
    engine::ui::Button* getCloseButton() const { return close_; }
    engine::ui::TextBMFont* getTitleLine(int index) const { return titles_.at(index); }
    engine::ui::TextBMFont* getDescriptionLine(int index) const { return descriptions_.at(index); }

private:
    LogInOutPopup() = default;

    engine::RefPtr<engine::Node> layout_;
    engine::RefPtr<OverlayScreen> backdrop_;
    // The social button that asked (the pre-game screen's or the settings popup's).
    LogInOutTarget* button_ = nullptr;
    bool logIn_ = true;
    // Parts of the layout (it holds them).
    engine::ui::Button* yes_ = nullptr;
    engine::ui::Button* no_ = nullptr;
    engine::ui::Button* close_ = nullptr;
    std::array<engine::ui::TextBMFont*, 2> titles_{};
    std::array<engine::ui::TextBMFont*, 4> descriptions_{};
};
