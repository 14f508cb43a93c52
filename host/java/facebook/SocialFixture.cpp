/*
 * Turns a JSON description of a player into canned graph answers and, if asked, a session that is
 * already logged in. The file is checked first and the graph's table cleared only afterwards, so a
 * rejected file leaves earlier answers in place. Answers are built with the fixture document's
 * allocator and serialised to text at once, so nothing refers to the document after loading.
 */
#include "host/java/facebook/SocialFixture.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <sstream>

#include "host/java/facebook/GraphService.h"
#include "host/java/facebook/SocialSession.h"

namespace host::java {
namespace {

constexpr int kGet = 0;
constexpr int kPost = 1;
constexpr int kDelete = 2;
constexpr int kTokenUpdated = 5;

std::string text(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// {"data": [...]} of the list, each element through `shape`.
template <typename Shape>
std::string dataOf(const rapidjson::Value* list, rapidjson::Document::AllocatorType& allocator, Shape shape) {
    rapidjson::Value data(rapidjson::kArrayType);
    // An absent list or one that is not an array still gives {"data":[]}. Elements that are not
    // objects are skipped, because the shapes look up members in them.
    if (list && list->IsArray()) {
        for (const auto& element : list->GetArray()) {
            if (element.IsObject()) data.PushBack(shape(element), allocator);
        }
    }
    rapidjson::Value answer(rapidjson::kObjectType);
    answer.AddMember("data", data, allocator);
    return text(answer);
}

// Null stands for an absent key. The argument must be a JSON object, as rapidjson asserts on other
// types, and the pointer lasts only while that object is unchanged.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

}  // namespace

std::string loadSocialFixture(const std::string& path, SocialSession& session, GraphService& graph) {
    std::ifstream in(path);
    if (!in) return "cannot read " + path;
    std::stringstream content;
    content << in.rdbuf();
    rapidjson::Document fixture;
    fixture.Parse(content.str().c_str());
    if (fixture.HasParseError() || !fixture.IsObject()) return path + " is not a JSON object";
    const rapidjson::Value* user = member(fixture, "user");
    // Each test guards the next one: `member` may only be called on an object, and its result only
    // dereferenced when not null.
    if (!user || !user->IsObject() || !member(*user, "id") || !(*member(*user, "id")).IsString())
        return path + " has no \"user\" with an \"id\"";
    auto& allocator = fixture.GetAllocator();

    // The graph fields a profile answers with (the scores go with the scores' answers).
    auto profile = [&](const rapidjson::Value& person) {
        rapidjson::Value fields(rapidjson::kObjectType);
        for (const char* name : {"id", "name", "first_name", "last_name", "picture"}) {
            // The field is deep-copied because adding a value moves it, and the same friends are
            // read again for the scores. The name is only referenced, which works because it is a
            // literal.
            if (const rapidjson::Value* field = member(person, name))
                fields.AddMember(rapidjson::StringRef(name), rapidjson::Value(*field, allocator), allocator);
        }
        return fields;
    };
    auto score = [&](const rapidjson::Value& person) {
        rapidjson::Value entry(rapidjson::kObjectType);
        rapidjson::Value who(rapidjson::kObjectType);
        for (const char* name : {"id", "name"}) {
            if (const rapidjson::Value* field = member(person, name))
                who.AddMember(rapidjson::StringRef(name), rapidjson::Value(*field, allocator), allocator);
        }
        entry.AddMember("user", who, allocator);
        const rapidjson::Value* points = member(person, "score");
        // Anything but an integer counts as 0, so "score": 12.5 and a missing score both give 0.
        entry.AddMember("score", points && points->IsInt() ? points->GetInt() : 0, allocator);
        return entry;
    };
    auto asIs = [&](const rapidjson::Value& element) { return rapidjson::Value(element, allocator); };

    // Answers set before loading are dropped here, so those meant to override the fixture have to
    // be added afterwards.
    graph.clear();
    graph.answer(kGet, "me", text(profile(*user)));
    const rapidjson::Value* friends = member(fixture, "friends");
    graph.answer(kGet, "me/friends", dataOf(friends, allocator, profile));
    graph.answer(kGet, "me/invitable_friends",
                 dataOf(member(fixture, "invitable_friends"), allocator, profile));
    graph.answer(kGet, "me/apprequests", dataOf(member(fixture, "app_requests"), allocator, asIs));
    graph.answer(kGet, session.appId() + "/scores", dataOf(friends, allocator, score));
    // The player is wrapped in a list of one to reuse `dataOf`: id "u" with score 7 gives
    // {"data":[{"user":{"id":"u"},"score":7}]}.
    rapidjson::Value own(rapidjson::kArrayType);
    own.PushBack(rapidjson::Value(*user, allocator), allocator);
    graph.answer(kGet, "me/scores", dataOf(&own, allocator, score));
    graph.answer(kPost, "me/scores", R"({"success":true})");
    graph.answer(kPost, "me/achievements", R"({"success":true})");
    graph.answer(kDelete, GraphService::kAnyPath, R"({"success":true})");

    const rapidjson::Value* loggedIn = member(fixture, "logged_in");
    // Only a literal true touches the session. Otherwise it stays as it was, and without a token
    // the graph answers error 190.
    if (loggedIn && loggedIn->IsBool() && loggedIn->GetBool())
        session.setInitialState(kTokenUpdated, {"public_profile", "user_friends"});
    return "";
}

}  // namespace host::java
