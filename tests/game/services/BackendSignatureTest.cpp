// The requests' signature: known answers of XXH32 with fixed keys, the same on the game's side and the
// backend server's, and a server that refuses what is not signed with its session's value.
#include <gtest/gtest.h>

#include <httplib.h>

#include "BackendFixture.h"
#include "game/data/BackendSignature.h"
#include "game/data/DataManager.h"
#include "game/services/FBManager.h"

namespace {

struct Vector {
    const char* text;
    int32_t session;
    uint32_t seedKey;
    uint32_t hashKey;
    const char* expected;
};

// XXH32("") = 0x02CC5D05, XXH32("abc", 0) = 852579327, XXH32("abc", 1) = 2856167679 (above 2^31: the
// decimal is unsigned).
const Vector kVectors[] = {
    {"", 0, 0, 0, "ts46947589"},
    {"abc", 0, 0, 0, "ts852579327"},
    {"abc", 1, 0, 0, "ts2856167679"},
    {"abc", 0, 1, 0, "ts2856167679"},
    {"abc", 3, 2, 0, "ts2856167679"},
    {"", 0, 0, 0xFFFFFFFFu, "ts4248019706"},
    {"abc", -1, 0xFFFFFFFEu, 0, "ts2856167679"},
};

TEST(BackendSignatureTest, KnownAnswersOnBothSides) {
    for (const Vector& v : kVectors) {
        const BackendSignature::Keys keys{v.seedKey, v.hashKey, "ts"};
        EXPECT_EQ(BackendSignature::sign(v.text, v.session, keys), v.expected) << v.text << " " << v.session;
        backend::BackendSettings settings;
        settings.seedKey = v.seedKey;
        settings.hashKey = v.hashKey;
        settings.prefix = "ts";
        EXPECT_EQ(backend::BackendServer::signature(v.text, v.session, settings), v.expected);
    }
}

TEST(BackendSignatureTest, TheBuildsKeysAreTheServers) {
    const auto game = BackendSignature::buildKeys();
    const auto server = backend::BackendSettings::withBuildKeys();
    EXPECT_EQ(game.seedKey, server.seedKey);
    EXPECT_EQ(game.hashKey, server.hashKey);
    EXPECT_EQ(game.prefix, server.prefix);
    EXPECT_EQ(game.prefix.size(), 2u);
}

class SignedRequestsTest : public moxiban::testing::BackendFixture {};

TEST_F(SignedRequestsTest, TheServerTakesTheGamesSignaturesAndRefusesOthers) {
    useSocialUser("100001");
    ASSERT_TRUE(connect());
    EXPECT_EQ(server().refusedCount(), 0);
    EXPECT_NE(data()->getHashSeed(), 0);

    // A request signed with another session value (here: none) is refused.
    httplib::Client raw("127.0.0.1", server().port());
    const std::string body = R"({"method":"start","user":"100009","game":"moxiban-dev","args":[]})";
    auto wrong = raw.Post("/pio", {{"X-Moxiban-Signature", "mx1"}}, body, "application/json");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 403);
    auto right = raw.Post(
        "/pio", {{"X-Moxiban-Signature", backend::BackendServer::signature(body, 0, server().settings())}},
        body, "application/json");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->status, 200);
    auto unknown =
        raw.Post("/pio", {{"X-Moxiban-Signature", "mx1"}},
                 R"({"method":"sendSyncLifes","session":"nosuch","args":[1]})", "application/json");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 401);
    EXPECT_EQ(server().refusedCount(), 2);

    // The game's keys differ from the server's: the session cannot even start.
    managers::FBManager::getInstance()->setPIOConnected(false);
    BackendSignature::setKeys({1, 2, "zz"});
    managers::FBManager::getInstance()->PIOLogin();
    settle();
    BackendSignature::resetKeys();
    EXPECT_FALSE(managers::FBManager::getInstance()->isPIOConnected());
    EXPECT_EQ(server().refusedCount(), 3);
}

}  // namespace
