/*
 * Shows the coins earned and the next goal as money text, and slides the goal label together with
 * its holder. Creation fails if a label or the holder is absent, so the setters use them
 * unchecked.
 */
#include "game/level/hud/Money.h"

#include "engine/ui/TextBMFont.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

Money* Money::createWithUI(engine::Node* coins, engine::Node* goal) {
    return initOrNull(new Money(), coins, goal);
}

bool Money::initWithUI(engine::Node* coins, engine::Node* goal) {
    coins_ = LayoutParts::find<engine::ui::TextBMFont>(coins, "coinsAmount_label");
    goal_ = LayoutParts::find<engine::ui::TextBMFont>(goal, "moneyGoal_label");
    holder_ = LayoutParts::find(goal, "holder");
    if (!coins_ || !goal_ || !holder_) return false;
    // Positions are counted from these stored bases, not from where the label stands, so repeating
    // a call doesn't step twice. A layout x of 100 gives a base of 93, then 153 for k = 1 and 213
    // for k = 2.
    goalBaseX_ = goal_->getPositionX() - kGoalShift;
    holderBaseX_ = holder_->getPositionX() - kGoalShift;
    holder_->setVisible(false);
    coins_->setString("0");
    return true;
}

void Money::setCoinsLabel(int amount, bool withSound) {
    coins_->setString(gameUtils::StringUtils::formatIntToMoney(amount));
    if (withSound) gameUtils::SoundUtils::playEffect("audio/money_topbar.mp3");
}

void Money::setGoalLabel(int goal) {
    if (goal == shownGoal_) return;
    shownGoal_ = goal;
    goal_->setString(
        LocalizedString::getString("SIMBOL_MONEY", "[X]", gameUtils::StringUtils::formatIntToMoney(goal)));
}

void Money::setGoalPosition(int k) {
    goal_->setPositionX(goalBaseX_ + k * kGoalStep);
    holder_->setPositionX(holderBaseX_ + k * kGoalStep);
}
