// App requests friends sent (kept in "apprequests.plist", then deleted on the server), the request
// dialog that sends them, and the one-way app events and stories.
#include "game/services/facebook/AppRequests.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "game/services/facebook/AppEventsMgr.h"
#include "game/services/facebook/Dialog.h"
#include "game/services/facebook/Facebook.h"
#include "game/services/facebook/RequestDialogBuilder.h"
#include "game/services/facebook/WebDialog.h"
#include "host/java/android/Bundle.h"
#include "support/EngineFixture.h"
#include "support/JavaWorld.h"
#include "support/SocialWorld.h"

namespace {

using vavir::facebook::AppRequests;
using vavir::facebook::GraphRequest;
using vavir::facebook::RequestDialogBuilder;

class AppRequestsTest : public moxiban::testing::EngineFixture {
protected:
    static AppRequests* requests() { return AppRequests::getInstance(); }
    host::java::GraphService& graph() { return social.graph(); }
    // The kept requests as "id:type:has data".
    static std::vector<std::string> kept() {
        // Data that is not a map shows as "none", so one string tells both the type that was read
        // and whether the data was usable.
        std::vector<std::string> list;
        for (const GraphRequest* request : requests()->getRequests())
            list.push_back(request->getId() + ":" + std::to_string(request->getType()) + ":" +
                           (request->get("data").getType() == engine::Value::Type::MAP ? "map" : "none"));
        return list;
    }
    // A type, then a map nested 150 deep, as the data's JSON text.
    static std::string deepData() {
        // The quotes are escaped because the data is JSON text inside a JSON string. The 151
        // closing braces match the 150 nested maps and the outer one.
        std::string deep = R"("{\"_t\":3,\"x\":)";
        for (int i = 0; i < 150; ++i)
            deep += R"({\"a\":)";
        return deep + "1" + std::string(151, '}') + "\"";
    }
    // The data is pasted in as it stands, so callers pass a complete JSON value with its own
    // quotes.
    void serve(const std::string& data) {
        graph().answer(0, "me/apprequests",
                       R"({"data":[{"id":"555_100001","from":{"id":"100002","name":"Bob Ray"},)"
                       R"("to":{"id":"100001"},"message":"A life for you","data":)" +
                           data + "}]}");
    }

    // Has to be declared before `social`, which is constructed from it.
    moxiban::testing::JavaWorld java;
    moxiban::testing::SocialWorld social{java, 4};
};

// Each case is checked twice: as fetched, and again from a new instance that can only know the
// request from the file. Data that is not a map does not cost the request itself; it is kept with
// type 0 and no data.
TEST_F(AppRequestsTest, EachRequestsDataIsReadAsJsonForItsType) {
    struct Case {
        const char* name;
        std::string data;
        std::string kept;
    } cases[] = {
        {"a type", R"("{\"_t\":3}")", "555_100001:3:map"},
        {"a wider map", R"("{\"_t\":51,\"rb\":\"2\"}")", "555_100001:51:map"},
        {"not JSON", R"("not json")", "555_100001:0:none"},
        {"a JSON list", R"("[3]")", "555_100001:0:none"},
        {"empty", R"("")", "555_100001:0:none"},
        {"nested deeper than the file holds", deepData(), "555_100001:3:map"},
    };
    for (const Case& c : cases) {
        // Every case uses the same id, so the kept requests are purged first and a row cannot pass
        // on what the previous one left.
        requests()->purgeData();
        serve(c.data);
        // The expectations inside the callback would go unnoticed if it never ran, so the call
        // itself is checked as well.
        bool called = false;
        requests()->fetchAppRequests([&](int error, const std::vector<GraphRequest*>& list) {
            called = true;
            EXPECT_EQ(error, 0);
            EXPECT_EQ(list.size(), 1u);
        });
        step();
        EXPECT_TRUE(called) << c.name;
        EXPECT_EQ(kept(), std::vector<std::string>{c.kept}) << c.name;
        // Drops the instance but not the file, so the next `requests()` call builds a new one that
        // has to read the request back.
        AppRequests::destroyInstance();
        EXPECT_EQ(kept(), std::vector<std::string>{c.kept}) << c.name << ", read back";
    }
    // Read by type, and kept across a restart.
    serve(R"("{\"_t\":3}")");
    requests()->fetchAppRequests(nullptr);
    step();
    AppRequests::destroyInstance();
    // Filters by type: the one request kept has type 3, so asking for type 4 gives an empty list
    // and not an error.
    EXPECT_EQ(requests()->getRequests(3).size(), 1u);
    EXPECT_TRUE(requests()->getRequests(4).empty());
    EXPECT_EQ(requests()->getRequest("555_100001")->getFrom()->getName(), "Bob Ray");
    requests()->clearRequest("555_100001");
    EXPECT_TRUE(requests()->getRequests().empty());
    step();  // the deletes' answers
}

// Replaces the Java request method with one that answers inside the call, so the fetch, the save
// and the deletes all run before `fetchAppRequests` returns and no frame is stepped.
TEST_F(AppRequestsTest, TheServerForgetsARequestOnlyOnceItIsSavedHere) {
    serve(R"("{\"_t\":3}")");
    // What the file holds when each delete arrives.
    std::vector<bool> savedAtDelete;
    const std::string file = java.writablePath() + AppRequests::kFile;
    java.cls("com/vavir/facebook/Request")
        .addStaticMethod("request", "(JLjava/lang/String;Landroid/os/Bundle;I)V", [&](host::jvm::Call& call) {
            // The fourth argument tells the calls apart: 2 is a delete, and the others get the
            // list of two requests.
            if (call.intArg(3) == 2) {
                // Read from the disk at this very moment. Asking the manager would show only what
                // it holds in memory, not whether it was saved.
                const auto saved = engine::FileUtils::getInstance()->getValueMapFromFile(file);
                savedAtDelete.push_back(saved.count(AppRequests::kRequests) != 0);
            }
            // The first argument goes back unchanged, as it ties the answer to its request. The
            // second request listed has no data, and it has to be saved and deleted like the
            // first.
            java.world().callNative(
                "com/vavir/facebook/Request", "nativeCallback", call.longArg(0), 0, "",
                call.intArg(3) == 2
                    ? R"({"success":true})"
                    : R"({"data":[{"id":"555_100001","data":"{\"_t\":3}"},{"id":"556_100001"}]})");
        });
    requests()->fetchAppRequests(nullptr);
    // Two requests were listed, so two deletes are expected, and each must have found the requests
    // in the file already.
    EXPECT_EQ(savedAtDelete, (std::vector<bool>{true, true}));

    // A file that cannot be written keeps the requests on the server.
    savedAtDelete.clear();
    AppRequests::destroyInstance();
    std::filesystem::remove(file);
    // A directory with the file's name makes the write fail. The instance was dropped before this,
    // so the next fetch starts with nothing kept from the first.
    std::filesystem::create_directory(file);
    requests()->fetchAppRequests(nullptr);
    // With nothing saved here, the server holds the only copy, so not a single delete may be sent.
    EXPECT_TRUE(savedAtDelete.empty());
}

// The results start at values the answer cannot give, so a callback that never runs fails the
// checks.
TEST_F(AppRequestsTest, TheRequestDialogCarriesItsRecipientsAndTypeAndAnswersWithItsCode) {
    std::string requestId = "none";
    std::vector<std::string> recipients{"untouched"};
    int error = -1;
    auto* builder = RequestDialogBuilder::create();
    builder->setMessage("Here is a life")->setTo(std::vector<std::string>{"100002", "100003", "100004"});
    builder->setType(3)->setData("rb", "2");
    builder->setCallback([&](int e, const std::string& id, const std::vector<std::string>& to) {
        error = e;
        requestId = id;
        recipients = to;
    });
    builder->build()->show();
    ASSERT_EQ(social.dialogs().shown().size(), 1u);
    // Read before `invite` adds another dialog; further down the newest one is asked for again.
    const auto& shown = social.dialogs().shown().back();
    EXPECT_EQ(shown.name, "apprequests");
    EXPECT_FALSE(shown.invite);
    // The type and the extra value end up in one JSON object under "data", with the type as "_t",
    // and the three recipients are joined with commas.
    EXPECT_EQ(shown.params->describe(),
              R"({data={"_t":3,"rb":"2"}, message=Here is a life, to=100002,100003,100004})");
    EXPECT_EQ(vavir::facebook::WebDialog::getDialogs().size(), 1u) << "kept until it answers";
    step();
    // The scripted dialog answers with its own code as the request id and names no recipients, so
    // the list given to the callback is empty although three were asked.
    EXPECT_EQ(error, 0);
    EXPECT_EQ(requestId, std::to_string(shown.code));
    EXPECT_TRUE(recipients.empty());
    EXPECT_TRUE(vavir::facebook::WebDialog::getDialogs().empty());

    // The invite form: no message, the recipients as given.
    vavir::facebook::Facebook::getInstance()->invite("AVkxOpaqueToken_1,AVkxOpaqueToken_2");
    EXPECT_TRUE(social.dialogs().shown().back().invite);
    EXPECT_EQ(social.dialogs().shown().back().params->getString("to"), "AVkxOpaqueToken_1,AVkxOpaqueToken_2");
}

// The events and the story expect no answer, so their recorded arguments are checked at once,
// without a step. Numbers are recorded as text, such as 499 as "499".
TEST_F(AppRequestsTest, AppEventsStoriesAndShareDialogsReachTheJavaSide) {
    vavir::facebook::AppEventsMgr::achievedLevelM(12);
    vavir::facebook::AppEventsMgr::completedTutorialM(2);
    vavir::facebook::AppEventsMgr::customeventM("opened_shop");
    vavir::facebook::AppEventsMgr::purchaseCompletedM(499, "USD", "Bundle5");
    vavir::facebook::OGEventsMgr::send("ns", "complete", "level", "Level 3", "3 stars", "https://l.example",
                                       "");
    auto& events = java.cls("com/vavir/facebook/EventsAndroid");
    EXPECT_EQ(events.lastCall("achievedLevel")->args, std::vector<std::string>{"12"});
    EXPECT_EQ(events.lastCall("completedTutorial")->args, std::vector<std::string>{"2"});
    EXPECT_EQ(events.lastCall("customEvent")->args, std::vector<std::string>{"opened_shop"});
    EXPECT_EQ(events.lastCall("purchaseCompleted")->args,
              (std::vector<std::string>{"499", "USD", "Bundle5"}));
    EXPECT_EQ(
        java.cls("com/vavir/facebook/OpenGraphAndroid").lastCall("send")->args,
        (std::vector<std::string>{"ns", "complete", "level", "Level 3", "3 stars", "https://l.example", ""}));

    std::string outcome;
    vavir::facebook::Dialog::presentShareLink(
        "https://l.example", "Moxiban", "caption", "description", "https://p.example/i.png",
        [&](vavir::facebook::GraphObject* result, int error) {
            // Joins the three parts of the answer, so one comparison checks the post's id, the
            // cancel flag and the error.
            outcome = result->getString("postId") + "|" + result->getString("didCancel") + "|" +
                      std::to_string(error);
        });
    auto shared = java.cls("com/vavir/facebook/Dialog").lastCall("presentShareDialog");
    // Stops the test when no dialog was asked for, because the recorded call is dereferenced next.
    ASSERT_TRUE(shared);
    // The texts must arrive under their own keys: each value differs from the others, so two
    // swapped arguments would show here.
    EXPECT_EQ(shared->args[1],
              "{caption=caption, description=description, link=https://l.example, name=Moxiban, "
              "picture=https://p.example/i.png}");
    // The answer comes with the next frame; until then `outcome` is empty.
    step();
    EXPECT_EQ(outcome, "post1|false|0");
}

}  // namespace
