/*
 * Builds one message box from its layout and refills it at each show. `init` finds the widgets and
 * notes the heights of the lines; `show` sets the texts, attaches the box to a parent and, if it
 * is closable, pauses the game and listens for the back key. The close button and the back key
 * both end in `onClickClose`, which unpauses, detaches the box and then runs the stored callback.
 * The registered back-key listener also serves as the mark that the pause was already sent, so the
 * order of those two steps matters.
 */
#include "game/utils/NotificationPopUp.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/events/GameEventNames.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/OverlayScreen.h"
#include "game/utils/SoundUtils.h"

using engine::ui::Helper;
using engine::ui::Widget;

namespace {

const char* const kLayoutFile = "publish/notificationPopUp.json";
// The layouts are made for a screen 640 wide; wider design sizes centre them.
constexpr float kBaseWidth = 640.0f;

const managers::GameEventNames& events() {
    static const managers::GameEventNames names;
    return names;
}

void dispatch(const std::string& name) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// Answers null, with a log line, for a missing part, a missing name or a widget of another type.
// The caller decides what that means: `init` fails without a text line but carries on without a
// button or an icon.
template <typename T>
T* seek(engine::Node* part, const std::string& name) {
    T* widget = part ? dynamic_cast<T*>(Helper::seekWidgetByName(part, name)) : nullptr;
    if (!widget) engine::log("NotificationPopUp: %s has no widget %s", kLayoutFile, name.c_str());
    return widget;
}

}  // namespace

const std::string NotificationPopUp::TAG_INGAME = "ingame";

NotificationPopUp* NotificationPopUp::create() {
    return engine::createAndInit<NotificationPopUp>();
}

bool NotificationPopUp::init() {
    if (!Node::init()) return false;
    layout_ = engine::ui::LayoutReader::createNodeWithSceneFile(kLayoutFile);
    if (!layout_) return false;
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const float offsetX = (director->getWinSize().width - kBaseWidth) / 2;
    // With both sizes 640 wide, offsetX is 0 and x is 320 - 260 = 60; at 760 wide, offsetX is 60
    // and x is 380 - 260 + 30 = 150.
    layout_->setPosition(visible.width / 2 - 260 + offsetX / 2, visible.height / 2 - 170);

    overlay_ = OverlayScreen::create();

    closeButton_ = seek<engine::ui::Button>(layout_->getChildByTag(TAG_CLOSE), "closeXBtn");
    if (closeButton_) {
        closeButton_->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { onClickClose(sender, type); });
    }
    engine::Node* buttonPart = layout_->getChildByTag(TAG_BUTTON);
    okButton_ = seek<engine::ui::Button>(buttonPart, "updateBtn");
    okTitle_ = seek<engine::ui::TextBMFont>(buttonPart, "undate_title");
    // The extra button stays hidden until `setOkButtonConfig` gives it a title.
    if (okButton_) okButton_->setVisible(false);
    if (okTitle_) okTitle_->setVisible(false);

    engine::Node* texts = layout_->getChildByTag(TAG_TEXTS);
    for (int i = 0; i < LINE_COUNT; ++i) {
        lines_[i] =
            seek<engine::ui::TextBMFont>(texts, "notification" + std::to_string(i + 1) + "_description");
        // The lines are the one required part, because `show` writes to them without a null check.
        if (!lines_[i]) return false;
        lines_[i]->setString("");
        // The heights from the layout, from which `showWithIconDown` measures its drop.
        lineY_[i] = lines_[i]->getPositionY();
    }
    engine::Node* iconPart = layout_->getChildByTag(TAG_ICONS);
    for (int i = 0; i < ICON_COUNT; ++i)
        icons_[i] = seek<engine::ui::ImageView>(iconPart, "icon_" + std::to_string(i + 1));

    // The backdrop goes in before the layout so that the box stands over it. Both are attached
    // only once the required widgets have been found.
    addChild(overlay_);
    addChild(layout_);
    return true;
}

void NotificationPopUp::show(const std::string& line1, const std::string& line2, bool closable,
                             const std::string& line3, const std::string& line4, const std::string& tag) {
    show(line1, line2, closable, engine::Director::getInstance()->getRunningScene(), line3, line4, tag);
}

void NotificationPopUp::show(const std::string& line1, const std::string& line2, bool closable,
                             engine::Node* parent, const std::string& line3, const std::string& line4,
                             const std::string& tag) {
    tag_ = tag;
    const std::array<const std::string*, LINE_COUNT> texts{&line1, &line2, &line3, &line4};
    float scale = 1.0f;
    for (int i = 0; i < LINE_COUNT; ++i) {
        lines_[i]->setString(*texts[i]);
        // An earlier show may have left a smaller scale, and the fitting below does not enlarge a
        // label that already fits.
        lines_[i]->setScale(1.0f);
        LocalizedString::adjustsLabelToFitWidth(lines_[i], LINE_WIDTH, false);
        scale = std::min(scale, lines_[i]->getScale());
    }
    // The lines read as one text, so they share the smallest scale.
    for (auto* line : lines_)
        line->setScale(scale);
    if (closeButton_) closeButton_->setVisible(closable);
    // Clears the icon of an earlier show; the icon forms turn theirs on after this method returns.
    for (auto* icon : icons_) {
        if (icon) icon->setVisible(false);
    }
    if (!isShowed()) {
        // Without a parent the texts are already replaced, but no pause is sent and no listener is
        // added.
        if (!parent) {
            engine::log("NotificationPopUp: no parent to show the box in");
            return;
        }
        // A box whose scene went away under it keeps its old listener; a fresh show starts anew.
        listenForBackKey(false);
        parent->addChild(this, Z_ORDER);
    }
    // Has to come before the listener is added, since afterwards the test would find it and the
    // pause would never be sent. Showing an open closable box again sends no second pause.
    if (closable && !isListeningForBackKey()) dispatch(events().totalPauseGame);
    listenForBackKey(closable);
}

void NotificationPopUp::showWithIcon(const std::string& line1, const std::string& line2, bool closable,
                                     const std::string& line3, const std::string& line4,
                                     const std::string& tag, int icon) {
    show(line1, line2, closable, line3, line4, tag);
    // Blanked after `show`, so `line1` still counts towards the shared scale though it is not
    // seen.
    lines_[0]->setString("");
    showIcon(icon);
}

void NotificationPopUp::showWithIconDown(const std::string& line1, const std::string& line2, bool closable,
                                         const std::string& line3, const std::string& line4,
                                         const std::string& tag, int icon) {
    show(line1, line2, closable, line3, line4, tag);
    for (int i = 0; i < LINE_COUNT; ++i)
        lines_[i]->setPositionY(lineY_[i] - LINE_DROP);
    showIcon(icon);
}

void NotificationPopUp::showIcon(int number) {
    if (engine::ui::ImageView* icon = getIcon(number)) icon->setVisible(true);
}

engine::ui::ImageView* NotificationPopUp::getIcon(int number) const {
    // Numbers start at 1, so 1 is `icons_[0]` and 5 is `icons_[4]`. Numbers outside that range
    // give null, as does an icon the layout lacks.
    return number >= 1 && number <= ICON_COUNT ? icons_[number - 1] : nullptr;
}

// Sets or clears the button's touch handler, so a caller's own handler has to be added after this
// call, on the button returned. That is null when the layout has no such button. `show` leaves
// this button alone, so its title and handler last from one show to the next.
engine::ui::Button* NotificationPopUp::setOkButtonConfig(const std::string& title, bool closes) {
    if (!okButton_ || !okTitle_) return okButton_;
    okTitle_->setString(title);
    okButton_->setVisible(!title.empty());
    okTitle_->setVisible(!title.empty());
    if (closes) {
        okButton_->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { onClickClose(sender, type); });
    } else {
        okButton_->addTouchEventListener(nullptr);
    }
    return okButton_;
}

// Sends no unpause; that is left to `onClickClose` or to the game code calling this. Removal gives
// up the parent's hold on the box, so whoever means to show it again needs a reference of its own.
void NotificationPopUp::hide() {
    listenForBackKey(false);
    removeFromParent();
}

void NotificationPopUp::onClickClose(engine::Ref* /*sender*/, Widget::TouchEventType type) {
    // Buttons report every phase of a touch; acting only on its end closes the box once per tap.
    if (type != Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    if (tag_ == TAG_INGAME) {
        dispatch(events().totalUnPauseGame);
        tag_.clear();
    }
    dispatch(events().totalUnPauseGame);
    hide();
    // The slot is emptied before the call and the box is already detached, so the callback may
    // show the box again and set a new callback without losing it.
    if (std::function<void()> closed = std::exchange(onClose_, nullptr)) closed();
}

bool NotificationPopUp::isListeningForBackKey() const {
    // The pointer alone is not enough: a listener that is no longer registered counts as absent,
    // and the next `listenForBackKey(true)` replaces it.
    return backListener_ && backListener_->isRegistered();
}

// One listener at most, however often the box is shown.
void NotificationPopUp::listenForBackKey(bool listen) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (listen && !isListeningForBackKey()) {
        backListener_ =
            engine::EventListenerCustom::create(events().backButton, [this](engine::EventCustom* event) {
                // The back key closes this box and nothing under it.
                event->stopPropagation();
                // Passed as a finished touch, the only kind `onClickClose` acts on, so the key
                // takes the same path as the close button.
                onClickClose(this, Widget::TouchEventType::ENDED);
            });
        // Tied to the layout's place in the scene graph, so a box on top gets the key ahead of
        // what lies beneath it.
        dispatcher->addEventListenerWithSceneGraphPriority(backListener_.get(), layout_);
    } else if (!listen && isListeningForBackKey()) {
        dispatcher->removeEventListener(backListener_.get());
        backListener_.reset();
    }
}
