/*
 * Checks how a connection status travels from the Java helper to the player. The status lands in
 * InetUtils, which announces a change, and ConnectionStateManager combines it with a count of
 * loading work into offline, idle or loading and announces its own changes. The fixture counts
 * both announcements, so the tests can tell a change from a repeat. A report from the helper needs
 * a frame step to arrive, while changeInternalStatus acts at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/MessageBox.h"
#include "game/bridge/jni/Helper.h"
#include "game/events/CustomListeners.h"
#include "game/utils/ConnectionStateManager.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "host/java/app/ConnectivityHelper.h"
#include "support/BundledAssets.h"
#include "support/EngineFixture.h"
#include "support/JavaWorld.h"

namespace {

using gameUtils::InetUtils;
using managers::ConnectionStateManager;

// Gives each test a reset InetUtils, a newly made ConnectionStateManager and event counters at
// zero. The Java world is a member, so it is still there while TearDown resets the singletons.
class ConnectivityTest : public moxiban::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        vavir::jni::Helper::initialize(java.env());
        InetUtils::getInstance()->reset();
        ConnectionStateManager::destroyInstance();
        state = ConnectionStateManager::getInstance();
        // The listeners go in after the resets, so nothing sent while the singletons are being put
        // back is counted.
        listeners.add(InetUtils::STATUS_CHANGE, [this](engine::EventCustom*) { ++statusChanges; });
        listeners.add(ConnectionStateManager::CONNECTIVITY_STATUS_CHANGE,
                      [this](engine::EventCustom*) { ++indicatorChanges; });
        engine::clearMessageBoxLog();
    }
    void TearDown() override {
        // Cleared first because the lambdas write to this fixture's counters, and the clean-up
        // below must not reach them.
        listeners.clear();
        ConnectionStateManager::destroyInstance();
        InetUtils::getInstance()->reset();
        EngineFixture::TearDown();
    }

    InetUtils* inet = InetUtils::getInstance();
    ConnectionStateManager* state = nullptr;
    moxiban::testing::JavaWorld java;
    moxiban::testing::BundledAssets assets;
    gameUtils::CustomListeners listeners;
    int statusChanges = 0;
    int indicatorChanges = 0;
};

TEST_F(ConnectivityTest, TheHelperReportsChangesThroughTheEntryPoint) {
    auto& helper = java.get<host::java::ConnectivityHelper>();
    helper.setStatus(2);
    EXPECT_EQ(inet->getStatus(), InetUtils::STATUS_NONE);  // the report arrives at the next frame
    step();
    EXPECT_EQ(inet->getStatus(), 2);
    EXPECT_TRUE(inet->hasInet());
    EXPECT_EQ(statusChanges, 1);
    EXPECT_EQ(indicatorChanges, 1);
    EXPECT_EQ(state->getStatus(), ConnectionStateManager::STATUS_IDLE);

    helper.setStatus(0);
    step();
    EXPECT_FALSE(inet->hasInet());
    EXPECT_EQ(statusChanges, 2);
    EXPECT_EQ(state->getStatus(), ConnectionStateManager::STATUS_OFFLINE);
}

// Only a different value counts as a change. The sequence 1, 1, 2, 0, 0 gives three events. Going
// from 1 to 2 is one of them, although both values mean connected.
TEST_F(ConnectivityTest, ARepeatedStatusIsSentOnce) {
    inet->changeInternalStatus(1);
    inet->changeInternalStatus(1);
    EXPECT_EQ(statusChanges, 1);
    inet->changeInternalStatus(2);
    EXPECT_EQ(statusChanges, 2);
    inet->changeInternalStatus(0);
    inet->changeInternalStatus(0);
    EXPECT_EQ(statusChanges, 3);
}

// Offline wins over loading, as in the row 0, 5. With a connection of either kind a count above 0
// means loading, and a count of 0 or below means idle.
TEST_F(ConnectivityTest, TheIndicatorFollowsTheConnectionAndTheLoadingCount) {
    const struct {
        int connection;
        int loading;
        int status;
    } cases[] = {
        {0, 0, ConnectionStateManager::STATUS_OFFLINE}, {0, 5, ConnectionStateManager::STATUS_OFFLINE},
        {1, 0, ConnectionStateManager::STATUS_IDLE},    {2, 0, ConnectionStateManager::STATUS_IDLE},
        {1, 2, ConnectionStateManager::STATUS_LOADING}, {2, 3, ConnectionStateManager::STATUS_LOADING},
        {1, -3, ConnectionStateManager::STATUS_IDLE},
    };
    for (const auto& c : cases) {
        // The loading count lives in the manager, so each row needs a new one. InetUtils keeps its
        // status between rows: in the second row it is already 0, no change is sent, and the new
        // manager has to answer offline by itself.
        ConnectionStateManager::destroyInstance();
        state = ConnectionStateManager::getInstance();
        inet->changeInternalStatus(c.connection);
        if (c.loading > 0) state->addLoading(c.loading);
        if (c.loading < 0) state->removeLoading(-c.loading);
        EXPECT_EQ(state->getStatus(), c.status) << c.connection << ", " << c.loading;
    }
}

TEST_F(ConnectivityTest, LoadingWeightsMoveTheIndicatorBetweenIdleAndLoading) {
    inet->changeInternalStatus(1);
    // Going online has already moved the indicator, so the counter starts again from here.
    indicatorChanges = 0;
    state->addLoading(ConnectionStateManager::LOADING_REQUESTS);
    EXPECT_TRUE(state->isLoading());
    state->removeLoading(ConnectionStateManager::LOADING_MESSAGES);
    EXPECT_EQ(state->getStatus(), ConnectionStateManager::STATUS_IDLE);
    EXPECT_EQ(state->getLoadingCount(), 0);
    EXPECT_EQ(indicatorChanges, 2);

    // Taken away while idle: no event, and the count stays below 0 until the next return to idle.
    state->removeLoading(3);
    EXPECT_EQ(indicatorChanges, 2);
    EXPECT_EQ(state->getLoadingCount(), -3);
    // The count rises from -3 to -1. An event is sent, yet isLoading() still answers false because
    // the count is not above 0. The removal below returns the indicator to idle, which sets the
    // count to 0 instead of leaving it at -2.
    state->addLoading(2);
    EXPECT_EQ(indicatorChanges, 3);
    EXPECT_FALSE(state->isLoading());
    state->removeLoading(1);
    EXPECT_EQ(state->getLoadingCount(), 0);
    EXPECT_EQ(indicatorChanges, 4);
}

TEST_F(ConnectivityTest, OfflineChecksShowTheNoConnectionBox) {
    inet->inetCheck();
    auto boxes = engine::getMessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].message, LocalizedString::getString("NO_CONNECTIVITY"));
    EXPECT_EQ(boxes[0].title, LocalizedString::getString("CONNECTION_PROBLEM"));

    inet->changeInternalStatus(1);
    inet->inetCheck();
    // The log still holds the box from the offline check, so a size of 1 means the connected check
    // added none.
    EXPECT_EQ(engine::getMessageBoxLog().size(), 1u);
}

// The status is set to 1 first, so the false answer proves that readHostStatus() replaced it and
// did not merely leave a default. The reset keeps the singleton from carrying state into later
// tests.
TEST(ConnectivityMissingHost, NoConnectivityHelperCountsAsNoConnection) {
    host::jvm::World bare;
    bare.install();
    vavir::jni::Helper::initialize(bare.getEnv());
    auto* inet = InetUtils::getInstance();
    inet->changeInternalStatus(1);
    inet->readHostStatus();
    EXPECT_FALSE(inet->hasInet());
    inet->reset();
}

}  // namespace
