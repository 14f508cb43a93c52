/*
 * Shows one prize on a reusable layout: show stores the prize, looks its id up in a fixed table
 * and reveals the matching icon and name. Touch handlers and listeners are attached once in
 * initWithUI and serve every later showing. Closing only reports the tap and hides the popup;
 * nothing is granted here.
 */
#include "game/frontend/popups/VideoRewardPopup.h"

#include "engine/events/Event.h"
#include "game/data/GameManager.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

// Ties a prize id to the icon's widget name in the layout and to its text key. A new prize needs a
// row here, and its icon must carry the same widget name, or show has nothing to reveal.
constexpr VideoRewardPopup::Look kLooks[] = {
    {1000, "cinamonRoll", "SELECT_POWERUP_CINNAMON"}, {1001, "IceCream", "SELECT_POWERUP_RAINBOW"},
    {1002, "coffeMaker", "SELECT_POWERUP_COFFEE"},    {5000, "doubleCash", "DOUBLE_CASH_NAME"},
    {5001, "moodReset", "MOOD_RESET_NAME"},           {5002, "specialMix", "SPECIAL_MIX_NAME"},
};

const managers::GameEventNames& names() {
    return managers::GameManager::getInstance()->names;
}

}  // namespace

// The result points into the static table, so it stays valid for the whole run and must not be
// freed.
const VideoRewardPopup::Look* VideoRewardPopup::lookOf(int id) {
    for (const Look& look : kLooks) {
        if (look.id == id) return &look;
    }
    return nullptr;
}

VideoRewardPopup::~VideoRewardPopup() {
    listeners_.clear();
}

bool VideoRewardPopup::initWithUI(engine::Node* layout, engine::Node* parent,
                                  const std::string& closeButton) {
    if (!MapPopup::initWithUI(layout, parent, closeButton)) return false;
    engine::Node* close = LayoutParts::child(layout, TAG_CLOSE);
    close_ = close ? LayoutParts::find(close, "closeXBtn") : nullptr;
    if (close_) LayoutParts::onTouch(close_, this, &VideoRewardPopup::onClickContinue);
    if (engine::Node* next = LayoutParts::child(layout, TAG_CONTINUE)) {
        if (auto* button = LayoutParts::find(next, "continue_btn"))
            LayoutParts::onTouch(button, this, &VideoRewardPopup::onClickContinue);
        LayoutParts::setText(next, "continue_title", LocalizedString::getString("VIDEO_REWARD_CONTINUE"));
    }
    if (engine::Node* texts = LayoutParts::child(layout, TAG_TEXTS))
        LayoutParts::setText(texts, "YouEarnedA_txt", LocalizedString::getString("VIDEO_REWARD_TITLE"));
    // Once, on the layout: they are heard only while the popup is shown.
    for (const std::string* name : {&names().activateExitSettingMap, &names().deactivateExitSettingMap})
        listeners_.addWithNode(layout, *name, [this](engine::EventCustom* event) { onEvent(event); });
    return true;
}

// The layout keeps its state between showings, so every icon in the table is hidden before one is
// revealed; otherwise the previous prize's icon would remain. For id 5001 that leaves "moodReset"
// visible and the text of MOOD_RESET_NAME followed by "!".
void VideoRewardPopup::show(const booster& prize) {
    if (isShown()) return;
    prize_ = prize;
    ModalLayoutPopup::show("");
    if (close_) close_->setVisible(false);
    engine::Node* icons = LayoutParts::child(getLayout(), TAG_ICONS);
    for (const Look& look : kLooks) {
        if (auto* icon = icons ? LayoutParts::find(icons, look.icon) : nullptr) icon->setVisible(false);
    }
    const Look* look = lookOf(prize.id);
    // The popup is already up at this point. An unknown id leaves it without an icon and with the
    // name label untouched, and the continue button still closes it.
    if (!look) {
        engine::log("VideoRewardPopup: no icon for the prize %d", prize.id);
        return;
    }
    if (auto* icon = icons ? LayoutParts::find(icons, look->icon) : nullptr) icon->setVisible(true);
    if (engine::Node* texts = LayoutParts::child(getLayout(), TAG_TEXTS))
        LayoutParts::setText(texts, "BoosterNames_label", LocalizedString::getString(look->nameKey) + "!",
                             kNameWidth);
}

// Serves both the continue and the close button. The isShown test makes a second tap after hiding
// do nothing, so one showing gives one report.
void VideoRewardPopup::onClickContinue(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    managers::EventManager::getInstance()->triggerUIInteraction("Conitnue", "Conitnue", "Button", "Map");
    gameUtils::SoundUtils::playClickEffect();
    hidden();
}

// Changes only whether the button reacts and how bright it looks. Its visibility is left alone, so
// the button that show hides stays hidden.
void VideoRewardPopup::onEvent(engine::EventCustom* event) {
    if (!close_) return;
    const bool on = event->getEventName() == names().activateExitSettingMap;
    close_->setEnabled(on);
    close_->setBright(on);
}
