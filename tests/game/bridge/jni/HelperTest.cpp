/*
 * Checks the bridge that turns engine values into Java objects, calls static Java methods and
 * routes Java completions back to native callbacks. A simulated JVM records calls with their
 * arguments as text and can invoke the registered native methods, so both directions run in one
 * process. Helper keeps its class and method handles in static fields, so it has to be initialised
 * against the current JNIEnv before a conversion or call. Local reference counts taken before and
 * after an operation show whether it leaks.
 */
#include "game/bridge/jni/Helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/bridge/jni/DialogAndroid.h"
#include "game/bridge/jni/RequestAndroid.h"
#include "game/bridge/jni/WebDialogAndroid.h"
#include "host/java/android/Bundle.h"
#include "host/java/facebook/WebDialogs.h"
#include "support/JavaWorld.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using host::java::BundleObject;
using vavir::jni::Helper;

// java_ is built before the constructor body runs and destroyed after the destructor body, so the
// simulated JVM is there both when Helper fills its cache and when the autorelease pool lets go of
// its objects.
class JavaBridgeTest : public ::testing::Test {
protected:
    JavaBridgeTest() { Helper::initialize(env()); }
    ~JavaBridgeTest() override { engine::AutoreleasePool::getInstance().clear(); }

    JNIEnv* env() { return java_.env(); }
    host::jvm::World& world() { return java_.world(); }
    // Looks up the simulated object behind a JNI reference. The cast gives a null pointer when the
    // object has another type, so callers assert on the result before using it.
    template <typename T>
    std::shared_ptr<T> object(jobject ref) {
        return std::dynamic_pointer_cast<T>(world().resolve(ref));
    }

    moxiban::testing::JavaWorld java_;
};

TEST_F(JavaBridgeTest, InitializeCachesEveryHostClassAndHandle) {
    EXPECT_EQ(Helper::getMissingCount(), 0);
    EXPECT_TRUE(Helper::initialised);
    EXPECT_NE(Helper::classes.dbHelper, nullptr);
    EXPECT_NE(Helper::deltaDNA.triggerSimpleEvent, nullptr);
    // Local references die when the native call that made them returns, so a class kept for later
    // calls must be held by a global one.
    EXPECT_EQ(env()->GetObjectRefType(Helper::classes.connectivity), JNIGlobalRefType);
    EXPECT_FALSE(env()->ExceptionCheck());

    // A second session init fills the cache again.
    size_t locals = world().localRefCount();
    Helper::initialize(env());
    EXPECT_EQ(Helper::getMissingCount(), 0);
    EXPECT_EQ(world().localRefCount(), locals);
}

// Not on the fixture, because JavaWorld would define the host classes whose absence is tested.
TEST(JavaBridgeMissingHost, MissingClassesAreLoggedAndCallsThroughThemAnswerNeutralValues) {
    host::jvm::World bare;
    host::java::defineBundle(bare);
    bare.install();
    Helper::initialize(bare.getEnv());
    // Everything but Object, String and Bundle (and Bundle's four handles) is missing.
    EXPECT_EQ(Helper::getMissingCount(), 13 + 73);
    EXPECT_FALSE(bare.getEnv()->ExceptionCheck());
    EXPECT_EQ(Helper::callStatic<int>(Helper::classes.dbHelper, Helper::dbHelper.execDML, "x",
                                      std::vector<std::string>{}),
              std::nullopt);
    EXPECT_FALSE(Helper::callStaticVoid(Helper::classes.pio, Helper::pio.sendClearData));

    // A deferred call that cannot reach the host completes at once with an error.
    int error = 0;
    // The callback has to run before request returns: it writes to a local by reference, and the
    // value is checked right after.
    vavir::jni::RequestAndroid::request("me", {}, 0,
                                        [&](int e, vavir::facebook::GraphObject*) { error = e; });
    EXPECT_EQ(error, -1);
    engine::AutoreleasePool::getInstance().clear();
}

TEST_F(JavaBridgeTest, TextsCrossAsRealUtf8) {
    // The emoji lies outside the 16-bit range: real UTF-8 needs 4 bytes for it, but JNI's modified
    // UTF-8 writes two surrogates of 3 bytes each, 6 in all. NewStringUTF and GetStringUTFChars
    // use the modified form, so they do not suit this text.
    const std::string name = "Zoë 😀 \"Chef\"";
    size_t locals = world().localRefCount();
    jstring text = Helper::string2jString(env(), name);
    // The Java side is checked on its own, since a round trip alone would hide two conversion
    // errors that cancel out.
    EXPECT_EQ(host::jvm::World::stringValue(world().resolve(text)), name);
    EXPECT_EQ(Helper::jString2String(env(), text), name);
    EXPECT_EQ(Helper::jString2String(env(), nullptr), "");
    env()->DeleteLocalRef(text);

    const std::vector<std::string> list = {"a", "", name};
    jobjectArray array = Helper::stringList2jStringArray(env(), list);
    EXPECT_EQ(Helper::jStringArray2StringList(env(), array), list);
    EXPECT_TRUE(Helper::jStringArray2StringList(env(), nullptr).empty());
    env()->DeleteLocalRef(array);
    EXPECT_EQ(world().localRefCount(), locals);
    EXPECT_EQ(world().openStringBuffers(), 0u);
}

TEST_F(JavaBridgeTest, AValueMapBecomesABundle) {
    ValueMap nested{{"x", Value("y")}};
    ValueMap map{{"list", Value(ValueVector{Value(1), Value("b")})},
                 {"nested", Value(nested)},
                 {"score", Value(1234)},
                 {"ratio", Value(2.5)},
                 {"flag", Value(true)}};
    size_t locals = world().localRefCount();
    jobject ref = Helper::valueMap2jBundle(env(), map);
    // Only the returned bundle may stay as a local reference; those made for texts, the list and
    // the nested bundle must be gone. The caller owns it and deletes it below.
    EXPECT_EQ(world().localRefCount(), locals + 1);
    auto bundle = object<BundleObject>(ref);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->getStringArray("list"), (std::vector<std::string>{"1", "b"}));
    ASSERT_TRUE(bundle->getBundle("nested"));
    EXPECT_EQ(bundle->getBundle("nested")->getString("x"), "y");
    EXPECT_EQ(bundle->getString("score"), "1234");
    EXPECT_EQ(bundle->getString("ratio"), "2.5");
    EXPECT_EQ(bundle->getString("flag"), "true");
    EXPECT_EQ(bundle->size(), 5u);
    env()->DeleteLocalRef(ref);
}

TEST_F(JavaBridgeTest, AValueVectorBecomesAnObjectArrayOfMixedElements) {
    ValueVector values{Value("a"), Value(ValueVector{Value("b"), Value(2)}),
                       Value(ValueMap{{"k", Value("v")}})};
    size_t locals = world().localRefCount();
    jobjectArray ref = Helper::valueVector2jObjectArray(env(), values);
    EXPECT_EQ(world().localRefCount(), locals + 1);
    // Storing a String, an array and a Bundle side by side needs an Object array; a narrower
    // element type would raise ArrayStoreException.
    EXPECT_FALSE(env()->ExceptionCheck());
    auto array = object<host::jvm::ArrayObject>(ref);
    ASSERT_TRUE(array);
    ASSERT_EQ(array->elements().size(), 3u);
    EXPECT_EQ(array->elements()[0]->describe(), "a");
    EXPECT_EQ(array->elements()[1]->describe(), "[b, 2]");
    EXPECT_EQ(array->elements()[2]->describe(), "{k=v}");
    EXPECT_EQ(Helper::valueVector2StringList({Value(3), Value("x"), Value(false)}),
              (std::vector<std::string>{"3", "x", "false"}));
}

TEST_F(JavaBridgeTest, ACallPassesNativeArgumentsAndLeavesNoReferenceBehind) {
    host::jvm::Class& cls = world().defineClass("moxiban/test/Sink");
    cls.addStaticMethod(
        "take", "(Ljava/lang/String;[Ljava/lang/String;Landroid/os/Bundle;JZD)Ljava/lang/String;",
        [](host::jvm::Call& call) { call.returnString(call.stringArg(0).value_or("") + "!"); });
    cls.addStaticMethod("fail", "()I", [](host::jvm::Call&) {
        throw host::jvm::JavaException("java/lang/IllegalStateException", "no");
    });
    // The local reference from FindClass is not deleted here, so it must exist before the baseline
    // below is taken.
    jclass sink = static_cast<jclass>(env()->NewGlobalRef(env()->FindClass("moxiban/test/Sink")));
    jmethodID take = env()->GetStaticMethodID(
        sink, "take", "(Ljava/lang/String;[Ljava/lang/String;Landroid/os/Bundle;JZD)Ljava/lang/String;");
    jmethodID fail = env()->GetStaticMethodID(sink, "fail", "()I");

    size_t locals = world().localRefCount();
    // 5000000000 does not fit in 32 bits, so it arrives whole only if passed as a jlong.
    auto answer =
        Helper::callStatic<std::string>(sink, take, std::string("hé"), std::vector<std::string>{"1", "2"},
                                        ValueMap{{"k", Value(1)}}, int64_t{5000000000LL}, true, 0.5);
    EXPECT_EQ(answer, "hé!");
    EXPECT_EQ(cls.lastCall("take")->args,
              (std::vector<std::string>{"hé", "[1, 2]", "{k=1}", "5000000000", "true", "0.5"}));
    EXPECT_EQ(world().localRefCount(), locals);

    // A Java exception is cleared and the call answers nothing; the env is usable afterwards.
    EXPECT_EQ(Helper::callStatic<int>(sink, fail), std::nullopt);
    EXPECT_FALSE(env()->ExceptionCheck());
    // A null method handle must be stopped before it reaches JNI, which need not check for it.
    EXPECT_EQ(Helper::callStatic<std::string>(sink, nullptr), std::nullopt);
    EXPECT_EQ(world().localRefCount(), locals);
    env()->DeleteGlobalRef(sink);
}

TEST_F(JavaBridgeTest, EachDeferredRequestFindsItsOwnCallback) {
    using vavir::jni::RequestAndroid;
    std::vector<std::string> answers;
    // The callbacks read result without a null check, so the bridge has to pass an object even
    // when the answer is null.
    auto callbackFor = [&answers](const std::string& tag) {
        return [&answers, tag](int error, vavir::facebook::GraphObject* result) {
            answers.push_back(tag + ":" + std::to_string(error) + ":" + result->get("id").asString());
        };
    };
    // The code table is static and outlives each test, so the count is compared with this baseline
    // and not with zero.
    const size_t waiting = RequestAndroid::codes().waiting();
    int32_t first = RequestAndroid::request("me", {}, 0, callbackFor("me"));
    int32_t second =
        RequestAndroid::request("me/friends", {{"fields", Value("id,name")}}, 0, callbackFor("friends"));
    EXPECT_EQ(second, first + 1);

    host::jvm::Class& request = java_.cls("com/vavir/facebook/Request");
    auto sent = request.getCalls("request");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].args,
              (std::vector<std::string>{std::to_string(second), "me/friends", "{fields=id,name}", "0"}));

    // Plays the Java side: it invokes the registered native method with the code the request was
    // sent under.
    auto complete = [&](int64_t code, const char* json) {
        world().callNative("com/vavir/facebook/Request", "nativeCallback", static_cast<jlong>(code), 0, "",
                           json);
    };
    // The later request is answered first, so its callback can only be found by code and not by
    // order.
    complete(second, R"({"id":"friends-list"})");
    EXPECT_EQ(answers, std::vector<std::string>{"friends:0:friends-list"});
    complete(second, R"({"id":"again"})");  // already answered
    complete(first + 1000, R"({"id":"unknown"})");
    EXPECT_EQ(answers.size(), 1u);
    complete(first, nullptr);  // a null answer parses as the empty value
    EXPECT_EQ(answers, (std::vector<std::string>{"friends:0:friends-list", "me:0:"}));
    EXPECT_EQ(RequestAndroid::codes().waiting(), waiting);

    // A request without a callback still takes a code.
    int32_t third = RequestAndroid::request("me/scores", {}, 2, nullptr);
    EXPECT_EQ(third, second + 1);
    // Completing it must not invoke the empty std::function, which would throw.
    complete(third, "{}");
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(JavaBridgeTest, DialogCompletionsCarryTheirCodeAndTexts) {
    using vavir::jni::DialogAndroid;
    using vavir::jni::WebDialogAndroid;
    ValueMap result;
    // Starts at 1, so the 0 expected later proves that the callback ran.
    int dialogError = 1;
    int32_t code = WebDialogAndroid::show("apprequests", {{"message", Value("Help!")}},
                                          [&](int error, const ValueMap& map) {
                                              dialogError = error;
                                              result = map;
                                          });
    EXPECT_EQ(java_.cls("com/vavir/facebook/WebDialog").lastCall("show")->args,
              (std::vector<std::string>{std::to_string(code), "apprequests", "{message=Help!}"}));
    world().callNative("com/vavir/facebook/WebDialog", "nativeCompleteAppRequest", static_cast<jlong>(code),
                       0, nullptr, nullptr);
    EXPECT_EQ(dialogError, 0);
    EXPECT_EQ(result.at("request").asInt(), code);

    std::string shared;
    // The share callback takes the object first and the error second, the reverse of the web
    // dialog's.
    int32_t shareCode = DialogAndroid::presentShareDialog(
        {{"link", Value("https://example.com")}}, [&](vavir::facebook::GraphObject* object, int error) {
            shared = object->get("didCancel").asString() + "|" + object->get("completionGesture").asString() +
                     "|" + object->get("postId").asString() + "|" + std::to_string(error);
        });
    world().callNative("com/vavir/facebook/Dialog", "nativeCompleteDialog", static_cast<jlong>(shareCode),
                       true, "cancel", nullptr, 0);
    EXPECT_EQ(shared, "true|cancel||0");
    EXPECT_TRUE(DialogAndroid::canPresentShareDialog());
    java_.get<host::java::ShareDialogs>().setCanPresent(false);
    EXPECT_FALSE(DialogAndroid::canPresentShareDialog());
}

}  // namespace
