/*
 * Calls four Java helper classes as native game code would, through static JNI lookups, and
 * compares the answers with values set or read on the C++ side. Each test builds its own
 * JavaWorld, which supplies the JNIEnv, the settings, the writable folder and the helper objects.
 * A setter used on the object from java.get must show up in what the JNI call on the same class
 * answers. Connectivity reports travel through MainThreadQueue, so a test has to drain it before
 * it looks for them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/JniHelper.h"
#include "host/java/app/ConnectivityHelper.h"
#include "host/java/app/DBHelper.h"
#include "host/java/app/DeviceHelper.h"
#include "host/java/app/EnvironmentHelper.h"
#include "support/JavaWorld.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using host::java::ConnectivityHelper;
using host::java::DBHelper;
using host::java::DeviceHelper;
using host::java::EnvironmentHelper;

// Static calls on one host class, as the game makes them.
class StaticCaller {
public:
    // The class is looked up once, and cls_ keeps that local reference, so a caller must not be
    // used after the JavaWorld behind its env is gone.
    StaticCaller(JNIEnv* env, const std::string& className)
        : env_(env), cls_(env->FindClass(className.c_str())) {}

    // Looks the ID up on every call. EXPECT_NE is used because ASSERT_NE needs a function
    // returning void; a failed lookup is therefore recorded with its name and signature, and the
    // test goes on.
    jmethodID method(const char* name, const char* signature) {
        jmethodID id = env_->GetStaticMethodID(cls_, name, signature);
        EXPECT_NE(id, nullptr) << name << signature;
        return id;
    }
    // The arguments travel as C varargs, so nothing converts them to the signature: pass a jint
    // for I, a double for D and a jstring for a String.
    template <typename... A>
    std::string string(const char* name, const char* signature, A... args) {
        auto result =
            static_cast<jstring>(env_->CallStaticObjectMethod(cls_, method(name, signature), args...));
        // The characters are copied out before the reference is deleted; after that the jstring
        // can no longer be read.
        std::string text = engine::JniHelper::jstring2string(env_, result);
        env_->DeleteLocalRef(result);
        return text;
    }
    // The signature is fixed to ()J, so this fits only methods that take no parameters.
    template <typename... A>
    jlong longValue(const char* name, A... args) {
        return env_->CallStaticLongMethod(cls_, method(name, "()J"), args...);
    }
    template <typename... A>
    jint intValue(const char* name, const char* signature, A... args) {
        return env_->CallStaticIntMethod(cls_, method(name, signature), args...);
    }
    template <typename... A>
    void voidCall(const char* name, const char* signature, A... args) {
        env_->CallStaticVoidMethod(cls_, method(name, signature), args...);
    }
    // Gives a new local reference, which the tests pass straight into a call and do not delete.
    jstring str(const std::string& text) { return engine::JniHelper::string2jstring(env_, text); }

private:
    JNIEnv* env_;
    jclass cls_;
};

// An ofstream does not create folders, so the parents are made first. The temporary stream closes
// at the end of its statement, which puts the text in the file before the next step reads it.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A missing file reads as an empty string, so a comparison with expected text fails instead of
// throwing.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DeviceHelper, AnswersFromTheHostSettingsAndTheInjectedClock) {
    moxiban::testing::JavaWorld java([](host::java::HostSettings& s) {
        s.bundleId = "com.example.dev";
        s.bundleVersion = "2.3.1";
    });
    StaticCaller device(java.env(), DeviceHelper::className());
    // The world's clock answers fixed constants, which is why exact equality can be asked for.
    EXPECT_EQ(device.longValue("getTimeStamp"), moxiban::testing::JavaWorld::kTimeStamp);
    EXPECT_EQ(device.longValue("getTickCount"), moxiban::testing::JavaWorld::kTickCount);
    java.get<DeviceHelper>().setTickCount(5030);
    EXPECT_EQ(device.longValue("getTickCount"), 5030);
    // 7LL << 32 is 30064771072, whose low 32 bits are zero; an answer squeezed through an int
    // would come back as 0.
    java.get<DeviceHelper>().setAvailableSpace(7LL << 32);
    EXPECT_EQ(device.longValue("getAvailableSpace"), 7LL << 32);
    EXPECT_GT(device.longValue("getMemory"), 0);
    EXPECT_EQ(device.string("getBundleId", "()Ljava/lang/String;"), "com.example.dev");
    EXPECT_EQ(device.string("getBundleVersion", "()Ljava/lang/String;"), "2.3.1");

    device.voidCall("openURL", "(Ljava/lang/String;)V", device.str("https://example.com/help"));
    device.voidCall("sendEmail", "(Ljava/lang/String;Ljava/lang/String;)V", device.str("1234"),
                    device.str("Ana"));
    // The class records the calls made on it, and lastCall reads back the newest one for a method
    // name.
    host::jvm::Class& cls = java.cls(DeviceHelper::className());
    EXPECT_EQ(cls.lastCall("openURL")->args, std::vector<std::string>{"https://example.com/help"});
    // The extra parentheses keep the macro from splitting the braces at the comma; the
    // single-element list above has no comma.
    EXPECT_EQ(cls.lastCall("sendEmail")->args, (std::vector<std::string>{"1234", "Ana"}));
}

struct NumberCase {
    const char* locale;
    const char* method;
    // Held as a double for every row; the loop casts it to jint for the int method.
    double value;
    const char* expected;
};

TEST(DeviceHelper, FormatsNumbersInTheDeviceLocale) {
    // The rows cover the grouping mark per locale, at most three fraction digits (0.12345 gives
    // 0.123), no trailing zeros (2.0 gives 2), and a negative that rounds to zero and loses its
    // sign (-0.0001 gives 0).
    const NumberCase cases[] = {
        {"en", "getFormattedNumberInt", 1234567, "1,234,567"},
        {"en", "getFormattedNumberInt", -1000, "-1,000"},
        {"en", "getFormattedNumberInt", 999, "999"},
        {"de", "getFormattedNumberInt", 1234567, "1.234.567"},
        {"fr", "getFormattedNumberInt", 1234, "1\u202f234"},
        {"en", "getFormattedNumberDouble", 1234.5, "1,234.5"},
        {"es", "getFormattedNumberDouble", 1234.5, "1.234,5"},
        {"en", "getFormattedNumberDouble", 0.12345, "0.123"},
        {"en", "getFormattedNumberFloat", 2.0, "2"},
        {"en", "getFormattedNumberDouble", -0.0001, "0"},
    };
    for (const NumberCase& c : cases) {
        // The locale is set while the world is built, so each case needs a new one.
        moxiban::testing::JavaWorld java([&](host::java::HostSettings& s) { s.locale = c.locale; });
        StaticCaller device(java.env(), DeviceHelper::className());
        // Wrapped in std::string because comparing two char pointers would compare addresses. The
        // float and double methods share the (D) signature.
        std::string text = std::string(c.method) == "getFormattedNumberInt"
                               ? device.string(c.method, "(I)Ljava/lang/String;", static_cast<jint>(c.value))
                               : device.string(c.method, "(D)Ljava/lang/String;", c.value);
        EXPECT_EQ(text, c.expected) << c.locale << " " << c.method << " " << c.value;
    }
}

TEST(DeviceHelper, DownloadedFilesBecomeTheInstalledContent) {
    moxiban::testing::JavaWorld java;
    StaticCaller device(java.env(), DeviceHelper::className());
    const fs::path root = java.writablePath();
    EXPECT_EQ(device.string("getDownloadDir", "(Ljava/lang/String;)Ljava/lang/String;",
                            device.str("descriptor.xml")),
              (root / "download/descriptor.xml").string());
    EXPECT_EQ(device.string("getFinalDir", "(Ljava/lang/String;)Ljava/lang/String;", device.str("")),
              (root / "content/").string());
    EXPECT_TRUE(fs::is_directory(root / "download"));

    // Three cases for the move: level_1 is only installed, level_2 is in both folders, level_81 is
    // only downloaded. The move must keep the first, replace the second and add the third.
    writeFile(root / "content/levels/level_1.xml", "old 1");
    writeFile(root / "content/levels/level_2.xml", "old 2");
    writeFile(root / "download/levels/level_2.xml", "new 2");
    writeFile(root / "download/levels/level_81.xml", "new 81");
    device.voidCall("moveDownloadedDir", "()V");
    EXPECT_EQ(readFile(root / "content/levels/level_1.xml"), "old 1");
    EXPECT_EQ(readFile(root / "content/levels/level_2.xml"), "new 2");
    EXPECT_EQ(readFile(root / "content/levels/level_81.xml"), "new 81");
    // The files are moved, not copied, so the download side is empty of them afterwards.
    EXPECT_FALSE(fs::exists(root / "download/levels/level_2.xml"));

    // removeFile takes the full path, unlike getDownloadDir, which takes a name.
    device.voidCall("removeFile", "(Ljava/lang/String;)V",
                    device.str((root / "content/levels/level_1.xml").string()));
    EXPECT_FALSE(fs::exists(root / "content/levels/level_1.xml"));
    // level_2 and level_81 are still inside, so the folder has to go together with its contents.
    device.voidCall("removeFinalDir", "()V");
    EXPECT_FALSE(fs::exists(root / "content"));
}

// Kept at file level because a JNI entry point is a plain function with no room for test state.
int connectivityReports = 0;
jint reportedStatus = -1;

// Asks the class for its status from inside the report, so reportedStatus holds the value at
// delivery, not the one at the time of the change.
void JNICALL onConnectivityChanged(JNIEnv* env, jclass cls) {
    ++connectivityReports;
    reportedStatus = env->CallStaticIntMethod(cls, env->GetStaticMethodID(cls, "isConnected", "()I"));
}

TEST(ConnectivityHelper, AChangeReachesTheGameAtTheNextFrame) {
    moxiban::testing::JavaWorld java;
    java.world().registerNative(ConnectivityHelper::className(), ConnectivityHelper::kChangeEntryPoint,
                                reinterpret_cast<void*>(&onConnectivityChanged));
    // Starts the count afresh, so running the test again in the same process still works.
    connectivityReports = 0;
    StaticCaller connectivity(java.env(), ConnectivityHelper::className());
    EXPECT_EQ(connectivity.intValue("isConnected", "()I"), 1);

    auto& helper = java.get<ConnectivityHelper>();
    helper.setStatus(0);
    // Setting the status only queues the report; nothing has run until the drain, which plays the
    // part of the next frame.
    EXPECT_EQ(connectivityReports, 0);
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(connectivityReports, 1);
    EXPECT_EQ(reportedStatus, 0);

    // The status is already 0, so this is no change and the count stays at 1.
    helper.setStatus(0);
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(connectivityReports, 1);
    helper.setStatus(2);
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_EQ(connectivityReports, 2);
    EXPECT_EQ(reportedStatus, 2);
}

TEST(EnvironmentHelper, AsksTheGameWhetherThisIsTheProductionBuild) {
    moxiban::testing::JavaWorld java;
    auto& environment = java.get<EnvironmentHelper>();
    // With no entry point registered, the answer is false.
    EXPECT_FALSE(environment.isProductionBuild());
    using Query = jboolean (*)(JNIEnv*, jclass);
    // A lambda without captures converts to this function pointer type, which can then be cast to
    // void* for registration.
    Query production = [](JNIEnv*, jclass) -> jboolean { return JNI_TRUE; };
    java.world().registerNative(EnvironmentHelper::className(), EnvironmentHelper::kProductionEntryPoint,
                                reinterpret_cast<void*>(production));
    // The same helper object changes its answer, so the entry point is asked at each query and not
    // remembered from the first.
    EXPECT_TRUE(environment.isProductionBuild());
}

TEST(DBHelper, KeepsThePassPhraseOutOfLogsAndRefusesAWrongOne) {
    // Declared before the world, so it is already capturing while the world starts and still there
    // while the world is destroyed.
    moxiban::testing::LogCapture logs;
    moxiban::testing::JavaWorld java;
    StaticCaller db(java.env(), DBHelper::className());
    const char* init = "(Ljava/lang/String;Ljava/lang/String;)V";
    db.voidCall("InitializeSQLCipher", init, db.str("test.db"), db.str("secret-phrase"));
    ASSERT_TRUE(java.get<DBHelper>().isOpen());
    // Leaves a table in the file, so the second opening meets an existing database and not a new
    // one.
    EXPECT_EQ(java.get<DBHelper>().execDML("create table t (id INTEGER PRIMARY KEY, name TEXT)", {}), 0);
    db.voidCall("closeDB", "()V");

    db.voidCall("InitializeSQLCipher", init, db.str("test.db"), db.str("another-phrase"));
    EXPECT_FALSE(java.get<DBHelper>().isOpen());
    // With the database closed, a statement answers 1 like any other failure.
    EXPECT_EQ(java.get<DBHelper>().execDML("insert into t (id) values (?)", {"1"}), 1);

    auto call = java.cls(DBHelper::className()).lastCall("InitializeSQLCipher");
    EXPECT_EQ(call->args, (std::vector<std::string>{"test.db", "<redacted>"}));
    for (const std::string& line : logs.lines()) {
        // Both pass phrases contain this word, so one search covers the two of them.
        EXPECT_EQ(line.find("phrase"), std::string::npos) << line;
        EXPECT_EQ(line.find(java.settings().databaseKey), std::string::npos) << line;
    }
}

struct StatementCase {
    const char* sql;
    std::vector<std::string> values;
    int expected;
};

TEST(DBHelper, ExecDMLAnswersOneForAnyFailure) {
    moxiban::testing::JavaWorld java;
    auto& db = java.get<DBHelper>();
    db.initialize("statements.db", "");
    ASSERT_EQ(db.execDML("create table t (id INTEGER PRIMARY KEY, name TEXT)", {}), 0);
    // The cases run in order on one table: the second fails only because the first has already
    // taken id 1.
    const StatementCase cases[] = {
        {"insert into t (id, name) values (?, ?)", {"1", "a"}, 0},
        {"insert into t (id, name) values (?, ?)", {"1", "again"}, 1},  // primary key taken
        {"insert into t (id, name) values (?, ?)", {"2"}, 1},           // a value missing
        {"insert into t (id) values (?); drop table t", {"3"}, 1},      // two statements
        {"insert into missing (id) values (?)", {"4"}, 1},              // no such table
        {"", {}, 1},
    };
    for (const StatementCase& c : cases)
        EXPECT_EQ(db.execDML(c.sql, c.values), c.expected) << c.sql;
    // The second statement of the rejected text never ran.
    db.createQuery("select count(*) from t", {});
    StaticCaller cursor(java.env(), DBHelper::className());
    // Only the first case left a row. Had the one with id 2 or 3 been inserted despite its
    // failure, the count would be higher.
    EXPECT_EQ(cursor.intValue("getIntField", "(I)I", 0), 1);
}

}  // namespace
