/*
 * Ties the end-of-login events to two callbacks, one delayed and one immediate, with both the
 * listeners and the delay bound to the caller's node.
 */
#include "game/frontend/menu/LoginEndListeners.h"

#include <utility>

#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "game/services/FBManager.h"

void LoginEndListeners::listen(engine::Node* node, std::function<void()> loggedIn,
                               std::function<void()> idle) {
    managers::FBManager* social = managers::FBManager::getInstance();
    listeners_.addWithNode(
        node, social->loginConnectionEnd, [node, loggedIn = std::move(loggedIn)](engine::EventCustom*) {
            node->runAction(engine::Sequence::create(engine::DelayTime::create(kLoginSettle),
                                                     engine::CallFunc::create([loggedIn] {
                                                         // The login state is read after the wait, not when
                                                         // the event arrives, so a player logged out in the
                                                         // meantime does not trigger `loggedIn`.
                                                         if (managers::FBManager::getInstance()->isLoggedIn())
                                                             loggedIn();
                                                     })));
        });
    // One handler serves both events, so a status change and a timeout have the same effect.
    auto onIdle = [idle = std::move(idle)](engine::EventCustom*) { idle(); };
    listeners_.addWithNode(node, social->fbStatusChanged, onIdle);
    listeners_.addWithNode(node, social->fbConnectionTimeOut, onIdle);
}
