// The game's calls into its host classes as they cross the real VM: the Java forms' native methods run
// the host world's C++ bodies with the VM's arguments.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "JvmGameTest.h"
#include "engine/base/Value.h"
#include "engine/platform/JniHelper.h"
#include "game/bridge/jni/Helper.h"
#include "game/bridge/jni/HostClasses.h"
#include "game/bridge/jni/RequestAndroid.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/JavaCallHelpers.h"
#include "host/java/android/Bundle.h"
#include "host/java/app/DBHelper.h"
#include "host/java/app/DeviceHelper.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using moxiban::testing::JvmGameTest;

const std::string kOutsideBmp = "Zo\u00eb \U0001F600\U0001F354 \U00010348";

TEST_F(JvmGameTest, TextsCrossToTheHostAndBackWhole) {
    std::string longName;
    while (longName.size() < 300000)
        longName += kOutsideBmp;
    // The explicit length of 10 counts three letters, the NUL and six more letters; without it the
    // string would end at "nul".
    const std::vector<std::string> names = {
        "",
        "a",
        kOutsideBmp,
        std::string("nul\0inside", 10),
        longName,
        "bad \xff bytes",  // the game sends invalid UTF-8 as U+FFFD
    };
    const std::string folder = world().find<host::java::DeviceHelper>()->downloadDir();
    for (const std::string& name : names) {
        // The expected name takes the engine's own trip through UTF-16, so the invalid byte is
        // replaced on this side too, while valid text comes back unchanged.
        const std::string sent = engine::JniHelper::utf16ToUtf8(engine::JniHelper::utf8ToUtf16(name));
        // The host answers its folder followed by the name, so a loss on the way in or on the way
        // back shows in one comparison. For the empty name the answer is the folder alone.
        EXPECT_EQ(JavaCallHelpers::jniCommonStringCall("getDownloadDir", vavir::jni::hostclass::kDeviceHelper,
                                                       name),
                  folder + sent)
            << name.substr(0, 40);
    }
}

TEST_F(JvmGameTest, TheGamesBundlesReachTheHostAsItsObjects) {
    struct Case {
        ValueMap params;
        std::string described;
    };
    // `described` covers the whole bundle in the first case but just the "nested" one in the
    // second. There "deeper" is expected before "k", although the map is written the other way
    // round.
    const std::vector<Case> cases = {
        {{}, "{}"},
        {{{"list", Value(ValueVector{Value("a"), Value(kOutsideBmp)})},
          {"nested", Value(ValueMap{{"k", Value("v")}, {"deeper", Value(ValueMap{{"x", Value(1)}})}})},
          {"n", Value(5)}},
         "{deeper={x=1}, k=v}"},
    };
    auto& requests = world().getClass("com/vavir/facebook/Request");
    for (const Case& c : cases) {
        vavir::jni::RequestAndroid::request("me", c.params, 1, nullptr);
        auto sent = requests.lastCall("request");
        ASSERT_TRUE(sent);
        // The third argument is the bundle. The cast gives null if the host received some other
        // object, and the assertion below stops before it is used.
        auto bundle = std::dynamic_pointer_cast<host::java::BundleObject>(sent->objects.at(2));
        ASSERT_TRUE(bundle);
        if (c.params.empty()) {
            EXPECT_EQ(bundle->describe(), c.described);
        } else {
            EXPECT_EQ(bundle->getStringArray("list"), (std::vector<std::string>{"a", kOutsideBmp}));
            // The game's integer 5 is read back as text.
            EXPECT_EQ(bundle->getString("n"), "5");
            ASSERT_TRUE(bundle->getBundle("nested"));
            EXPECT_EQ(bundle->getBundle("nested")->describe(), c.described);
        }
    }
}

TEST_F(JvmGameTest, AJavaExceptionFromAHostMethodLeavesTheGamesCallWithItsNeutralAnswer) {
    struct Case {
        std::string cls;
        const char* method;
        const char* signature;
        // Makes the call through the game's own code and tells whether the neutral answer came
        // back: 0 for the numbers, an empty text for the string.
        std::function<bool()> answersNeutral;
    };
    using vavir::jni::Helper;
    const std::vector<Case> cases = {
        {host::java::DBHelper::className(), "execDML", "(Ljava/lang/String;[Ljava/lang/String;)I",
         [] {
             return !Helper::callStatic<int>(Helper::classes.dbHelper, Helper::dbHelper.execDML,
                                             std::string("UPDATE x"), std::vector<std::string>{kOutsideBmp});
         }},
        {host::java::DeviceHelper::className(), "getTickCount", "()J",
         [] { return CommonUtils::getTickCount() == 0; }},
        {host::java::DeviceHelper::className(), "getBundleId", "()Ljava/lang/String;",
         [] { return CommonUtils::getBundleId().empty(); }},
    };
    for (const Case& c : cases) {
        // Gives the existing method a body that throws. The change lives in this test's world and
        // goes away with its host.
        world().getClass(c.cls).addStaticMethod(c.method, c.signature, [](host::jvm::Call&) {
            throw host::jvm::JavaException("java/lang/IllegalStateException", "closed " + kOutsideBmp);
        });
        EXPECT_TRUE(c.answersNeutral()) << c.method;
        // Few JNI functions may be called while an exception is pending, so one left behind would
        // break the game's next call into Java.
        EXPECT_FALSE(env()->ExceptionCheck()) << c.method;
        // The game describes the exception it clears; the VM has nothing else to say.
        EXPECT_EQ(moxiban::testing::RealJvm::get().takeOutput(), "Exception in thread \"main\" ") << c.method;
    }
}

TEST_F(JvmGameTest, AThreadTheEngineAttachedLeavesTheVmWhenItEnds) {
    // The count is taken before the worker starts. The worker does not attach itself: its call
    // into Java makes the engine do so, and that attachment has to be undone when the thread ends.
    const int threads = moxiban::testing::RealJvm::get().javaThreads();
    int64_t ticks = -1;
    std::thread worker([&] { ticks = CommonUtils::getTickCount(); });
    // A joined thread has also finished its exit cleanup, so the count below cannot race with the
    // detaching.
    worker.join();
    EXPECT_EQ(ticks, world().find<host::java::DeviceHelper>()->tickCount());
    EXPECT_EQ(moxiban::testing::RealJvm::get().javaThreads(), threads);
}

}  // namespace
