/*
 * Puts the social manager on top of the player's data with a scripted network, and records the
 * events it raises. SetUp replaces the connection state first, then creates the network, fixes the
 * guest id sources, adds the listeners and only then goes online. TearDown removes the listeners
 * first, since they write into the fixture.
 */
#include "SocialManagerFixture.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"
#include "game/services/playerio/SessionPlayerIO.h"
#include "game/utils/ConnectionStateManager.h"
#include "game/utils/InetUtils.h"

namespace moxiban::testing {

void SocialManagerFixture::SetUp() {
    PlayerDataFixture::SetUp();
    managers::ConnectionStateManager::destroyInstance();
    social_ = std::make_unique<SocialWorld>(java(), initialState_);
    int64_t clock = 1700000000123;
    uint32_t seed = 7;
    // Each lambda counts on its own copy: the clock gives 1700000000123, then 1700000000124, and
    // the seed 7, then 8, so guest ids repeat from run to run.
    manager()->setGuestIdSources([clock]() mutable { return clock++; }, [seed]() mutable { return seed++; });
    auto* social = manager();
    for (const std::string* name :
         {&social->loginConnectionEnd, &social->fbConnectionEnd, &social->fbConnectionTimeOut,
          &social->fbStatusChanged, &social->fbFriendsReceived, &social->fbInvitableFriendsReceived,
          &social->fbRequestsReceived}) {
        listeners_.push_back(director()->getEventDispatcher()->addCustomEventListener(
            *name, [this, name](engine::EventCustom*) { heard.push_back(*name); }));
    }
    gameUtils::InetUtils::getInstance()->changeInternalStatus(gameUtils::InetUtils::STATUS_CONNECTED);
    engine::clearMessageBoxLog();
}

void SocialManagerFixture::TearDown() {
    for (auto* listener : listeners_)
        director()->getEventDispatcher()->removeEventListener(listener);
    social_.reset();
    gameUtils::InetUtils::getInstance()->reset();
    managers::ConnectionStateManager::destroyInstance();
    PlayerDataFixture::TearDown();
}

void SocialManagerFixture::logIn() {
    manager()->fbLogin();
    step(4);
}

// With two answers pending, twice LOADING_MESSAGES is subtracted, leaving the marks that other
// work has set.
int SocialManagerFixture::loadingCount() const {
    // The backend answers the synchronisations wait for never come here: their marks are left out.
    const int backendMarks = playeriosession::SessionPlayerIO::getInstance()->getPendingAnswers() *
                             managers::ConnectionStateManager::LOADING_MESSAGES;
    return managers::ConnectionStateManager::getInstance()->getLoadingCount() - backendMarks;
}

}  // namespace moxiban::testing
