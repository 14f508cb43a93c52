#include "game/level/PostGameSocial.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "game/frontend/LeaderBoard.h"
#include "game/level/LayoutParts.h"
#include "game/level/PostGameFBButton.h"
#include "game/level/PrivateClock.h"
#include "game/services/FBManager.h"

namespace {

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

PostGameSocial::PostGameSocial() = default;

PostGameSocial::~PostGameSocial() {
    for (auto* listener : {connected_.get(), friends_.get()}) {
        if (listener && listener->isRegistered()) dispatcher()->removeEventListener(listener);
    }
}

bool PostGameSocial::init(engine::Node* panel) {
    button_ = PostGameFBButton::createWithUI(LayoutParts::child(panel, kButtonTag),
                                             LayoutParts::child(panel, kDescriptionTag));
    strip_ = LeaderBoard::createWithUI(LayoutParts::child(panel, kStripTag));
    return button_ && strip_;
}

void PostGameSocial::start(engine::Node* root, PrivateClock* clock) {
    root_ = root;
    clock_ = clock;
    strip_->updateUsers();
    auto* social = managers::FBManager::getInstance();
    if (social->isLoggedIn()) {
        button_->setFBVisible(false);
        strip_->setVisible(social->isFriendsReceived());
    } else {
        button_->setFBVisible(true);
        strip_->setVisible(false);
    }
    if (!connected_) {
        connected_ = engine::EventListenerCustom::create(social->fbConnectionEnd,
                                                         [this](engine::EventCustom*) { onConnection(); });
        dispatcher()->addEventListenerWithSceneGraphPriority(connected_.get(), root);
    }
}

void PostGameSocial::onConnection() {
    auto* social = managers::FBManager::getInstance();
    button_->setFBVisible(false);
    if (social->isFriendsReceived()) {
        using namespace engine;
        clock_->run(Sequence::create(DelayTime::create(kStripDelay),
                                     CallFunc::create([this] { showLeaderBoard(); }), nullptr),
                    root_);
        return;
    }
    strip_->setVisible(false);
    if (!friends_) {
        friends_ = engine::EventListenerCustom::create(social->fbFriendsReceived,
                                                       [this](engine::EventCustom*) { onConnection(); });
        dispatcher()->addEventListenerWithSceneGraphPriority(friends_.get(), root_);
    }
}

void PostGameSocial::showLeaderBoard() {
    strip_->updateUsers();
    strip_->setVisible(true);
}

void PostGameSocial::update(float dt) {
    strip_->update(dt);
}
