// The game's native entry points as the Java side calls them: each goes through the real VM, which finds
// it in the game library by its JNI name, with nulls, empty texts, characters outside the Basic
// Multilingual Plane and very long texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "JvmGameTest.h"
#include "engine/base/Value.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "game/bridge/values/GraphObject.h"
#include "game/bridge/jni/DialogAndroid.h"
#include "game/bridge/jni/RequestAndroid.h"
#include "game/bridge/jni/WebDialogAndroid.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "host/java/app/ConnectivityHelper.h"
#include "host/java/app/EnvironmentHelper.h"
#include "host/java/gcm/GCMActivity.h"
#include "support/BundledAssets.h"

namespace {

using moxiban::testing::JvmGameTest;
using Text = std::optional<std::string>;

// The emoji and the last letter lie above U+FFFF: UTF-16 needs a surrogate pair for them, and
// JNI's modified UTF-8 spends six bytes where standard UTF-8 spends four. A conversion that
// confuses the two encodings changes this text.
const std::string kOutsideBmp = "Zo\u00eb \U0001F600\U0001F354 \U00010348";

// Appends whole pieces until the text has at least 300000 bytes, so the end may overshoot but no
// character is cut in half.
std::string longText() {
    std::string text;
    while (text.size() < 300000)
        text += "a long text " + kOutsideBmp + " ";
    return text;
}

// Calls an entry point with a text that may be null.
template <typename R = void, typename... A>
auto callWithText(host::jvm::World& world, const char* cls, const char* method, const Text& text,
                  const A&... before) {
    // The text goes last, after the `before` arguments. An absent text is passed as nullptr, while
    // "" is passed as a real, empty string.
    return text ? world.callNative<R>(cls, method, before..., *text)
                : world.callNative<R>(cls, method, before..., nullptr);
}

// Replaces the two characters that would start markup inside an element. Other bytes are copied
// one by one, which leaves multi-byte UTF-8 sequences intact.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '<' ? "&lt;" : c == '&' ? "&amp;" : std::string(1, c);
    return out;
}

TEST_F(JvmGameTest, TheVmHandedItselfToTheEngineWhenItLoadedTheGameLibrary) {
    // Nothing here installs a VM: the game library's JNI_OnLoad took it.
    EXPECT_EQ(engine::JniHelper::getJavaVM(), moxiban::testing::RealJvm::get().vm());
    // A JNIEnv belongs to one thread, so equal pointers show that the engine uses this thread's
    // existing attachment.
    EXPECT_EQ(engine::JniHelper::getEnv(), env());
}

TEST_F(JvmGameTest, NotificationTextsComeBackWholeInTheGamesLanguage) {
    // A strings file of our own: a key and a text outside the Basic Multilingual Plane, a very long text.
    const std::string longValue = longText();
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"PUSHN_REFILL_LIVES", "Your lives are full again."},
        {"PUSHN_" + kOutsideBmp, "Full again " + kOutsideBmp},
        {"PUSHN_LONG", longValue},
    };
    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, text] : texts)
        plist += "<key>" + escapeXml(key) + "</key><string>" + escapeXml(text) + "</string>\n";
    moxiban::testing::TempDir strings;
    strings.write("localization/strings-en.plist", plist + "</dict></plist>\n");
    engine::FileUtils::getInstance()->setSearchPaths({strings.path()});
    // Comes after the search path is set, so that strings loaded from here on are looked up in the
    // test's folder.
    LocalizedString::purge();

    struct Case {
        Text key;
        // A development build answers no text (null) for a key its strings lack.
        Text answer;
    };
    // The last four keys must miss: the file holds "PUSHN_" + kOutsideBmp but not kOutsideBmp
    // alone, and the long text is a value there, not a key.
    const std::vector<Case> cases = {
        {"PUSHN_REFILL_LIVES", "Your lives are full again."},
        {"PUSHN_" + kOutsideBmp, "Full again " + kOutsideBmp},
        {"PUSHN_LONG", longValue},
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {kOutsideBmp, std::nullopt},
        {longValue, std::nullopt},
    };
    for (const Case& c : cases) {
        auto answer = callWithText<jstring>(world(), host::java::GCMActivity::kClassName, "getString", c.key);
        // The label is cut to 40 bytes because one key is over 300000 bytes long.
        EXPECT_EQ(host::jvm::World::stringValue(answer), c.answer) << c.key.value_or("null").substr(0, 40);
    }
    // The activity asks from a thread of its own.
    Text fromItsThread;
    std::thread activity([&] {
        fromItsThread = host->world().find<host::java::GCMActivity>()->textFor("PUSHN_" + kOutsideBmp);
    });
    // Joining before the comparison makes the other thread's write to `fromItsThread` visible
    // here.
    activity.join();
    EXPECT_EQ(fromItsThread, "Full again " + kOutsideBmp);

    // A production build answers an empty text for a missing key.
    startHost(true);
    // The host was replaced just above, so the search path and the purge are repeated for the new
    // game.
    engine::FileUtils::getInstance()->setSearchPaths({strings.path()});
    LocalizedString::purge();
    auto missing = world().callNative<jstring>(host::java::GCMActivity::kClassName, "getString", kOutsideBmp);
    // A null answer would compare as std::nullopt and fail, so this tells an empty text from the
    // development build's null.
    EXPECT_EQ(host::jvm::World::stringValue(missing), "");
}

TEST_F(JvmGameTest, TheProductionQueryAnswersTheBuild) {
    for (bool production : {false, true}) {
        // The old world goes away with its host, so the helper has to be looked up again after
        // this call.
        startHost(production);
        EXPECT_EQ(world().find<host::java::EnvironmentHelper>()->isProductionBuild(), production);
    }
}

TEST_F(JvmGameTest, AConnectivityChangeReachesTheGameAtTheNextFrameFromAnyThread) {
    int changes = 0;
    auto* listener = engine::EventListenerCustom::create(gameUtils::InetUtils::STATUS_CHANGE,
                                                         [&](engine::EventCustom*) { ++changes; });
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    auto* connectivity = world().find<host::java::ConnectivityHelper>();
    auto* inet = gameUtils::InetUtils::getInstance();
    // Lets a change pending from the start go out first; the counts below are relative to
    // `before`.
    frames(1);
    const int before = changes;

    connectivity->setStatus(2);
    // Setting the status must not send the event by itself: the count moves once a frame has run.
    EXPECT_EQ(changes, before);
    frames(1);
    EXPECT_EQ(inet->getStatus(), 2);

    // The platform reports from a thread of the VM's own; the answer still waits for the game's frame.
    std::thread broadcast([&] {
        JNIEnv* threadEnv = nullptr;
        // A plain std::thread is unknown to the VM and has to attach before it may use JNI. A
        // failed assertion returns from this lambda alone, so the main thread still goes on to
        // join it.
        ASSERT_EQ(moxiban::testing::RealJvm::get().vm()->AttachCurrentThread(
                      reinterpret_cast<void**>(&threadEnv), nullptr),
                  JNI_OK);
        connectivity->setStatus(0);
        moxiban::testing::RealJvm::get().vm()->DetachCurrentThread();
    });
    broadcast.join();
    // The reporting thread has ended and the game still shows 2, so the new status was not applied
    // on that thread.
    EXPECT_EQ(inet->getStatus(), 2);
    frames(1);
    EXPECT_EQ(inet->getStatus(), 0);
    // Two status changes, to 2 and then to 0, give one event each.
    EXPECT_EQ(changes, before + 2);

    // The entry point with nothing changed sends nothing.
    world().callNative(host::java::ConnectivityHelper::className(),
                       host::java::ConnectivityHelper::kChangeEntryPoint);
    EXPECT_EQ(changes, before + 2);
    // The callback holds a reference to the local `changes`, so the listener has to be gone before
    // the test returns.
    dispatcher->removeEventListener(listener);
}

// `ignored` fills the argument between the error and the JSON; no expected answer depends on it.
struct CompletionCase {
    Text ignored;
    Text json;
    // The answer as the callback's graph object describes it ("" for the empty value).
    std::string answer;
};

TEST_F(JvmGameTest, RequestCompletionsFindTheirCallbackWithTheWholeAnswer) {
    using vavir::jni::RequestAndroid;
    const std::string longValue = longText();
    // The texts hold no quotes or backslashes, so they can be pasted into the JSON unescaped.
    // Null, empty and malformed JSON still complete the request, with a result whose "name" reads
    // as "".
    const std::vector<CompletionCase> cases = {
        {std::nullopt, std::nullopt, ""},
        {"", "", ""},
        {kOutsideBmp, R"({"name":")" + kOutsideBmp + R"("})", kOutsideBmp},
        {longValue, R"({"name":")" + longValue + R"("})", longValue},
        {std::nullopt, "{not json", ""},
    };
    for (const CompletionCase& c : cases) {
        std::vector<std::pair<int, std::string>> answers;
        // The returned code is the key under which the callback waits. No frame runs between the
        // completions and the check, so the callback has to run inside the native call, while the
        // captured `answers` is alive.
        int32_t code =
            RequestAndroid::request("me", {{"fields", engine::Value("id," + kOutsideBmp)}}, 0,
                                    [&](int error, vavir::facebook::GraphObject* result) {
                                        answers.emplace_back(error, result->get("name").asString());
                                    });
        auto complete = [&](int64_t which) {
            const jlong requestCode = which;
            // The branches differ just in the text argument: a string and nullptr have no common
            // type to choose between inside one call.
            c.ignored ? world().callNative("com/vavir/facebook/Request", "nativeCallback", requestCode, 7,
                                           *c.ignored, c.json ? c.json->c_str() : nullptr)
                      : world().callNative("com/vavir/facebook/Request", "nativeCallback", requestCode, 7,
                                           nullptr, c.json ? c.json->c_str() : nullptr);
        };
        complete(code + 1000);  // nothing waits under it
        complete(code);
        complete(code);  // answered already
        // Three completions must leave one entry: neither the unknown code nor the repeated one
        // may reach the callback. The error 7 arrives unchanged.
        EXPECT_EQ(answers, (std::vector<std::pair<int, std::string>>{{7, c.answer}}))
            << c.json.value_or("null").substr(0, 40);
    }
    // The request's bundle reached the host whole.
    EXPECT_EQ(world().getClass("com/vavir/facebook/Request").lastCall("request")->args[2],
              "{fields=id," + kOutsideBmp + "}");
}

TEST_F(JvmGameTest, DialogCompletionsCarryTheirTextsWhole) {
    using vavir::jni::DialogAndroid;
    using vavir::jni::WebDialogAndroid;
    const std::string longValue = longText();
    struct Case {
        bool didCancel;
        Text gesture;
        Text postId;
        std::string described;
    };
    // `described` joins the cancel flag, gesture and post id with bars. Null and empty texts both
    // leave their field empty, so a cancelled dialog without texts reads "true||".
    const std::vector<Case> cases = {
        {true, std::nullopt, std::nullopt, "true||"},
        {false, "", "", "false||"},
        {false, "post", kOutsideBmp, "false|post|" + kOutsideBmp},
        {true, longValue, "1", "true|" + longValue + "|1"},
    };
    for (const Case& c : cases) {
        // Stays empty if the callback does not run, which matches no case, since each description
        // has its bars.
        std::string shared;
        int32_t code = DialogAndroid::presentShareDialog(
            {{"link", engine::Value("https://example.com/" + kOutsideBmp)}},
            [&](vavir::facebook::GraphObject* object, int error) {
                shared = object->get("didCancel").asString() + "|" +
                         object->get("completionGesture").asString() + "|" + object->get("postId").asString();
                EXPECT_EQ(error, 3);
            });
        // The game keeps its codes as int32_t, while the entry point is given a jlong.
        const jlong dialogCode = code;
        // The returned pointer refers into the case's own string, which outlives the native call.
        auto text = [](const Text& t) { return t ? t->c_str() : nullptr; };
        world().callNative("com/vavir/facebook/Dialog", "nativeCompleteDialog", dialogCode, c.didCancel,
                           text(c.gesture), text(c.postId), 3);
        EXPECT_EQ(shared, c.described);

        // Both start at -1, so a callback that does not run cannot pass for error 4.
        int webError = -1;
        int answeredCode = -1;
        int32_t webCode = WebDialogAndroid::show("apprequests", {{"message", engine::Value(kOutsideBmp)}},
                                                 [&](int error, const engine::ValueMap& result) {
                                                     webError = error;
                                                     answeredCode = result.at("request").asInt();
                                                 });
        const jlong requestCode = webCode;
        world().callNative("com/vavir/facebook/WebDialog", "nativeCompleteAppRequest", requestCode, 4,
                           text(c.gesture), text(c.postId));
        EXPECT_EQ(webError, 4);
        // The result map carries the code that `show` returned under "request", so each answer can
        // be matched to its dialog.
        EXPECT_EQ(answeredCode, webCode);
    }
}

}  // namespace
