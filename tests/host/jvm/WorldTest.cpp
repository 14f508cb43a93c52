/*
 * Checks that World behaves as a JNI implementation: classes and methods are defined in C++,
 * called through an ordinary JNIEnv, and the recorded calls, results, pending exceptions and
 * reference counts are read back. The fixture owns one world with one class, to which a test adds
 * methods before looking them up. Calls go both ways, from JNI into bodies given as lambdas and
 * from callNative into entry points found by exported name or registration. A pending exception
 * has to be cleared before the next ordinary call. Misuse must abort, which death tests observe in
 * a child process.
 */
#include "host/jvm/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/JniHelper.h"
#include "host/java/android/Bundle.h"
#include "support/JavaWorld.h"

// A native entry point of a test class, found by its JNI name as the game's are.
extern "C" JNIEXPORT jstring JNICALL Java_moxiban_test_Echo_echo_1twice(JNIEnv* env, jclass, jstring text,
                                                                        jint times) {
    // In the exported name _1 stands for an underscore, so this is echo_twice of
    // moxiban/test/Echo. With "ab" and 3 it returns "ababab"; a count of zero or less gives an
    // empty string.
    std::string value = engine::JniHelper::jstring2string(env, text);
    std::string result;
    for (jint i = 0; i < times; ++i)
        result += value;
    // Left undeleted on purpose: a later test checks that the local reference count returns to its
    // start after the call.
    jstring scratch = env->NewStringUTF("a local the entry point leaves behind");
    (void)scratch;
    return engine::JniHelper::string2jstring(env, result);
}

namespace {

using host::jvm::Call;
using host::jvm::Class;
using host::jvm::World;

// JNI class names use slashes, not dots.
constexpr const char* kShapes = "moxiban/test/Shapes";

class JavaWorldTest : public ::testing::Test {
protected:
    // shapes_ is bound from java_, so java_ must be declared first; members are built in
    // declaration order.
    JavaWorldTest() : shapes_(java_.world().defineClass(kShapes)) {}

    JNIEnv* env() { return java_.env(); }
    // This and str return new local references, which tests that count references have to take
    // into account.
    jclass findClass(const char* name) { return env()->FindClass(name); }
    jstring str(const char* text) { return env()->NewStringUTF(text); }

    moxiban::testing::JavaWorld java_;
    // Refers to the class inside the world, so it is valid only as long as java_.
    Class& shapes_;
};

// The call makes the JNI call in its real C++ form, and expected holds the recorded arguments as
// text, in order.
struct ShapeCase {
    const char* signature;
    std::function<void(JNIEnv*, jclass, jmethodID)> call;
    std::vector<std::string> expected;
};

// One case per signature shape the game's calls use.
TEST_F(JavaWorldTest, EverySignatureShapeReachesItsMethodWithItsArguments) {
    // Nothing is put into this bundle, which is why it is recorded as "{}" below.
    jobject bundle = env()->NewObject(findClass("android/os/Bundle"),
                                      env()->GetMethodID(findClass("android/os/Bundle"), "<init>", "()V"));
    // Created with null elements and then filled; it is recorded as "[public_profile,
    // user_friends]".
    jobjectArray perms = env()->NewObjectArray(2, findClass("java/lang/String"), nullptr);
    env()->SetObjectArrayElement(perms, 0, str("public_profile"));
    env()->SetObjectArrayElement(perms, 1, str("user_friends"));
    // The cases capture this helper, the bundle and the array by reference, so they must run
    // before this function returns.
    auto s = [this](const char* text) { return str(text); };
    // Varargs widen a jboolean to int and a float to double, so the world has to follow the
    // signature to read them back: JNI_TRUE under Z becomes "true", and 0.25f under F becomes
    // "0.25".
    const std::vector<ShapeCase> cases = {
        {"()V", [](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m); }, {}},
        {"(Ljava/lang/String;)V",
         [&](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m, s("a")); },
         {"a"}},
        {"(Ljava/lang/String;Ljava/lang/String;)V",
         [&](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m, s("send_life"), s("42")); },
         {"send_life", "42"}},
        {"(Ljava/lang/String;I)V",
         [&](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m, s("refill"), 1200); },
         {"refill", "1200"}},
        {"(I)V", [](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m, -7); }, {"-7"}},
        {"(ZI)V",
         [](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m, JNI_TRUE, 3); },
         {"true", "3"}},
        {"(ZII)V",
         [](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m, JNI_FALSE, 5001, 2); },
         {"false", "5001", "2"}},
        {"(Ljava/lang/String;J)V",
         [&](JNIEnv* e, jclass c, jmethodID m) {
             // 5000000000 does not fit 32 bits; cut down to them it would be recorded as
             // 705032704.
             e->CallStaticVoidMethod(c, m, s("board"), static_cast<jlong>(5000000000LL));
         },
         {"board", "5000000000"}},
        {"(JLjava/lang/String;Landroid/os/Bundle;I)V",
         [&](JNIEnv* e, jclass c, jmethodID m) {
             // A negative long checks that the sign survives the full width, next to a string, an
             // object and an int.
             e->CallStaticVoidMethod(c, m, static_cast<jlong>(-1), s("me/scores"), bundle, 1);
         },
         {"-1", "me/scores", "{}", "1"}},
        {"(JLandroid/os/Bundle;)V",
         [&](JNIEnv* e, jclass c, jmethodID m) {
             // A null object is recorded as the text "null".
             e->CallStaticVoidMethod(c, m, static_cast<jlong>(9), nullptr);
         },
         {"9", "null"}},
        {"(Z[Ljava/lang/String;II)V",
         [&](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m, JNI_TRUE, perms, 3, 3); },
         {"true", "[public_profile, user_friends]", "3", "3"}},
        {"(Ljava/lang/String;[Ljava/lang/String;)I",
         [&](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticIntMethod(c, m, s("UPDATE x"), perms); },
         {"UPDATE x", "[public_profile, user_friends]"}},
        {"(I)Ljava/lang/String;",
         [](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticObjectMethod(c, m, 1234567); },
         {"1234567"}},
        {"(D)Ljava/lang/String;",
         [](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticObjectMethod(c, m, 2.5); },
         {"2.5"}},
        {"(F)V", [](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m, 0.25f); }, {"0.25"}},
        {"(ILjava/lang/String;Ljava/lang/String;)V",
         [&](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m, 499, s("item"), s("EUR")); },
         {"499", "item", "EUR"}},
        {"(IIIIIILjava/lang/String;)V",
         [&](JNIEnv* e, jclass c, jmethodID m) {
             // A string after six ints; reading one int too many or too few would misplace it.
             e->CallStaticVoidMethod(c, m, 1, 2, 3, 4, 5, 6, s("from"));
         },
         {"1", "2", "3", "4", "5", "6", "from"}},
        {"(Ljava/lang/String;ZLjava/lang/String;IIIIIIIIIIII)V",
         [&](JNIEnv* e, jclass c, jmethodID m) {
             // Fifteen arguments, with the ints numbered 1 to 12, so a slip in reading them shows
             // up at its position.
             e->CallStaticVoidMethod(c, m, s("12"), JNI_FALSE, s("orderEnd"), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                     11, 12);
         },
         {"12", "false", "orderEnd", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {"(Ljava/lang/String;ILjava/lang/String;ILjava/lang/String;Ljava/lang/String;Ljava/lang/"
         "String;IIILjava/"
         "lang/String;)V",
         [&](JNIEnv* e, jclass c, jmethodID m) {
             // Strings and ints alternate here, so each read has to use the right width for its
             // own type.
             e->CallStaticVoidMethod(c, m, s("n"), 499, s(""), 1, s("a"), s("b"), s("c"), 4, 5, 6, s(""));
         },
         {"n", "499", "", "1", "a", "b", "c", "4", "5", "6", ""}},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
         "lang/"
         "String;Ljava/lang/String;)V",
         [&](JNIEnv* e, jclass c, jmethodID m) {
             e->CallStaticVoidMethod(c, m, s("1"), s("2"), s("3"), s("4"), s("5"), s("6"), s("7"));
         },
         {"1", "2", "3", "4", "5", "6", "7"}},
    };
    jclass cls = findClass(kShapes);
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each case gets its own method name, so lastCall cannot find the record of an earlier
        // case.
        std::string name = "shape" + std::to_string(i);
        // Added without a body: the call is still recorded, and the cases with an int or String
        // result must also finish without an exception.
        shapes_.addStaticMethod(name, cases[i].signature);
        jmethodID method = env()->GetStaticMethodID(cls, name.c_str(), cases[i].signature);
        ASSERT_NE(method, nullptr) << cases[i].signature;
        cases[i].call(env(), cls, method);
        // Checked before the next round, since a call made with an exception pending aborts.
        ASSERT_FALSE(env()->ExceptionCheck()) << cases[i].signature;
        auto call = shapes_.lastCall(name);
        ASSERT_TRUE(call.has_value()) << cases[i].signature;
        EXPECT_EQ(call->args, cases[i].expected) << cases[i].signature;
        // The record must carry the signature as declared, not only the arguments.
        EXPECT_EQ(call->signature, cases[i].signature);
    }
}

TEST_F(JavaWorldTest, ResultsComeBackAsTheirTypesInEveryCallForm) {
    // Each body answers through the return function that matches the last letter of its signature.
    shapes_.addStaticMethod("count", "(I)I", [](Call& call) { call.returnInt(call.intArg(0) * 2); });
    shapes_.addStaticMethod("space", "()J", [](Call& call) { call.returnLong(6000000000LL); });
    shapes_.addStaticMethod("eof", "()Z", [](Call& call) { call.returnBool(true); });
    shapes_.addStaticMethod("field", "(I)D", [](Call& call) { call.returnDouble(call.intArg(0) + 0.5); });
    shapes_.addStaticMethod("ratio", "(F)F", [](Call& call) { call.returnFloat(call.floatArg(0) * 2); });
    // stringArg is optional, because a Java string may be null; value_or supplies the text in that
    // case.
    shapes_.addStaticMethod("name", "(Ljava/lang/String;)Ljava/lang/String;",
                            [](Call& call) { call.returnString("hi " + call.stringArg(0).value_or("?")); });
    jclass cls = findClass(kShapes);
    auto id = [&](const char* name, const char* sig) { return env()->GetStaticMethodID(cls, name, sig); };

    EXPECT_EQ(env()->CallStaticIntMethod(cls, id("count", "(I)I"), 21), 42);
    // Beyond 32 bits, so a result passed through an int would not match.
    EXPECT_EQ(env()->CallStaticLongMethod(cls, id("space", "()J")), 6000000000LL);
    EXPECT_EQ(env()->CallStaticBooleanMethod(cls, id("eof", "()Z")), JNI_TRUE);
    EXPECT_DOUBLE_EQ(env()->CallStaticDoubleMethod(cls, id("field", "(I)D"), 2), 2.5);
    // The argument is widened to double on the way in and must arrive as a float again: 1.25
    // doubled is 2.5.
    EXPECT_FLOAT_EQ(env()->CallStaticFloatMethod(cls, id("ratio", "(F)F"), 1.25f), 2.5f);
    auto text = static_cast<jstring>(
        env()->CallStaticObjectMethod(cls, id("name", "(Ljava/lang/String;)Ljava/lang/String;"), str("Ana")));
    EXPECT_EQ(engine::JniHelper::jstring2string(env(), text), "hi Ana");

    // The A form reads arguments from jvalue unions and not from varargs, so the member set has to
    // match the signature: i for I, f for F.
    jvalue args[1];
    args[0].i = 5;
    EXPECT_EQ(env()->CallStaticIntMethodA(cls, id("count", "(I)I"), args), 10);
    // Overwrites the int in the same union, and no widening to double takes place on this path.
    args[0].f = 3.0f;
    EXPECT_FLOAT_EQ(env()->CallStaticFloatMethodA(cls, id("ratio", "(F)F"), args), 6.0f);
}

TEST_F(JavaWorldTest, InstanceMethodsAndConstructorsWorkOnBundles) {
    jclass bundleClass = findClass("android/os/Bundle");
    jmethodID init = env()->GetMethodID(bundleClass, "<init>", "()V");
    jmethodID putString =
        env()->GetMethodID(bundleClass, "putString", "(Ljava/lang/String;Ljava/lang/String;)V");
    // NewObject runs the constructor whose ID was looked up as "<init>"; constructors return V in
    // their signature.
    jobject bundle = env()->NewObject(bundleClass, init);
    env()->CallVoidMethod(bundle, putString, str("fields"), str("id,name"));
    // The second entry goes in through the array form, so both call forms are tried on the same
    // object.
    jvalue args[2];
    args[0].l = str("score");
    args[1].l = str("1234");
    env()->CallVoidMethodA(bundle, putString, args);

    // resolve gives the C++ object behind the reference, and the cast yields null if it is not a
    // bundle.
    auto object = std::dynamic_pointer_cast<host::java::BundleObject>(java_.world().resolve(bundle));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->getString("fields"), "id,name");
    // Both entries are there, so the second putString added to the bundle and did not replace the
    // first.
    EXPECT_EQ(object->describe(), "{fields=id,name, score=1234}");
    // Every Java class extends Object, while a bundle is no String.
    EXPECT_EQ(env()->IsInstanceOf(bundle, findClass("java/lang/Object")), JNI_TRUE);
    EXPECT_EQ(env()->IsInstanceOf(bundle, findClass("java/lang/String")), JNI_FALSE);
}

// A null method means that the class lookup itself is the one expected to fail.
struct LookupCase {
    const char* className;
    const char* method;
    const char* signature;
    bool isStatic;
    const char* error;
};

TEST_F(JavaWorldTest, AFailedLookupAnswersNullWithAPendingError) {
    // One static and one instance method, so the cases can ask for each in the wrong way.
    shapes_.addStaticMethod("start", "()V");
    shapes_.addMethod("size", "()I");
    const LookupCase cases[] = {
        {"com/example/Missing", nullptr, nullptr, true, "java/lang/NoClassDefFoundError"},
        {kShapes, "absent", "()V", true, "java/lang/NoSuchMethodError"},
        {kShapes, "start", "(I)V", true, "java/lang/NoSuchMethodError"},  // the signature is exact
        {kShapes, "start", "()V", false, "java/lang/NoSuchMethodError"},  // static, asked as instance
        {kShapes, "size", "()I", true, "java/lang/NoSuchMethodError"},    // instance, asked as static
    };
    for (const LookupCase& c : cases) {
        jclass cls = findClass(c.className);
        if (c.method) {
            ASSERT_NE(cls, nullptr);
            jmethodID id = c.isStatic ? env()->GetStaticMethodID(cls, c.method, c.signature)
                                      : env()->GetMethodID(cls, c.method, c.signature);
            EXPECT_EQ(id, nullptr) << c.method << c.signature;
        } else {
            EXPECT_EQ(cls, nullptr);
        }
        ASSERT_TRUE(env()->ExceptionCheck());
        // The error is fetched before the clear, as nothing would be left to fetch after it. The
        // clear must then come before findClass, which is an ordinary call again.
        jthrowable error = env()->ExceptionOccurred();
        env()->ExceptionClear();
        EXPECT_EQ(env()->IsInstanceOf(error, findClass(c.error)), JNI_TRUE) << c.error;
    }
}

TEST_F(JavaWorldTest, AJavaExceptionThrownByABodyIsPendingForTheCaller) {
    shapes_.addStaticMethod("fail", "()I", [](Call&) {
        // The C++ exception must not escape through the JNI call; it is turned into a pending Java
        // exception.
        throw host::jvm::JavaException("java/lang/IllegalStateException", "closed");
    });
    jclass cls = findClass(kShapes);
    // The body threw before giving a result, so the caller sees 0. Only ExceptionCheck tells this
    // apart from a real 0.
    EXPECT_EQ(env()->CallStaticIntMethod(cls, env()->GetStaticMethodID(cls, "fail", "()I")), 0);
    ASSERT_TRUE(env()->ExceptionCheck());
    EXPECT_EQ(java_.world().resolve(env()->ExceptionOccurred())->describe(),
              "java/lang/IllegalStateException: closed");
    env()->ExceptionClear();
    EXPECT_FALSE(env()->ExceptionCheck());
}

TEST_F(JavaWorldTest, LocalReferencesLiveInTheirFrame) {
    // Counts are compared with this base, since the fixture may already hold references.
    size_t base = java_.world().localRefCount();
    ASSERT_EQ(env()->PushLocalFrame(4), JNI_OK);
    str("dropped with the frame");
    jstring kept = str("kept");
    // Both strings count, although the reference to the first was thrown away: a local lives until
    // it is deleted or its frame ends.
    EXPECT_EQ(java_.world().localRefCount(), base + 2);
    // Drops the two locals and makes a new reference to the kept object in the outer frame, hence
    // base + 1. The old value in kept is no longer valid.
    jobject survivor = env()->PopLocalFrame(kept);
    EXPECT_EQ(java_.world().localRefCount(), base + 1);
    EXPECT_EQ(engine::JniHelper::jstring2string(env(), static_cast<jstring>(survivor)), "kept");
    env()->DeleteLocalRef(survivor);
    EXPECT_EQ(java_.world().localRefCount(), base);

    // A method body's own locals go with its frame; only the result reaches the caller.
    shapes_.addStaticMethod("make", "()Ljava/lang/String;", [](Call& call) {
        // Ten references that must not be seen by the caller.
        for (int i = 0; i < 10; ++i)
            call.env()->NewStringUTF("scratch");
        call.returnString("made");
    });
    jclass cls = findClass(kShapes);
    // Taken again after findClass, because cls is itself a local reference.
    base = java_.world().localRefCount();
    jobject made =
        env()->CallStaticObjectMethod(cls, env()->GetStaticMethodID(cls, "make", "()Ljava/lang/String;"));
    // Only the returned string was added; the ten scratch strings are gone.
    EXPECT_EQ(java_.world().localRefCount(), base + 1);
    env()->DeleteLocalRef(made);

    jobject global = env()->NewGlobalRef(cls);
    EXPECT_EQ(env()->GetObjectRefType(global), JNIGlobalRefType);
    EXPECT_EQ(env()->GetObjectRefType(cls), JNILocalRefType);
    // Measured just before the delete, so other global references in the world do not matter.
    size_t globals = java_.world().globalRefCount();
    env()->DeleteGlobalRef(global);
    EXPECT_EQ(java_.world().globalRefCount(), globals - 1);
}

TEST_F(JavaWorldTest, StringsKeepTheirCharactersAndUseModifiedUtf8) {
    // The length is given because the text contains a NUL, which would end it early. The five
    // units are a, NUL, two surrogates for the emoji, and é.
    const std::u16string chars(u"a\u0000\U0001F600\u00e9", 5);
    jstring text =
        env()->NewString(reinterpret_cast<const jchar*>(chars.data()), static_cast<jsize>(chars.size()));
    EXPECT_EQ(env()->GetStringLength(text), 5);
    // NUL as C0 80 and the emoji as two 3-byte surrogates, never a 4-byte form.
    const std::string modified = "a\xC0\x80\xED\xA0\xBD\xED\xB8\x80\xC3\xA9";
    // 1 + 2 + 6 + 2 makes 11 bytes.
    EXPECT_EQ(env()->GetStringUTFLength(text), static_cast<jsize>(modified.size()));
    const char* utf = env()->GetStringUTFChars(text, nullptr);
    // The encoded NUL contains no zero byte, so building a string from the bare pointer does not
    // stop at it.
    EXPECT_EQ(std::string(utf), modified);
    env()->ReleaseStringUTFChars(text, utf);
    const jchar* units = env()->GetStringChars(text, nullptr);
    // These units do contain a zero, so the length has to be passed.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(units), chars.size()), chars);
    env()->ReleaseStringChars(text, units);
    // Each Get call was paired with its Release, which brings the count of open buffers back to
    // zero.
    EXPECT_EQ(java_.world().openStringBuffers(), 0u);

    jstring back = env()->NewStringUTF(modified.c_str());
    // The way back must restore the same characters, checked against the engine's own conversion
    // of the five units.
    EXPECT_EQ(World::stringValue(java_.world().resolve(back)), engine::JniHelper::utf16ToUtf8(chars));
}

TEST_F(JavaWorldTest, ObjectArraysCheckBoundsAndElementTypes) {
    jobjectArray array = env()->NewObjectArray(1, findClass("java/lang/String"), nullptr);
    EXPECT_EQ(env()->GetArrayLength(array), 1);
    EXPECT_EQ(env()->GetObjectArrayElement(array, 0), nullptr);
    // Past the end the answer is null as well, the same as for the empty slot above; only the
    // pending exception tells the two apart.
    EXPECT_EQ(env()->GetObjectArrayElement(array, 1), nullptr);
    EXPECT_TRUE(env()->ExceptionCheck());
    env()->ExceptionClear();

    jclass bundleClass = findClass("android/os/Bundle");
    jobject bundle = env()->NewObject(bundleClass, env()->GetMethodID(bundleClass, "<init>", "()V"));
    // A String array refuses a bundle, and the message names the class of the refused object.
    env()->SetObjectArrayElement(array, 0, bundle);
    ASSERT_TRUE(env()->ExceptionCheck());
    EXPECT_EQ(java_.world().resolve(env()->ExceptionOccurred())->describe(),
              "java/lang/ArrayStoreException: android/os/Bundle");
    env()->ExceptionClear();

    // An Object array takes both a bundle and another array, since each of them is an Object.
    jobjectArray objects = env()->NewObjectArray(2, findClass("java/lang/Object"), nullptr);
    env()->SetObjectArrayElement(objects, 0, bundle);
    env()->SetObjectArrayElement(objects, 1, array);
    EXPECT_FALSE(env()->ExceptionCheck());
}

TEST_F(JavaWorldTest, NativeEntryPointsAreFoundByTheirJniNames) {
    EXPECT_EQ(World::nativeName("com/vavir/facebook/Request", "nativeCallback"),
              "Java_com_vavir_facebook_Request_nativeCallback");
    // Characters with a meaning in the mangled name are escaped: underscore becomes _1, semicolon
    // _2 and bracket _3, while a slash becomes a plain underscore.
    EXPECT_EQ(World::nativeName("a_b/C;", "m[x"), "Java_a_1b_C_2_m_3x");
    // Other characters become _0 and four hex digits; é is 00e9, which gives _000e9.
    EXPECT_EQ(World::nativeName("caf\u00e9/X", "y"), "Java_caf_000e9_X_y");

    java_.world().defineClass("moxiban/test/Echo");
    size_t base = java_.world().localRefCount();
    // The template argument names the result type, and the C string is handed to the native as a
    // jstring.
    auto result = java_.world().callNative<jstring>("moxiban/test/Echo", "echo_twice", "ab", 3);
    // The result goes to stringValue without resolve, so it is the object itself and not a local
    // reference. That is why the count below can be back at its base.
    EXPECT_EQ(World::stringValue(result), "ababab");
    // The native's arguments and its own locals went with its frame.
    EXPECT_EQ(java_.world().localRefCount(), base);

    // A missing entry point is no error: hasNative says no, and the call answers zero.
    EXPECT_FALSE(java_.world().hasNative("moxiban/test/Echo", "missing"));
    EXPECT_EQ(java_.world().callNative<jint>("moxiban/test/Echo", "missing"), 0);

    using Native = jint (*)(JNIEnv*, jclass, jint);
    Native doubler = [](JNIEnv*, jclass, jint v) { return v * 2; };
    // Registration serves functions that are not exported under a JNI name, such as this lambda.
    java_.world().registerNative("moxiban/test/Echo", "twice", reinterpret_cast<void*>(doubler));
    EXPECT_EQ(java_.world().callNative<jint>("moxiban/test/Echo", "twice", 21), 42);
}

TEST_F(JavaWorldTest, ADeclaredEntryPointIsCalledOnlyWithItsSignature) {
    Class& echo = java_.world().defineClass("moxiban/test/Echo");
    // From here on callNative compares the argument and result types with this declaration before
    // it calls.
    echo.declareNative("echo_twice", "(Ljava/lang/String;I)Ljava/lang/String;");
    EXPECT_EQ(
        World::stringValue(java_.world().callNative<jstring>("moxiban/test/Echo", "echo_twice", "ab", 2)),
        "abab");
    // A null is accepted where a String is declared.
    EXPECT_EQ(
        World::stringValue(java_.world().callNative<jstring>("moxiban/test/Echo", "echo_twice", nullptr, 1)),
        "");
    // A long where the int goes, or the wrong result, would reach the function as garbage.
    EXPECT_DEATH(java_.world().callNative<jstring>("moxiban/test/Echo", "echo_twice", "ab", jlong{2}),
                 "called as \\(LJ\\)L but declared");
    // The result type belongs to the check: asking for a jint from a method that returns a String
    // aborts.
    EXPECT_DEATH(java_.world().callNative<jint>("moxiban/test/Echo", "echo_twice", "ab", 2), "declared");
    // Leaving out the int aborts too.
    EXPECT_DEATH(java_.world().callNative<jstring>("moxiban/test/Echo", "echo_twice", "ab"), "declared");
}

TEST_F(JavaWorldTest, LaterAnswersWaitForTheNextDrainUnlessImmediate) {
    int delivered = 0;
    // The callback holds a reference to delivered, so it has to run before the test returns.
    java_.world().deliverLater([&] { ++delivered; });
    EXPECT_EQ(delivered, 0);
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(delivered, 1);

    // In this mode the callback runs inside deliverLater, so the count rises without a drain.
    java_.world().setDeliverImmediately(true);
    java_.world().deliverLater([&] { ++delivered; });
    EXPECT_EQ(delivered, 2);
}

TEST_F(JavaWorldTest, TheEnginesEnvIsTheWorldsEnvOfTheCallingThread) {
    EXPECT_EQ(engine::JniHelper::getJavaVM(), java_.world().getJavaVM());
    EXPECT_EQ(engine::JniHelper::getEnv(), env());
    engine::JniMethodInfo info;
    // Unlike a bare JNI lookup, the helper reports failure by returning false and leaves no
    // exception pending.
    EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, "com/example/Missing", "x", "()V"));
    EXPECT_FALSE(env()->ExceptionCheck());
    shapes_.addStaticMethod("start", "()V");
    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, kShapes, "start", "()V"));
    EXPECT_EQ(info.env, env());
    // A successful lookup leaves a local class reference in info, and the caller has to delete it.
    env()->DeleteLocalRef(info.classID);
}

using JavaWorldDeathTest = JavaWorldTest;

// GoogleTest runs suites whose names end in DeathTest before the others, hence the alias. Each
// statement runs in a child process, so the references it deletes and the exceptions it leaves
// pending do not reach the checks after it.
TEST_F(JavaWorldDeathTest, MisuseAVmWouldNotSurviveAborts) {
    shapes_.addStaticMethod("start", "()V");
    jclass cls = findClass(kShapes);
    jmethodID start = env()->GetStaticMethodID(cls, "start", "()V");
    EXPECT_DEATH(env()->GetFieldID(cls, "x", "I"), "GetFieldID");
    // The method returns V but is called through the int form, so no result of the right type
    // exists.
    EXPECT_DEATH(env()->CallStaticIntMethod(cls, start), "does not answer what this call form expects");
    // The failed FindClass leaves its error pending, and the next call aborts instead of running
    // the method.
    EXPECT_DEATH(
        {
            env()->FindClass("com/example/Missing");
            env()->CallStaticVoidMethod(cls, start);
        },
        "pending exception");
    // The variable still holds the old handle after the delete, and using it must be noticed.
    EXPECT_DEATH(
        {
            jstring text = env()->NewStringUTF("gone");
            env()->DeleteLocalRef(text);
            env()->GetStringLength(text);
        },
        "invalid reference");
    // This is the emoji in standard four-byte UTF-8, which JNI does not accept; the six-byte
    // surrogate form in the strings test is accepted.
    EXPECT_DEATH(env()->NewStringUTF("\xF0\x9F\x98\x80"), "modified UTF-8");
    EXPECT_DEATH(env()->GetStringUTFChars(nullptr, nullptr), "null string");
    shapes_.addStaticMethod("take", "(Landroid/os/Bundle;)V");
    // The argument is checked against the declared class, so a String where a Bundle belongs
    // aborts.
    EXPECT_DEATH(
        env()->CallStaticVoidMethod(cls, env()->GetStaticMethodID(cls, "take", "(Landroid/os/Bundle;)V"),
                                    env()->NewStringUTF("not a bundle")),
        "not a android/os/Bundle");
}

// Handles must not be mistaken for those of a newer world, even when the newer one is in the same
// process.
TEST(JavaWorldLifetime, AReferenceFromAnEarlierWorldIsCaught) {
    jobject stale = nullptr;
    {
        moxiban::testing::JavaWorld first;
        // A global reference does not end with a frame, so only the end of its world can make this
        // one invalid.
        stale = first.env()->NewGlobalRef(first.env()->FindClass("java/lang/String"));
    }
    moxiban::testing::JavaWorld second;
    EXPECT_DEATH(second.env()->GetObjectClass(stale), "invalid reference");
}

}  // namespace
