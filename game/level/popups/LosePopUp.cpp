/*
 * Puts the level-lost popup together on its first showing and moves it with a clock of its own.
 * `initWithUI` only takes the root and makes the slide; `show` adds the layout, builds the buttons
 * and the social part, listens for the slide-out notification, then fills in the reason and the
 * lost life. The slide and the social part are tied to `clock_`, so they depend on `update` being
 * called. `shown_` is set by the first `show` and is not cleared in this class, so one object is
 * shown once.
 */
#include "game/level/popups/LosePopUp.h"

#include <algorithm>
#include <string>

#include "engine/events/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/GameManager.h"
#include "game/level/popups/ShowAnimation.h"
#include "game/level/widgets/BackButton.h"
#include "game/level/widgets/PostGameFBButton.h"
#include "game/level/widgets/PreGameLayout.h"
#include "game/level/widgets/RetryButton.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

namespace {

// The content size leaves the node's scale out, so the width it takes in its parent is the
// product: 120 wide at scale 0.5 takes 60.
float scaledWidth(const engine::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

}  // namespace

LosePopUp* LosePopUp::createWithUI(engine::Node* root) {
    return initOrNull(new LosePopUp(), root);
}

LosePopUp::LosePopUp()
    : starsLine1_(LocalizedString::getString("LOSE_POPUP_DESC_STARS_1")),
      starsLine2_(LocalizedString::getString("LOSE_POPUP_DESC_STARS_2")),
      cutLine1_(LocalizedString::getString("LOSE_POPUP_DESC_CUT_1")),
      cutLine2_(LocalizedString::getString("LOSE_POPUP_DESC_CUT_2")),
      milkshakesLine1_(LocalizedString::getString("LOSE_POPUP_DESC_MILKS_1")),
      milkshakesLine2_(LocalizedString::getString("LOSE_POPUP_DESC_MILKS_2")) {}

LosePopUp::~LosePopUp() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool LosePopUp::initWithUI(engine::Node* root) {
    if (!Layer::init() || !layout_.init(root, false)) return false;
    slide_ = ShowAnimation::create();
    return true;
}

// Called by the first `show`, while `retry_` is still null. The chain stops at the first part that
// fails: without the back button, neither the title is set nor `social_` initialised.
bool LosePopUp::build() {
    engine::Node* root = layout_.getRoot();
    engine::Node* lost = LayoutParts::child(root, PreGameLayout::kLost);
    // Both buttons get this callback, so either can switch the whole popup on or off, the other
    // button and the social one included. It holds a bare `this`, so it must not be called once
    // the popup is gone.
    auto enable = [this](bool enabled) { setEnabled(enabled); };
    return keep(retry_, RetryButton::createWithUI(LayoutParts::child(lost, PreGameLayout::kRetry), enable)) &&
           keep(back_,
                BackButton::createWithUI(LayoutParts::child(lost, PreGameLayout::kBack), false, enable)) &&
           LayoutParts::setText(LayoutParts::child(root, PreGameLayout::kTitle), "prePostGame_label",
                                LocalizedString::getString("LOSE_POPUP_TITLE"), kTitleWidth, true) &&
           social_.init(LayoutParts::child(root, PreGameLayout::kSocial));
}

void LosePopUp::show() {
    if (shown_) return;
    shown_ = true;
    engine::Node* root = layout_.getRoot();
    layout_.addTo(this);
    if (!retry_ && !build()) {
        engine::log("LosePopUp: the layout lacks parts of the lost popup");
        return;
    }
    // Has to follow `build`, which is where `social_` is given its node.
    social_.start(root, &clock_);
    engine::NotificationCenter::getInstance()->addObserver(
        this, &LosePopUp::onShowPopUpAnimation,
        managers::GameManager::getInstance()->names.showPopUpAnimation);
    slide_->show(root, clock_.getActionManager());
    // The layout is shared with other states of the screen, so their parts are hidden here and
    // only then is the lost box turned on.
    for (int tag :
         {PreGameLayout::kPlay, PreGameLayout::kRetryWin, PreGameLayout::kContinue, PreGameLayout::kStar1,
          PreGameLayout::kStar2, PreGameLayout::kStar3, PreGameLayout::kDescription, PreGameLayout::kMore})
        LayoutParts::setVisible(root, tag, false);
    LayoutParts::setVisible(root, PreGameLayout::kLost, true);
    showReason();
    placeLifeLost();
    gameUtils::SoundUtils::playEffect("audio/level_lost.mp3");
}

void LosePopUp::showReason() {
    engine::Node* reason = LayoutParts::child(LayoutParts::child(layout_.getRoot(), PreGameLayout::kLost),
                                              PreGameLayout::kReason);
    auto* line1 = LayoutParts::find<engine::ui::TextBMFont>(reason, "ohNo_label1");
    auto* line2 = LayoutParts::find<engine::ui::TextBMFont>(reason, "ohNo_label2");
    if (!line1 || !line2) return;
    const auto* level = LevelXMLReader::getInstance();
    // This is tested before the game mode, so finished orders choose the stars text in every mode.
    if (managers::GameManager::getInstance()->orderCheck()) {
        // Every order was finished: the money was short.
        line1->setString(starsLine1_);
        line2->setString(starsLine2_);
    } else if (level->gameMode == 0) {
        const std::string mustServe = std::to_string(level->mustServe);
        // The number to serve replaces the `[X]` mark in each line: with `mustServe` 12, "[X]"
        // becomes "12". The templates stay untouched, being const members.
        line1->setString(gameUtils::StringUtils::replaceString(cutLine1_, "[X]", mustServe));
        line2->setString(gameUtils::StringUtils::replaceString(cutLine2_, "[X]", mustServe));
    } else {
        line1->setString(milkshakesLine1_);
        line2->setString(milkshakesLine2_);
    }
    LocalizedString::adjustsLabelToFitWidth(line1, kReasonWidth, false);
    LocalizedString::adjustsLabelToFitWidth(line2, kReasonWidth, false);
    // Each line was fitted by itself, so their scales can differ. Taking the smaller keeps both
    // within the width and equal in size: 0.8 and 1.0 give 0.8 for both.
    const float scale = std::min(line1->getScale(), line2->getScale());
    line1->setScale(scale);
    line2->setScale(scale);
}

void LosePopUp::placeLifeLost() {
    engine::Node* box =
        LayoutParts::child(LayoutParts::child(layout_.getRoot(), PreGameLayout::kLost), PreGameLayout::kLife);
    auto* title =
        LayoutParts::setText(box, "lostALife_title", LocalizedString::getString("LOST_DESCRIPTION2_TAG"));
    engine::Node* heart = LayoutParts::find(box, "heartIcon");
    engine::Node* minus = LayoutParts::find(box, "minus_title");
    engine::Node* panel = engine::ui::LayoutReader::getGUIComponent(box);
    if (!title || !heart || !minus || !panel) return;
    // Centres title and heart as one group, with positions taken as the nodes' centres. For a
    // panel 400 wide, a title of 200 and a heart of 60, the title goes to 200 - 30 = 170 and the
    // heart to 170 + 100 + 30 = 300. The pair then spans 70 to 330, whose middle is 200.
    title->setPositionX(panel->getContentSize().width / 2 - scaledWidth(heart) / 2);
    heart->setPositionX(title->getPositionX() + scaledWidth(title) / 2 + scaledWidth(heart) / 2);
    minus->setPositionX(heart->getPositionX() - 4.0f);
}

// The observers go first, so another slide-out notification can't start the slide again. `shown_`
// stays true, and `update` goes on driving the clock that the slide needs.
void LosePopUp::hide() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    slide_->hide(layout_.getRoot(), clock_.getActionManager());
}

// The buttons exist only after `build`, so each is checked before use.
void LosePopUp::setEnabled(bool enabled) {
    if (retry_) retry_->setEnabled(enabled);
    if (back_) back_->setEnabled(enabled);
    if (social_.getButton()) social_.getButton()->getButton()->setEnabled(enabled);
}

void LosePopUp::update(float dt) {
    clock_.update(dt);
    if (shown_ && social_.getLeaderBoard()) social_.update(dt);
}

void LosePopUp::showLeaderBoard() {
    social_.showLeaderBoard();
}

void LosePopUp::onShowPopUpAnimation(engine::Ref* /*sender*/) {
    hide();
}
