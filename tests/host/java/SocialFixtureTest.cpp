// The runner's scripted social network: a fixture file becomes the session's start and the graph
// service's answers; a file it cannot use says why.
#include "host/java/facebook/SocialFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/JniHelper.h"
#include "host/java/facebook/GraphService.h"
#include "host/java/facebook/SocialSession.h"
#include "support/JavaWorld.h"
#include "support/TempDir.h"

namespace {

// What the graph service answered, as the game's entry point would have received it.
std::vector<std::string> answers;

// Joins code, error and JSON with spaces, so code 7 with error 0 reads "7 0 {...}". The fourth
// argument after the class, a string, is left out of the record.
void JNICALL recordAnswer(JNIEnv* env, jclass, jlong code, jint error, jstring, jstring json) {
    answers.push_back(std::to_string(code) + " " + std::to_string(error) + " " +
                      engine::JniHelper::jstring2string(env, json));
}

class SocialFixtureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list lives at file level and outlasts each fixture object, so answers from an
        // earlier test are dropped here.
        answers.clear();
        java.world().registerNative(host::java::GraphService::kClass, "nativeCallback",
                                    reinterpret_cast<void*>(&recordAnswer));
    }
    host::java::SocialSession& session() { return java.get<host::java::SocialSession>(); }
    host::java::GraphService& graph() { return java.get<host::java::GraphService>(); }
    // Writes the text to the same file name each time and returns the loader's error, which is
    // empty on success.
    std::string load(const std::string& content) {
        return host::java::loadSocialFixture(folder.write("fixture.json", content), session(), graph());
    }
    // The answer to one graph request, as the game would ask for it.
    std::string ask(int method, const std::string& path) {
        JNIEnv* env = java.env();
        jclass cls = env->FindClass(host::java::GraphService::kClass);
        jmethodID request =
            env->GetStaticMethodID(cls, "request", "(JLjava/lang/String;Landroid/os/Bundle;I)V");
        jstring graphPath = env->NewStringUTF(path.c_str());
        // The cast matters because varargs would otherwise pass an int where the signature has J.
        // The 7 is the request code, which comes back at the front of each answer.
        env->CallStaticVoidMethod(cls, request, static_cast<jlong>(7), graphPath, nullptr, method);
        env->DeleteLocalRef(graphPath);
        env->DeleteLocalRef(cls);
        // The answer is queued, so it reaches recordAnswer during this drain; the newest entry is
        // then the one wanted.
        engine::MainThreadQueue::getInstance().drain();
        return answers.empty() ? "" : answers.back();
    }

    // Declared before the world, so the folder outlives it.
    moxiban::testing::TempDir folder;
    moxiban::testing::JavaWorld java;
};

TEST_F(SocialFixtureTest, AFileItCannotUseSaysWhy) {
    // The last row has an id, but as a number; only a string id is accepted.
    struct Case {
        const char* content;
        const char* error;
    } cases[] = {
        {"not json", " is not a JSON object"},
        {"[1, 2]", " is not a JSON object"},
        {R"({"friends": []})", R"( has no "user" with an "id")"},
        {R"({"user": {"id": 100001}})", R"( has no "user" with an "id")"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(load(c.content), folder.file("fixture.json") + c.error) << c.content;
    EXPECT_EQ(host::java::loadSocialFixture(folder.file("none.json"), session(), graph()),
              "cannot read " + folder.file("none.json"));

    // A player who never logged in has no token: the service answers only with the error.
    ASSERT_EQ(load(R"({"user": {"id": "1"}})"), "");
    EXPECT_EQ(session().state(), 1);
    EXPECT_FALSE(session().hasToken());
    // Six characters hold the code and the error, "7 190 "; the JSON after them is not compared.
    EXPECT_EQ(ask(0, "me").substr(0, 6), "7 190 ");
}

TEST_F(SocialFixtureTest, ALoggedInPlayerStartsWithAKeptTokenAndItsAnswers) {
    ASSERT_EQ(load(R"({"logged_in": true,
        "user": {"id": "100001", "name": "Ann Lee", "score": 12, "secret": "not answered"},
        "friends": [{"id": "100002", "name": "Bob Ray", "score": 4200}, "not a friend"],
        "app_requests": [{"id": "555_100001", "data": "{\"_t\":3}"}]})"),
              "");
    EXPECT_EQ(session().state(), 5);
    EXPECT_TRUE(session().hasToken());
    // Only id and name are answered: the score and the extra field of the user stay out.
    EXPECT_EQ(ask(0, "me"), R"(7 0 {"id":"100001","name":"Ann Lee"})");
    // The list entry that is a plain string and not an object is skipped without failing the load.
    EXPECT_EQ(ask(0, "me/friends"), R"(7 0 {"data":[{"id":"100002","name":"Bob Ray"}]})");
    // Friends' scores come from the app's path, while the player's own score is under me/scores.
    EXPECT_EQ(ask(0, session().appId() + "/scores"),
              R"(7 0 {"data":[{"user":{"id":"100002","name":"Bob Ray"},"score":4200}]})");
    EXPECT_EQ(ask(0, "me/scores"), R"(7 0 {"data":[{"user":{"id":"100001","name":"Ann Lee"},"score":12}]})");
    EXPECT_EQ(ask(0, "me/apprequests"), R"(7 0 {"data":[{"id":"555_100001","data":"{\"_t\":3}"}]})");
    // The fixture gives no invitable friends, which is answered as an empty list and not as an
    // error.
    EXPECT_EQ(ask(0, "me/invitable_friends"), R"(7 0 {"data":[]})");
    EXPECT_EQ(ask(2, "555_100001"), R"(7 0 {"success":true})");
    // A path the service does not know gives error 100, in contrast to 190 for a missing token.
    EXPECT_EQ(ask(0, "me/albums").substr(0, 6), "7 100 ") << "a path without an answer";
}

}  // namespace
