/*
 * Switches a panel between a connect button and a friends' leader board. Call init first and go on
 * only if it succeeds, since start and update use both parts unchecked. The start method sets the
 * first view and listens for the end of a connection; onConnection then shows the board, or waits
 * for the friends and runs again.
 */
#include "game/level/PostGameSocial.h"

#include "engine/scene/Actions.h"
#include "game/frontend/LeaderBoard.h"
#include "game/level/LayoutParts.h"
#include "game/level/PostGameFBButton.h"
#include "game/level/PreGameLayout.h"
#include "game/level/PrivateClock.h"
#include "game/services/FBManager.h"

PostGameSocial::PostGameSocial() = default;

PostGameSocial::~PostGameSocial() = default;

bool PostGameSocial::init(engine::Node* panel) {
    button_ = PostGameFBButton::createWithUI(LayoutParts::child(panel, PreGameLayout::kSocialButton),
                                             LayoutParts::child(panel, PreGameLayout::kSocialDescription));
    strip_ = LeaderBoard::createWithUI(LayoutParts::child(panel, PreGameLayout::kStrip));
    return button_ && strip_;
}

void PostGameSocial::start(engine::Node* root, PrivateClock* clock) {
    root_ = root;
    clock_ = clock;
    strip_->updateUsers();
    auto* social = managers::FBManager::getInstance();
    if (social->isLoggedIn()) {
        button_->setFBVisible(false);
        // Logged in but without friends yet, the panel shows neither the button nor the strip.
        strip_->setVisible(social->isFriendsReceived());
    } else {
        button_->setFBVisible(true);
        strip_->setVisible(false);
    }
    // The isSet check keeps a second start from registering the listener again.
    if (!connected_.isSet())
        connected_.listen(social->fbConnectionEnd, root, [this](engine::EventCustom*) { onConnection(); });
}

void PostGameSocial::onConnection() {
    auto* social = managers::FBManager::getInstance();
    button_->setFBVisible(false);
    if (social->isFriendsReceived()) {
        using namespace engine;
        // The delay runs on the borrowed clock, so the strip appears only while that clock is
        // being updated.
        clock_->run(Sequence::create(DelayTime::create(kStripDelay),
                                     CallFunc::create([this] { showLeaderBoard(); }), nullptr),
                    root_);
        return;
    }
    strip_->setVisible(false);
    // The same handler serves both events: when the friends arrive, it runs again and takes the
    // branch above.
    if (!friends_.isSet())
        friends_.listen(social->fbFriendsReceived, root_, [this](engine::EventCustom*) { onConnection(); });
}

void PostGameSocial::showLeaderBoard() {
    strip_->updateUsers();
    strip_->setVisible(true);
}

void PostGameSocial::update(float dt) {
    strip_->update(dt);
}
