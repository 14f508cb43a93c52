#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/services/FBManager.h"
#include "support/PlayerDataFixture.h"
#include "support/SocialWorld.h"

namespace engine {
class EventListenerCustom;
}

namespace moxiban::testing {

// The social manager over the player's data, online, with the social network of `SocialWorld` (its
// session at `initialState`), the guest ids' clock and seed fixed, and the manager's events heard in
// order.
class SocialManagerFixture : public PlayerDataFixture {
protected:
    explicit SocialManagerFixture(int initialState = 1) : initialState_(initialState) {}
    void SetUp() override;
    void TearDown() override;

    static managers::FBManager* manager() { return managers::FBManager::getInstance(); }
    SocialWorld& social() { return *social_; }
    host::java::GraphService& graph() { return social_->graph(); }
    // Logs the player in as a first login does and lets every answer in.
    void logIn();
    // The events of the manager heard so far, in order.
    std::vector<std::string> heard;
    int loadingCount() const;

private:
    int initialState_;
    std::unique_ptr<SocialWorld> social_;
    std::vector<engine::EventListenerCustom*> listeners_;
};

}  // namespace moxiban::testing
