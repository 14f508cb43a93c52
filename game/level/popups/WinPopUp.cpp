/*
 * Turns the shared pre-game layout into the result screen of a won level. The first showing
 * attaches the layout, creates the clock, builds the widgets and saves the result, and then fills
 * in title, goals, money and stars before starting the social part. An incomplete layout stops
 * after the save, which is why later calls check their widgets for null. Afterwards update drives
 * the clock, the stars and the leaderboard.
 */
#include "game/level/popups/WinPopUp.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/GameManager.h"
#include "game/level/widgets/Description.h"
#include "game/level/widgets/PlayButton.h"
#include "game/level/widgets/PostGameFBButton.h"
#include "game/level/widgets/PreGameLayout.h"
#include "game/level/widgets/PreGameStars.h"
#include "game/level/widgets/RetryButton.h"
#include "game/level/widgets/Title.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/PrivateClock.h"

WinPopUp* WinPopUp::createWithUI(engine::Node* root) {
    return initOrNull(new WinPopUp(), root);
}

WinPopUp::~WinPopUp() = default;

bool WinPopUp::initWithUI(engine::Node* root) {
    return Layer::init() && layout_.init(root, true);
}

// Hides the parts that belong to other screens, then creates the widgets in one chain of
// conditions. The chain stops at the first failure, so the widgets after it are not created and
// show() must not go on to use them.
bool WinPopUp::build() {
    engine::Node* root = layout_.getRoot();
    auto part = [root](int tag) { return LayoutParts::child(root, tag); };
    for (int hidden : {PreGameLayout::kPlay, PreGameLayout::kPrices, PreGameLayout::kBoosters,
                       PreGameLayout::kMore, PreGameLayout::kLost})
        LayoutParts::setVisible(root, hidden, false);
    LayoutParts::setVisible(root, PreGameLayout::kDescription, true);
    // Handed to both buttons so that either can switch the popup's controls on or off as a group.
    // It captures this, so it is valid only while the popup lives.
    auto enable = [this](bool enabled) { setEnabled(enabled); };
    return keep(retry_, RetryButtonWin::createWithUI(part(PreGameLayout::kRetryWin), enable)) &&
           keep(continue_, PostGamePlayButton::createWithUI(part(PreGameLayout::kContinue), enable)) &&
           keep(title_, PostGameTitle::createWithUI(part(PreGameLayout::kTitle))) &&
           keep(stars_, PostGameStars::createWithUI(part(PreGameLayout::kStar1), part(PreGameLayout::kStar2),
                                                    part(PreGameLayout::kStar3))) &&
           keep(description_,
                PostGameDescription::createWithUI(
                    LayoutParts::child(root, PreGameLayout::kDescription, PreGameLayout::kDescription1),
                    LayoutParts::child(root, PreGameLayout::kMore, PreGameLayout::kDescription2),
                    LayoutParts::child(root, PreGameLayout::kMore, PreGameLayout::kDescription3))) &&
           social_.init(part(PreGameLayout::kSocial));
}

void WinPopUp::show() {
    // shown_ is not reset in this class, so a second call neither rebuilds the widgets nor saves
    // the result again.
    if (shown_) return;
    shown_ = true;
    layout_.addTo(this);
    clock_ = std::make_unique<PrivateClock>();
    const bool built = build();
    // The win is the player's whatever the layout holds.
    saveScore();
    if (!built) {
        engine::log("WinPopUp: the layout lacks parts of the won popup");
        return;
    }
    title_->setTitle();

    const auto* level = LevelXMLReader::getInstance();
    const int money = managers::GameManager::getInstance()->actualMoney();
    description_->setGameIcon1(-1);
    description_->setGameIcon2(-1);
    description_->setDescription(level->getStarGoal(0), level->moves);
    description_->setFinalDescription(money, level->getStarGoal(2));
    // Each comparison adds 0 or 1. With goals 100, 200 and 300, money of 250 gives k = 2 and two
    // stars, 300 gives 2 + 1 = 3, and 50 gives 0, in which case setStars is not called. The sum
    // relies on the goals rising.
    const int k = (money >= level->getStarGoal(0)) + (money >= level->getStarGoal(1));
    if (money >= level->getStarGoal(2)) {
        stars_->setStars(k + 1);
    } else if (k > 0) {
        stars_->setStars(k);
    }
    social_.start(layout_.getRoot(), clock_.get());
}

void WinPopUp::saveScore() {
    managers::GameManager::getInstance()->saveDataEndGame();
}

// Widgets may be missing before show() or after an incomplete build, hence the checks.
void WinPopUp::setEnabled(bool enabled) {
    if (retry_) retry_->setEnabled(enabled);
    if (continue_) continue_->activateButton(enabled);
    if (social_.getButton()) social_.getButton()->getButton()->setEnabled(enabled);
}

void WinPopUp::update(float dt) {
    // The clock advances before the parts that are updated after it in the same frame.
    if (clock_) clock_->update(dt);
    if (stars_) stars_->update(dt);
    if (shown_ && social_.getLeaderBoard()) social_.update(dt);
}

void WinPopUp::showLeaderBoard() {
    social_.showLeaderBoard();
}
