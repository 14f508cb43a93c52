/*
 * Switches the end popup between the connect button and the ranking strip as the login state
 * changes. init must succeed before start, which picks the first state and listens for a
 * connection. onConnection then either schedules the strip or waits for the friends event, which
 * leads back into it. Both listeners and the delay are tied to the root and clock given to start.
 */
#include "game/level/widgets/PostGameSocial.h"

#include "engine/scene/Actions.h"
#include "game/level/widgets/LeaderBoard.h"
#include "game/level/widgets/PostGameFBButton.h"
#include "game/level/widgets/PreGameLayout.h"
#include "game/services/FBManager.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/PrivateClock.h"

// Constructor and destructor are defined here, where the button and strip types are complete; the
// header only forward declares them for its RefPtr members.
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
        // Logged in but without friends yet, neither the button nor the strip shows.
        strip_->setVisible(social->isFriendsReceived());
    } else {
        button_->setFBVisible(true);
        strip_->setVisible(false);
    }
    // Registers once, so a repeated start doesn't make one connection run the handler twice.
    if (connected_.empty())
        connected_.addWithNode(root, social->fbConnectionEnd,
                               [this](engine::EventCustom*) { onConnection(); });
}

void PostGameSocial::onConnection() {
    auto* social = managers::FBManager::getInstance();
    button_->setFBVisible(false);
    if (social->isFriendsReceived()) {
        using namespace engine;
        // The delay runs on the popup's clock with root_ as its target, so start must have set
        // both.
        clock_->run(Sequence::create(DelayTime::create(kStripDelay),
                                     CallFunc::create([this] { showLeaderBoard(); }), nullptr),
                    root_);
        return;
    }
    strip_->setVisible(false);
    // The friends event calls this same method again, which then takes the branch above once the
    // friends count as received. The check keeps repeated connections from adding a second
    // listener.
    if (friends_.empty())
        friends_.addWithNode(root_, social->fbFriendsReceived,
                             [this](engine::EventCustom*) { onConnection(); });
}

void PostGameSocial::showLeaderBoard() {
    strip_->updateUsers();
    strip_->setVisible(true);
}

void PostGameSocial::update(float dt) {
    strip_->update(dt);
}
