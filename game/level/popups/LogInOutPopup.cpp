/*
 * Asks the player to confirm logging in or out and passes a yes to the LogInOutTarget given at
 * creation. setAsLogIn() or setAsLogOut() has to come before show(): it fills the texts and sets
 * logIn_, which picks the target's method. A tap disables the buttons, acts and takes the popup
 * out of the scene; show() enables them again, so one popup can be used many times while its owner
 * holds it.
 */
#include "game/level/popups/LogInOutPopup.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/ResolutionUtils.h"
#include "game/utils/SoundUtils.h"

LogInOutPopup* LogInOutPopup::createWithUI(LogInOutTarget* button) {
    return initOrNull(new LogInOutPopup(), button);
}

bool LogInOutPopup::initWithUI(LogInOutTarget* button) {
    if (!Node::init()) return false;
    button_ = button;
    layout_ = engine::ui::LayoutReader::createNodeWithSceneFile(kLayout);
    if (!layout_) return false;
    engine::Node* texts = LayoutParts::child(layout_.get(), kTexts);
    engine::Node* yes = LayoutParts::child(layout_.get(), kYes);
    engine::Node* no = LayoutParts::child(layout_.get(), kNo);
    engine::Node* close = LayoutParts::child(layout_.get(), kClose);
    if (!texts || !yes || !no || !close) return false;
    yes_ = LayoutParts::find<engine::ui::Button>(yes, "yesBtn");
    no_ = LayoutParts::find<engine::ui::Button>(no, "noBtn");
    close_ = LayoutParts::find<engine::ui::Button>(close, "closeXBtn");
    // The layout numbers its lines from 1, the arrays from 0: titles_[0] is "logInOut_title1".
    for (int i = 0; i < 2; ++i)
        titles_[i] =
            LayoutParts::find<engine::ui::TextBMFont>(texts, "logInOut_title" + std::to_string(i + 1));
    for (int i = 0; i < 4; ++i)
        descriptions_[i] =
            LayoutParts::find<engine::ui::TextBMFont>(texts, "logInOut_description" + std::to_string(i + 1));
    // One missing line or button fails the creation, so later methods use these pointers
    // unchecked.
    if (!yes_ || !no_ || !close_ || std::count(titles_.begin(), titles_.end(), nullptr) ||
        std::count(descriptions_.begin(), descriptions_.end(), nullptr) ||
        !LayoutParts::setText(yes, "yesBtn_title", LocalizedString::getString("EXIT_POPUP_YES")) ||
        !LayoutParts::setText(no, "noBtn_title", LocalizedString::getString("EXIT_POPUP_NO")))
        return false;
    backdrop_ = OverlayScreen::create();
    const auto* resolution = gameUtils::ResolutionUtils::getInstance();
    setPosition(getPosition() + engine::Vec2(resolution->getOffsetX(), resolution->getOffsetY()));
    LayoutParts::onTouch(yes_, this, &LogInOutPopup::onClickYes);
    LayoutParts::onTouch(no_, this, &LogInOutPopup::onClickNo);
    LayoutParts::onTouch(close_, this, &LogInOutPopup::onClickNo);
    // Added first, so that it is drawn under the layout.
    addChild(backdrop_.get());
    addChild(layout_.get());
    return true;
}

void LogInOutPopup::setAsLogIn() {
    logIn_ = true;
    setTitle(LocalizedString::getString("LOGIN_SUG_TITLE_LINE1"),
             LocalizedString::getString("LOGIN_SUG_TITLE_LINE2"));
    // A log-in has three lines; the empty fourth clears the text a log-out may have left there.
    setDescription(LocalizedString::getString("LOGIN_SUG_DESC_LINE1"),
                   LocalizedString::getString("LOGIN_SUG_DESC_LINE2"),
                   LocalizedString::getString("LOGIN_SUG_DESC_LINE3"), "");
}

void LogInOutPopup::setAsLogOut() {
    logIn_ = false;
    setTitle(LocalizedString::getString("LOGOUT_TITLE_LINE1"),
             LocalizedString::getString("LOGOUT_TITLE_LINE2"));
    setDescription(
        LocalizedString::getString("LOGOUT_DESC_LINE1"), LocalizedString::getString("LOGOUT_DESC_LINE2"),
        LocalizedString::getString("LOGOUT_DESC_LINE3"), LocalizedString::getString("LOGOUT_DESC_LINE4"));
}

void LogInOutPopup::setTitle(const std::string& a, const std::string& b) {
    titles_[0]->setString(a);
    titles_[1]->setString(b);
    // Both lines take the smaller scale so they look alike: 1.0 and 0.8 give 0.8 for both.
    // Starting from 1.0 means a title is never enlarged.
    float scale = 1.0f;
    for (auto* line : titles_) {
        // A shorter title shown later is not held at the scale an earlier one needed.
        line->setScale(1.0f);
        LocalizedString::adjustsLabelToFitWidth(line, kTitleWidth, false);
        scale = std::min(scale, line->getScale());
    }
    for (auto* line : titles_)
        line->setScale(scale);
    // The second line follows the first, kTitleGap below it, as y grows upwards.
    titles_[1]->setPositionY(titles_[0]->getPositionY() - kTitleGap);
}

void LogInOutPopup::setDescription(const std::string& a, const std::string& b, const std::string& c,
                                   const std::string& d) {
    const std::array<const std::string*, 4> texts{&a, &b, &c, &d};
    // The first line's own scale replaces this 0, which would otherwise stay the smallest. Lines
    // fitted to 1.0, 0.9, 0.7 and 1.0 all end at 0.7.
    float scale = 0.0f;
    for (size_t i = 0; i < descriptions_.size(); ++i) {
        descriptions_[i]->setString(*texts[i]);
        LocalizedString::adjustsLabelToFitWidth(descriptions_[i], kDescriptionWidth, true);
        scale = i == 0 ? descriptions_[i]->getScale() : std::min(scale, descriptions_[i]->getScale());
    }
    for (auto* line : descriptions_)
        line->setScale(scale);
}

void LogInOutPopup::setEnabled(bool enabled) {
    for (engine::ui::Button* button : {yes_, no_, close_}) {
        button->setEnabled(enabled);
        button->setBright(enabled);
    }
}

void LogInOutPopup::show() {
    // Shown again while it is still up, it stays where it is.
    if (!getParent()) {
        // Without a running scene the popup is not shown and no error is reported.
        if (engine::Scene* running = engine::Director::getInstance()->getRunningScene())
            running->addChild(this);
    }
    // The last tap left the buttons disabled.
    setEnabled(true);
}

void LogInOutPopup::onClickYes(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    // Blocks a second tap while the target works, which could otherwise start the action twice.
    setEnabled(false);
    // The button may open another screen; this popup is kept alive until it has left its parent.
    engine::RefPtr<LogInOutPopup> self(this);
    // A popup made without a target just closes.
    if (button_) logIn_ ? button_->doConnect() : button_->logout();
    removeFromParent();
}

// Serves both the no button and the close button; the target is not told.
void LogInOutPopup::onClickNo(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    setEnabled(false);
    removeFromParent();
}
