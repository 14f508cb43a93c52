/*
 * Checks the utility functions that call static Java methods, the Java calls that come back into
 * the game, and the helper templates beneath them. A shared table of operations is run twice: once
 * against a full Java world to look for leaked references, and once against worlds that lack
 * classes, methods or everything, to look for neutral answers. The remaining tests cover exact
 * values and arguments, the class reference kept for each world, and the signatures built from C++
 * types. Calls out to Java answer at once, so no frame is stepped here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/bridge/jni/HostClasses.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/JavaCallHelpers.h"
#include "game/utils/LocalizedString.h"
#include "host/java/app/DeviceHelper.h"
#include "host/java/app/EnvironmentHelper.h"
#include "host/java/gcm/GCMActivity.h"
#include "support/BundledAssets.h"
#include "support/JavaWorld.h"
#include "support/LogCapture.h"

namespace {

using host::java::DeviceHelper;

// Every device operation, with what it answers (as text) when it cannot reach the Java side.
struct Operation {
    // Used only to say which operation failed.
    const char* name;
    // Answers as text, so that numbers, strings and calls without a result can share one table and
    // one comparison.
    std::function<std::string()> run;
    // The expected text when Java cannot be reached: "0" for numbers, and the empty string for
    // texts and for calls that return nothing.
    const char* neutral;
};

// Builds the table anew on each call. An operation added to the bridge should get a row here,
// since both the reference check and the missing-host check walk this list.
std::vector<Operation> operations() {
    auto text = [](auto value) { return std::to_string(value); };
    // Wraps a call that has no result so that it answers an empty string. The inner lambda
    // captures the function by copy, because the parameter refers to a temporary that is gone by
    // the time the operation runs.
    auto none = [](const std::function<void()>& call) {
        return [call] {
            call();
            return std::string();
        };
    };
    // The rows that use the text helper capture it by value, since the operations outlive this
    // function and its locals.
    return {
        {"getTimeStamp", [=] { return text(CommonUtils::getTimeStamp()); }, "0"},
        {"getTickCount", [=] { return text(CommonUtils::getTickCount()); }, "0"},
        {"getMemory", [=] { return text(CommonUtils::getMemory()); }, "0"},
        {"getAvailableSpace", [=] { return text(CommonUtils::checkAvailableSpace()); }, "0"},
        {"getBundleId", [] { return CommonUtils::getBundleId(); }, ""},
        {"getBundleVersion", [] { return CommonUtils::getBundleVersion(); }, ""},
        {"openURL", none([] { CommonUtils::openURL("https://example.org/help"); }), ""},
        {"getDownloadDir", [] { return CommonUtils::getDownloadDir("levels/level_81.xml"); }, ""},
        {"getFinalDir", [] { return CommonUtils::getFinalDir(""); }, ""},
        {"moveDownloadedDir", none([] { CommonUtils::moveDownloadedDir(); }), ""},
        {"removeFinalDir", none([] { CommonUtils::removeFinalDir(); }), ""},
        {"removeFile", none([] { CommonUtils::removeFile("/nonexistent/file"); }), ""},
        {"getFormattedNumberInt", [] { return CommonUtils::getFormattedNumberInt(1234567); }, ""},
        {"getFormattedNumberDouble", [] { return CommonUtils::getFormattedNumberDouble(1234.5); }, ""},
        {"getFormattedNumberFloat", [] { return CommonUtils::getFormattedNumberFloat(0.25f); }, ""},
        {"LocalizedFormat", [] { return LocalizedFormat::getFormattedNumber(7); }, ""},
        {"sendEmail", none([] { CommonUtils::sendEmail("1234", "Zoë"); }), ""},
        {"scheduleRefillLives", none([] { CommonUtils::scheduleRefillLives("Full", 1500); }), ""},
    };
}

class DeviceBridgeTest : public ::testing::Test {
protected:
    DeviceHelper& device() { return java.get<DeviceHelper>(); }
    // Gives the class with its record of calls, for checking arguments, signatures and counts.
    // device() above gives the helper object, for setting what the class will answer.
    host::jvm::Class& deviceClass() { return java.cls(vavir::jni::hostclass::kDeviceHelper); }

    moxiban::testing::JavaWorld java;
};

TEST_F(DeviceBridgeTest, TheDeviceAnswersThroughItsUtilityClass) {
    EXPECT_EQ(CommonUtils::getTimeStamp(), moxiban::testing::JavaWorld::kTimeStamp);
    EXPECT_EQ(CommonUtils::getTickCount(), moxiban::testing::JavaWorld::kTickCount);
    // A second, different tick count shows that the value is asked for on every call and not
    // remembered from the first.
    device().setTickCount(7000);
    EXPECT_EQ(CommonUtils::getTickCount(), 7000);
    // Five billion does not fit in 32 bits, whose unsigned limit is 4,294,967,295. A narrowing to
    // int anywhere on the way would change the number.
    device().setAvailableSpace(5'000'000'000LL);
    EXPECT_EQ(CommonUtils::checkAvailableSpace(), 5'000'000'000LL);
    EXPECT_GT(CommonUtils::getMemory(), 0);

    EXPECT_EQ(CommonUtils::getBundleId(), java.settings().bundleId);
    EXPECT_EQ(CommonUtils::getBundleVersion(), java.settings().bundleVersion);
    EXPECT_EQ(CommonUtils::getDownloadDir("levels/level_81.xml"),
              device().downloadDir() + "levels/level_81.xml");
    EXPECT_EQ(CommonUtils::getFinalDir("game.xml"), device().finalDir() + "game.xml");

    EXPECT_EQ(CommonUtils::getFormattedNumberInt(1234567), "1,234,567");
    EXPECT_EQ(CommonUtils::getFormattedNumberDouble(1234.5), "1,234.5");
    EXPECT_EQ(CommonUtils::getFormattedNumberFloat(0.25f), "0.25");
    // The float travels widened to a double.
    EXPECT_EQ(deviceClass().lastCall("getFormattedNumberFloat")->signature, "(D)Ljava/lang/String;");
    // The localised number forms go through the same calls.
    EXPECT_EQ(LocalizedFormat::getFormattedNumber(1234567), "1,234,567");
    EXPECT_EQ(LocalizedFormat::getFormattedNumber(1234.5), "1,234.5");
    EXPECT_EQ(LocalizedFormat::getFormattedNumber(0.25f), "0.25");
    // One call came from CommonUtils and one from the float overload of LocalizedFormat. The
    // integer and double forms must have gone to methods of their own.
    EXPECT_EQ(deviceClass().countCalls("getFormattedNumberFloat"), 2u);
}

TEST_F(DeviceBridgeTest, LinksMailAndTheLivesNoticeReachTheJavaSide) {
    // The query characters have to arrive unescaped, and the name in the mail holds a letter that
    // takes two bytes in UTF-8, so both texts must cross to Java unchanged.
    CommonUtils::openURL("https://example.org/help?a=1&b=2");
    CommonUtils::sendEmail("1234", "Zoë");
    auto url = deviceClass().lastCall("openURL");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->args, std::vector<std::string>{"https://example.org/help?a=1&b=2"});
    auto mail = deviceClass().lastCall("sendEmail");
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->args, (std::vector<std::string>{"1234", "Zoë"}));

    auto& activity = java.get<host::java::GCMActivity>();
    CommonUtils::scheduleRefillLives("Your lives are full", 1500);
    // The activity keeps one notice. The second call replaces both the text and the delay of the
    // first, so the player is not told twice.
    CommonUtils::scheduleRefillLives("Your lives are full again", 300);
    ASSERT_TRUE(activity.scheduled());
    EXPECT_EQ(activity.scheduled()->text, "Your lives are full again");
    EXPECT_EQ(activity.scheduled()->seconds, 300);
}

// Local references are normally released when a native method returns to Java. These calls start
// on the native side with no such return, so each operation must release its own references or
// they pile up until the table is full.
TEST_F(DeviceBridgeTest, EveryCallLeavesNoLocalReferenceBehind) {
    for (const Operation& operation : operations()) {
        size_t before = java.world().localRefCount();
        operation.run();
        EXPECT_EQ(java.world().localRefCount(), before) << operation.name;
        // A pending Java exception would make most later JNI calls invalid, so an operation may
        // not leave one behind.
        EXPECT_FALSE(java.env()->ExceptionCheck()) << operation.name;
    }
}

TEST_F(DeviceBridgeTest, TheJavaSideAsksTheGameForTheBuildAndForTexts) {
    moxiban::testing::BundledAssets assets;
    auto& environment = java.get<host::java::EnvironmentHelper>();
    auto* build = gameUtils::EnvironmentUtils::getInstance();
    // No source for the package identifier is set yet, and without one the build counts as
    // development.
    EXPECT_FALSE(environment.isProductionBuild());
    // The package identifier the device reports is the production one.
    build->setBundleIdSource(&CommonUtils::getBundleId);
    EXPECT_TRUE(environment.isProductionBuild());
    // EnvironmentUtils outlives the test, so the source is taken away again. This also returns the
    // build to development, which the missing key below depends on: in production the look-up
    // would answer empty without failing.
    build->setBundleIdSource(nullptr);

    auto& activity = java.get<host::java::GCMActivity>();
    const size_t before = java.world().localRefCount();
    EXPECT_EQ(activity.textFor("PUSHN_REFILL_LIVES"), LocalizedString::getString("PUSHN_REFILL_LIVES"));
    EXPECT_FALSE(activity.textFor("PUSHN_REFILL_LIVES").empty());
    // A key the strings lack fails the look-up of this development build; nothing crosses to Java.
    moxiban::testing::LogCapture log;
    EXPECT_EQ(activity.textFor("NO_SUCH_KEY"), "");
    // The C++ exception has to end inside the native entry point, because it cannot unwind through
    // Java frames. The log line is its trace, and Java receives an empty text with no exception of
    // its own.
    EXPECT_TRUE(log.contains("GCMActivity.getString failed"));
    EXPECT_FALSE(java.env()->ExceptionCheck());
    EXPECT_EQ(java.world().localRefCount(), before);
}

// Without the classes, with a class that lacks the methods, and with no Java world at all, every
// operation answers its neutral value and leaves nothing pending.
TEST(DeviceBridgeMissingHost, MissingClassesAndMethodsGiveNeutralValues) {
    // Each entry prepares a world before it is installed. The first defines nothing, so the class
    // look-up fails. The second defines the classes without a method, so the class is found and
    // the method look-up fails.
    const std::vector<std::pair<const char*, std::function<void(host::jvm::World&)>>> worlds = {
        {"no classes", [](host::jvm::World&) {}},
        {"no methods",
         [](host::jvm::World& world) {
             world.defineClass(vavir::jni::hostclass::kDeviceHelper);
             world.defineClass(CommonUtils::kNotificationActivity);
         }},
    };
    moxiban::testing::LogCapture log;
    for (const auto& [label, define] : worlds) {
        host::jvm::World world;
        define(world);
        world.install();
        for (const Operation& operation : operations()) {
            size_t before = world.localRefCount();
            EXPECT_EQ(operation.run(), operation.neutral) << label << ": " << operation.name;
            EXPECT_FALSE(world.getEnv()->ExceptionCheck()) << label << ": " << operation.name;
            EXPECT_EQ(world.localRefCount(), before) << label << ": " << operation.name;
        }
    }
    // The worlds above were locals of the loop and are gone by now. The operations must notice
    // that no world is installed and not reach for a class kept from an earlier one.
    for (const Operation& operation : operations())
        EXPECT_EQ(operation.run(), operation.neutral) << "no world: " << operation.name;
}

TEST_F(DeviceBridgeTest, AClassIsKeptOnceForItsWorldAndLookedUpAgainInTheNext) {
    // Taken as a baseline, so that references the fixture's world already holds are not counted.
    const size_t globals = java.world().globalRefCount();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CommonUtils::getTickCount(), moxiban::testing::JavaWorld::kTickCount);
        EXPECT_EQ(CommonUtils::getTimeStamp(), moxiban::testing::JavaWorld::kTimeStamp);
    }
    // Six calls to two methods add a single global reference. The class is kept that way because a
    // local reference could not be held from one call to the next.
    EXPECT_EQ(java.world().globalRefCount(), globals + 1) << "one global reference for the class";
    EXPECT_EQ(deviceClass().countCalls("getTickCount"), 3u);

    // A method the class gains later is found then; a new world is asked afresh.
    moxiban::testing::LogCapture log;
    // The missing method answers nullopt. That failure must not be remembered, as the same call
    // succeeds once the method has been added.
    EXPECT_EQ(JavaCallHelpers::call<int>("later", vavir::jni::hostclass::kDeviceHelper), std::nullopt);
    deviceClass().addStaticMethod("later", "()I", [](host::jvm::Call& call) { call.returnInt(7); });
    EXPECT_EQ(JavaCallHelpers::call<int>("later", vavir::jni::hostclass::kDeviceHelper), 7);
    host::jvm::World next;
    next.defineClass(vavir::jni::hostclass::kDeviceHelper)
        .addStaticMethod("getTickCount", "()J", [](host::jvm::Call& call) { call.returnLong(42); });
    // The first world still exists, but a class reference belongs to the world that made it. The
    // answer 42 shows that the look-up moved to the new world, which then holds one global
    // reference of its own.
    next.install();
    EXPECT_EQ(CommonUtils::getTickCount(), 42);
    EXPECT_EQ(next.globalRefCount(), 1u);
}

// The first template argument is the result and the rest are the parameters, so float, bool,
// double gives (ZD)F. In a JNI signature the parameters stand in brackets with the result after
// them. The extra parentheses around some calls keep the macro from splitting at the template's
// commas.
TEST(JavaCallHelpers, SignaturesFollowTheArgumentAndResultTypes) {
    EXPECT_EQ(JavaCallHelpers::signatureOf<void>(), "()V");
    EXPECT_EQ((JavaCallHelpers::signatureOf<void, std::string, int>()), "(Ljava/lang/String;I)V");
    EXPECT_EQ((JavaCallHelpers::signatureOf<void, std::string, long long>()), "(Ljava/lang/String;J)V");
    EXPECT_EQ(JavaCallHelpers::signatureOf<bool>(), "()Z");
    // int64_t and long long can be distinct C++ types of the same size, depending on the platform.
    // Both have to map to J.
    EXPECT_EQ(JavaCallHelpers::signatureOf<int64_t>(), "()J");
    // Float arguments are widened; a float result stays a float.
    EXPECT_EQ((JavaCallHelpers::signatureOf<std::string, float>()), "(D)Ljava/lang/String;");
    EXPECT_EQ((JavaCallHelpers::signatureOf<float, bool, double>()), "(ZD)F");
}

}  // namespace
