// Local references the game makes on a thread stay bounded however long it runs: the VM's checks warn as
// soon as a frame holds more than it planned for.
#include <gtest/gtest.h>

#include <string>

#include "JvmGameTest.h"
#include "desktop/LevelRun.h"
#include "engine/base/Value.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/bridge/jni/DialogAndroid.h"
#include "game/bridge/jni/RequestAndroid.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/InetUtils.h"
#include "host/java/gcm/GCMActivity.h"

namespace {

using moxiban::testing::JvmGameTest;
using moxiban::testing::RealJvm;

TEST_F(JvmGameTest, TheVmsLocalReferenceCheckReachesTheTests) {
    // The VM lets a frame hold 32 references beyond what it planned before it warns.
    ASSERT_EQ(env()->PushLocalFrame(kFrameCapacity), JNI_OK);
    for (int i = 0; i <= kFrameCapacity + 32; ++i)
        env()->NewStringUTF("left behind");
    env()->PopLocalFrame(nullptr);
    EXPECT_NE(RealJvm::get().takeOutput().find("JNI local refs"), std::string::npos);
}

TEST_F(JvmGameTest, ALongRunKeepsLocalReferencesBounded) {
    {
        moxiban::desktop::LevelRun run(*host, 1, nullptr);
        ASSERT_TRUE(run.open()) << run.error();
        run.setAutoplay(true);
        EXPECT_NE(run.runToEnd(60 * 60 * 5), moxiban::desktop::LevelRun::Outcome::RUNNING);
    }
    auto* me = managers::DataManager::getInstance()->getMe();
    auto* notices = world().find<host::java::GCMActivity>();
    for (int i = 0; i < 500; ++i) {
        CommonUtils::getFormattedNumberInt(i);
        CommonUtils::getTickCount();
        gameUtils::InetUtils::getInstance()->readHostStatus();
        vavir::jni::DialogAndroid::canPresentShareDialog();
        const int32_t code = vavir::jni::RequestAndroid::request(
            "me/scores",
            {{"score", engine::Value(i)}, {"list", engine::Value(engine::ValueVector{engine::Value(i)})}}, 0,
            [](int, vavir::facebook::GraphObject*) {});
        world().callNative("com/vavir/facebook/Request", "nativeCallback", static_cast<jlong>(code), 0, "",
                           "{}");
        notices->textFor("PUSHN_REFILL_LIVES");
        me->setScore(2, i, true, false);
    }
    EXPECT_EQ(me->getScore(2), 499);
}

}  // namespace
