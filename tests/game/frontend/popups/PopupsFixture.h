#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/frontend/map/MapFixture.h"
#include "game/services/FBManager.h"
#include "game/utils/InetUtils.h"
#include "host/java/facebook/WebDialogs.h"
#include "host/jvm/World.h"

namespace moxiban::testing {

// The map with the player logged in (online, the social network and the backend up) and friends
// the test adds, the request dialogs at hand.
class PopupsFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        ASSERT_TRUE(openMap());
        seconds(0.5);
        logIn(true, true);
    }

    static managers::DataManager* data() { return managers::DataManager::getInstance(); }
    static managers::FBManager* social() { return managers::FBManager::getInstance(); }
    static void logIn(bool social, bool backend) {
        gameUtils::InetUtils::getInstance()->changeInternalStatus(gameUtils::InetUtils::STATUS_CONNECTED);
        managers::FBManager::getInstance()->setLoggedIn(social);
        managers::FBManager::getInstance()->setPIOConnected(backend);
    }
    // A friend who plays, or one still to invite.
    static UserData* addFriend(const std::string& id, const std::string& name, bool playing = true) {
        auto user = std::make_unique<UserData>(id, false, true);
        user->setName(name);
        return playing ? data()->addFriend(std::move(user)) : data()->addInvitableFriend(std::move(user));
    }
    host::java::WebDialogs& dialogs() { return *host->world().find<host::java::WebDialogs>(); }

    // A finger pressed at a design point and moved by `dy` (up when positive), held over a frame so
    // the popup's frame step sees the swipe, then lifted.
    void swipe(const engine::Vec2& from, float dy) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        const engine::Vec2 start = view->convertToScreen(from);
        const engine::Vec2 end = view->convertToScreen(from + engine::Vec2(0.0f, dy));
        view->handleTouchBegin(1, start.x, start.y);
        view->handleTouchMove(1, end.x, end.y);
        frames(1);
        view->handleTouchEnd(1, end.x, end.y);
    }
    static float visibleHeight() { return engine::Director::getInstance()->getVisibleSize().height; }
};

}  // namespace moxiban::testing
