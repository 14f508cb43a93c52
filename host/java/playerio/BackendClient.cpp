/*
 * Turns the game's static Java calls into signed HTTP requests. `start`, `post` and `download` put
 * them in one queue, `sendNext` sends them one at a time, and `onAnswer` or `onFile` passes the
 * result to the game's natives. `generation_` ties each request to its session: starting, leaving
 * or losing a session raises it, and responses bearing an older number are ignored. Posts and
 * downloads need a session that a `start` answer has already granted.
 */
#include "host/java/playerio/BackendClient.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace host::java {
namespace {

constexpr size_t kMaxNameLength = 200;

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The arguments of a call as a JSON array, in their order.
class Arguments {
public:
    // The array is opened here and closed by `json()`, which therefore comes last and only once:
    // flag(true).number(3).json() gives [true,3].
    Arguments() { writer_.StartArray(); }
    // An absent text is written as "" and not left out, so the arguments after it keep their
    // positions.
    Arguments& text(const std::optional<std::string>& value) {
        const std::string& t = value ? *value : empty_;
        writer_.String(t.c_str(), static_cast<rapidjson::SizeType>(t.size()));
        return *this;
    }
    Arguments& number(int value) {
        writer_.Int(value);
        return *this;
    }
    Arguments& flag(bool value) {
        writer_.Bool(value);
        return *this;
    }
    std::string json() {
        writer_.EndArray();
        return buffer_.GetString();
    }

private:
    const std::string empty_;
    // Declared before `writer_` so that it is built first and destroyed last, since the writer
    // points to it.
    rapidjson::StringBuffer buffer_;
    Writer writer_{buffer_};
};

void putString(Writer& writer, const char* key, const std::string& value) {
    writer.Key(key);
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// Empty fields are left out, so a start carries user and game while a later call carries the
// session, as in {"method":"sendSyncLifes","session":"s","args":[3]}.
std::string body(const std::string& method, const std::string& user, const std::string& game,
                 const std::string& session, const std::string& argsJson) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    putString(writer, "method", method);
    if (!user.empty()) putString(writer, "user", user);
    if (!game.empty()) putString(writer, "game", game);
    if (!session.empty()) putString(writer, "session", session);
    writer.Key("args");
    // The arguments are inserted as they are, so `argsJson` has to be a complete JSON array
    // already.
    writer.RawValue(argsJson.c_str(), argsJson.size(), rapidjson::kArrayType);
    writer.EndObject();
    return buffer.GetString();
}

std::string textOf(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

// A missing key, a text or a fraction such as 1.5 gives 0, which the game cannot tell from a real
// 0.
int numberOf(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

// The set is plain ASCII and independent of the locale. It leaves out '%', '?' and '#', so an
// accepted name goes into a URL path without escaping.
bool isSegmentCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

}  // namespace

BackendClient::BackendClient(jvm::World& world, const HostSettings& settings)
    : world_(world),
      url_(settings.backendUrl),
      downloadDir_(settings.writablePath + "download/"),
      minSpace_(settings.minSpaceMegabytes),
      connectTimeoutMs_(settings.backendConnectTimeoutMs),
      totalTimeoutMs_(settings.backendTimeoutMs) {
    jvm::Class& cls = world.defineClass(kClass);
    cls.declareNative("nativeProcessMsg", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V");
    cls.declareNative("nativeHash", "(Ljava/lang/String;)Ljava/lang/String;");
    cls.declareNative("nativeDisconnect", "()V");
    cls.declareNative("nativeFinishDownload", "(Ljava/lang/String;)V");

    const char* kText = "(Ljava/lang/String;)V";
    cls.addStaticMethod("start", "(Ljava/lang/String;Ljava/lang/String;)V", [this](jvm::Call& call) {
        start(call.stringArg(0).value_or(""), call.stringArg(1).value_or(""));
    });
    // Methods are grouped by signature; each group packs its arguments in Java order and posts
    // them under the method's own name. Capturing the `method` pointer works because it points to
    // a literal.
    for (const char* method : {"sendSyncLevels", "sendSyncBoosters", "sendSyncPowers", "sendSyncRBFriends",
                               "sendSyncMessages", "sendSyncMagicFood", "sendGetFriendData", "writeError"}) {
        cls.addStaticMethod(method, kText, [this, method](jvm::Call& call) {
            post(method, Arguments().text(call.stringArg(0)).json());
        });
    }
    for (const char* method : {"sendSyncLifes", "sendSyncRoadblock"}) {
        cls.addStaticMethod(method, "(I)V", [this, method](jvm::Call& call) {
            post(method, Arguments().number(call.intArg(0)).json());
        });
    }
    for (const char* method : {"sendSyncSpender", "sendSyncWhats", "sendSyncStory", "sendSyncVideoBooster"}) {
        cls.addStaticMethod(method, "(ZI)V", [this, method](jvm::Call& call) {
            post(method, Arguments().flag(call.boolArg(0)).number(call.intArg(1)).json());
        });
    }
    cls.addStaticMethod("sendSyncBoosterIntro", "(ZII)V", [this](jvm::Call& call) {
        post("sendSyncBoosterIntro",
             Arguments().flag(call.boolArg(0)).number(call.intArg(1)).number(call.intArg(2)).json());
    });
    cls.addStaticMethod(
        "sendNotification", "(Ljava/lang/String;Ljava/lang/String;)V", [this](jvm::Call& call) {
            post("sendNotification", Arguments().text(call.stringArg(0)).text(call.stringArg(1)).json());
        });
    cls.addStaticMethod("sendClearData", "()V",
                        [this](jvm::Call&) { post("sendClearData", Arguments().json()); });
    // Leaving the session is the client's own business: the game is not told.
    cls.addStaticMethod("disconnect", "()V", [this](jvm::Call&) { leave(); });
    cls.addStaticMethod("buyUsingPlayerIO", kText, {});
    cls.addStaticMethod("initResourceDownload", kText,
                        [this](jvm::Call& call) { download(call.stringArg(0).value_or("")); });
    cls.addStaticMethod("getMinSpace", "()I", [this](jvm::Call& call) { call.returnInt(minSpace_); });
}

// `inFlight_` is left alone: a request already sent still occupies the line, and its response, now
// of an older generation, is ignored but lets the queue move on.
void BackendClient::leave() {
    ++generation_;
    session_.clear();
    queue_.clear();
    starting_ = false;
}

// The values are read when a request is sent, so they also apply to requests already queued, but
// not to the one in flight.
void BackendClient::setTimeoutsMs(long connectMs, long totalMs) {
    connectTimeoutMs_ = connectMs;
    totalTimeoutMs_ = totalMs;
}

// The name becomes both a URL path and a file path below the download directory, so only plain
// relative paths of up to 200 characters pass: "a/b.png" is accepted, while "/a", "a//b" and
// "../a" are refused.
bool BackendClient::isSafeName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '/' || name.back() == '/')
        return false;
    size_t start = 0;
    // For "a/b" the segments start at 0 and 2; the last one sets `start` to 4, past the size of 3,
    // which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment) {
            if (!isSegmentCharacter(c)) return false;
        }
        start = end + 1;
    }
    return true;
}

// The game itself computes the signature, in a direct call. The result is "" when it has no
// `nativeHash` registered or yields no text.
std::string BackendClient::sign(const std::string& text) {
    if (!world_.hasNative(kClass, "nativeHash")) return "";
    return jvm::World::stringValue(world_.callNative<jstring>(kClass, "nativeHash", text)).value_or("");
}

void BackendClient::start(const std::string& user, const std::string& game) {
    if (url_.empty()) return;
    // A new start replaces whatever session there was, and what waited for it.
    ++generation_;
    session_.clear();
    queue_.clear();
    starting_ = true;
    const std::string text = body("start", user, game, "", Arguments().json());
    // The generation was raised above, so this request carries the new number. It still waits for
    // a request in flight, whose response will be ignored.
    enqueue({Kind::Start,
             generation_,
             "/pio",
             {"Content-Type: application/json", std::string(kSignatureHeader) + ": " + sign(text)},
             text,
             ""});
}

void BackendClient::post(const std::string& method, const std::string& argsJson) {
    if (url_.empty()) return;
    // `session_` stays empty until the start's answer arrives, so calls made in between are
    // dropped, not queued.
    if (session_.empty()) {
        engine::log("BackendClient: %s without a session is dropped", method.c_str());
        return;
    }
    // The same text is signed and sent; any change to it after signing would make the two
    // disagree.
    const std::string text = body(method, "", "", session_, argsJson);
    enqueue({Kind::Call,
             generation_,
             "/pio",
             {"Content-Type: application/json", std::string(kSignatureHeader) + ": " + sign(text)},
             text,
             ""});
}

void BackendClient::download(const std::string& name) {
    if (url_.empty()) return;
    if (!isSafeName(name)) {
        engine::log("BackendClient: refused to fetch an unsafe name");
        return;
    }
    if (session_.empty()) {
        engine::log("BackendClient: a download without a session is dropped");
        return;
    }
    // With no body to sign, the signature covers the session and the name, for example
    // "content:s1:a/b.png".
    enqueue({Kind::Download,
             generation_,
             "/content/" + name,
             {std::string(kSessionHeader) + ": " + session_,
              std::string(kSignatureHeader) + ": " + sign("content:" + session_ + ":" + name)},
             "",
             name});
}

void BackendClient::enqueue(Outgoing outgoing) {
    queue_.push_back(std::move(outgoing));
    sendNext();
}

// One request at a time keeps the backend's view in the order of the game's calls. This runs after
// each enqueue and after each response, and does nothing while a request is out.
void BackendClient::sendNext() {
    if (inFlight_ || queue_.empty()) return;
    Outgoing outgoing = std::move(queue_.front());
    queue_.pop_front();
    auto* request = new engine::HttpRequest();
    if (outgoing.kind != Kind::Download) {
        request->setRequestType(engine::HttpRequest::Type::POST);
        request->setRequestData(outgoing.body.data(), outgoing.body.size());
    }
    request->setUrl(url_ + outgoing.path);
    request->setHeaders(outgoing.headers);
    request->setTimeoutsMs(connectTimeoutMs_, totalTimeoutMs_);
    // The callback keeps its own copy of `outgoing`, as the local one ends with this function. It
    // reads the shared `alive` flag before touching any member, because the client may be gone
    // when the response comes.
    request->setResponseCallback(
        [this, alive = alive_, outgoing](engine::HttpClient*, engine::HttpResponse* response) {
            if (!*alive) return;
            // Lowered before the handlers run, because the game may make new calls from inside
            // them. Such a call can send the next request itself, and the `sendNext` at the end
            // then finds the line busy and returns.
            inFlight_ = false;
            if (outgoing.generation == generation_) {
                if (outgoing.kind == Kind::Download) {
                    onFile(outgoing, response);
                } else {
                    onAnswer(outgoing, response);
                }
            }
            sendNext();
        });
    // Raised before `send`, so that a callback running inside it would not have its reset
    // overwritten.
    inFlight_ = true;
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

// Ends the session on a failed request, an unreadable answer or a start that grants no session;
// otherwise passes the messages to the game in order.
void BackendClient::onAnswer(const Outgoing& outgoing, engine::HttpResponse* response) {
    const uint64_t generation = outgoing.generation;
    if (!response->isSucceed()) {
        engine::log("BackendClient: the backend did not answer (%ld)", response->getResponseCode());
        lose(generation);
        return;
    }
    rapidjson::Document answer;
    const std::string text = response->getResponseDataString();
    answer.Parse(text.c_str(), text.size());
    if (answer.HasParseError() || !answer.IsObject() || !answer.HasMember("messages") ||
        !answer["messages"].IsArray()) {
        engine::log("BackendClient: an unreadable answer");
        lose(generation);
        return;
    }
    if (outgoing.kind == Kind::Start) {
        // Stored before the messages are delivered, since the game may react to one with a call
        // that needs the session.
        session_ = textOf(answer, "session");
        starting_ = false;
        if (session_.empty()) {
            lose(generation);
            return;
        }
    }
    for (const auto& item : answer["messages"].GetArray()) {
        // A message may end the session (the game starts another): the rest belong to the old one.
        if (generation != generation_) return;
        if (!item.IsObject()) continue;
        Message message{textOf(item, "kind"), textOf(item, "text1"), textOf(item, "text2"),
                        numberOf(item, "a"), numberOf(item, "b")};
        if (observer_) observer_(message);
        world_.callNative(kClass, "nativeProcessMsg", message.kind, message.text1, message.text2, message.a,
                          message.b);
    }
}

void BackendClient::onFile(const Outgoing& outgoing, engine::HttpResponse* response) {
    const std::string& name = outgoing.name;
    if (!response->isSucceed()) {
        engine::log("BackendClient: %s did not arrive (%ld)", name.c_str(), response->getResponseCode());
        // Only a refusal of the request itself ends the session. After any other failure, such as
        // 404, the session goes on and the game gets no finish call.
        if (response->getResponseCode() == 401 || response->getResponseCode() == 403)
            lose(outgoing.generation);
        return;
    }
    const std::filesystem::path path = std::filesystem::path(downloadDir_) / name;
    std::error_code error;
    // A name such as "a/b.png" needs its folder first. This overload does not throw; a folder that
    // could not be made shows up as a failed file below.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const auto& data = response->getResponseData();
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closing flushes the buffered data, so a write error such as a full disk is seen by the check
    // below, before the game is told the file is there.
    file.close();
    if (!file) {
        engine::log("BackendClient: %s could not be written", name.c_str());
        return;
    }
    if (downloadObserver_) downloadObserver_(name);
    world_.callNative(kClass, "nativeFinishDownload", name);
}

void BackendClient::lose(uint64_t generation) {
    // Makes a session's loss count once and keeps a late failure from ending a newer session.
    if (generation != generation_) return;
    ++generation_;
    session_.clear();
    queue_.clear();
    starting_ = false;
    ++disconnections_;
    // Called last because the game may start a new session from inside it, and the resets above
    // would otherwise wipe that session out.
    world_.callNative(kClass, "nativeDisconnect");
}

}  // namespace host::java
