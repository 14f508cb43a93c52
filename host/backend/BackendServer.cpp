#include "host/backend/BackendServer.h"

#include <httplib.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <xxhash.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/backend/PlayerStore.h"

#ifndef MOXIBAN_SIGNATURE_SEED_KEY
// A value defined by the build takes precedence over these fallbacks. Signatures match only when
// client and server use the same seed key, hash key and prefix.
#define MOXIBAN_SIGNATURE_SEED_KEY 0u
#endif
#ifndef MOXIBAN_SIGNATURE_HASH_KEY
#define MOXIBAN_SIGNATURE_HASH_KEY 0u
#endif
#ifndef MOXIBAN_SIGNATURE_PREFIX
#define MOXIBAN_SIGNATURE_PREFIX ""
#endif

namespace backend {
namespace {

constexpr const char* kSignatureHeader = "X-Moxiban-Signature";
constexpr const char* kSessionHeader = "X-Moxiban-Session";
constexpr size_t kMaxIdLength = 64;
constexpr size_t kMaxNameLength = 200;
// A gift is stored as new, the device reports it as accepted, and it is then stored as done until
// the next message sync has listed it. The accepted state itself is not stored.
constexpr int kMessageNew = 0;
constexpr int kMessageAccepted = 1;
constexpr int kMessageDone = 2;
constexpr int kGiftLife = 3;
constexpr int kGiftBooster = 4;

using Record = std::vector<std::string>;

// Empty pieces are kept, so that fields hold their positions: "a,,b" gives three pieces, "a;"
// split at ';' gives "a" and an empty one, and an empty text gives one empty piece.
std::vector<std::string> pieces(const std::string& text, char separator) {
    std::vector<std::string> result;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            result.push_back(text.substr(start));
            return result;
        }
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Reads "1,500,3,0;2,0,0,4;" as two records of four fields. The empty piece after the last ';' is
// dropped; the number of fields is left for the caller to check.
std::vector<Record> records(const std::string& payload) {
    std::vector<Record> result;
    for (const std::string& piece : pieces(payload, ';')) {
        if (!piece.empty()) result.push_back(pieces(piece, ','));
    }
    return result;
}

// Eleven characters are enough for "-2147483648"; longer text is refused before it is parsed.
// Anything left after the digits refuses it too, so "12x" gives no number, and neither does a lone
// "-".
std::optional<int> number(const std::string& text) {
    if (text.empty() || text.size() > 11) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

// The result of one call, filled by `answer` and written out by `handlePio`. The messages go out
// in the order they were added, but only while `status` is 200; any other status drops them and
// refuses the call. What the two texts and two numbers mean depends on `kind`.
struct BackendServer::Answer {
    struct Message {
        std::string kind;
        std::string text1;
        std::string text2;
        int a = 0;
        int b = 0;
    };
    std::vector<Message> messages;
    int status = 200;

    void add(std::string kind, std::string text1 = "", std::string text2 = "", int a = 0, int b = 0) {
        messages.push_back({std::move(kind), std::move(text1), std::move(text2), a, b});
    }
};

BackendSettings BackendSettings::withBuildKeys() {
    BackendSettings settings;
    settings.seedKey = static_cast<uint32_t>(MOXIBAN_SIGNATURE_SEED_KEY);
    settings.hashKey = static_cast<uint32_t>(MOXIBAN_SIGNATURE_HASH_KEY);
    settings.prefix = MOXIBAN_SIGNATURE_PREFIX;
    return settings;
}

// The generator's seed is read from `settings_`, as the parameter has been moved from by then, so
// the class must declare `settings_` before `random_`. A non-zero `randomSeed` makes tokens,
// session numbers and gift ids repeatable for the same order of calls.
BackendServer::BackendServer(BackendSettings settings)
    : settings_(std::move(settings)),
      random_(settings_.randomSeed ? settings_.randomSeed : std::random_device("default")()) {
    std::error_code error;
    // The form with an error code does not throw for a file system failure, and a directory that
    // already exists is no error.
    std::filesystem::create_directories(std::filesystem::path(settings_.dataDir) / "players", error);
}

BackendServer::~BackendServer() {
    // The thread must be joined before its member is destroyed, since destroying a joinable
    // `std::thread` ends the program.
    stop();
}

// Returns the port in use, or 0 when binding failed. Port 0 lets the system choose a free one, and
// a call while the server runs changes nothing.
int BackendServer::start(int port) {
    if (running_) return port_;
    http_ = std::make_unique<httplib::Server>();
    http_->Post("/pio", [this](const httplib::Request& request, httplib::Response& response) {
        handlePio(request, response);
    });
    http_->Get(R"(/content/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        handleContent(request, response);
    });
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        // An earlier `stop` left this true; if it stayed so, a slow fault would end its wait at
        // once after a restart.
        stopping_ = false;
    }
    if (port == 0) {
        port_ = http_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = http_->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (port_ <= 0) {
        port_ = 0;
        http_.reset();
        return 0;
    }
    // The socket is already bound here, so a failure could be reported to the caller directly. The
    // thread then stays inside `listen_after_bind` until `stop`.
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // Holds the caller back until the server reports that it runs, so that a request or a `stop`
    // may follow at once.
    while (!http_->is_running())
        std::this_thread::yield();
    running_ = true;
    return port_;
}

void BackendServer::stop() {
    // Covers a server that never started and one already stopped, so the destructor may follow an
    // explicit `stop`.
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        // Set under the mutex that the waiting handler checks it with. Otherwise a handler between
        // its check and its sleep could miss the wake-up and wait out the full delay.
        stopping_ = true;
    }
    wake_.notify_all();
    http_->stop();
    // Delayed handlers were woken first, because the join has to wait for requests in progress.
    // `http_` is freed only afterwards, as the thread runs inside it.
    thread_.join();
    http_.reset();
    running_ = false;
    // A restart knows no session: its players connect again.
    std::lock_guard<std::mutex> lock(mutex_);
    sessions_.clear();
}

// The fault stays until the next call here. All three values change under one lock, so
// `applyFault` cannot read a mixture of old and new ones.
void BackendServer::setFault(Fault fault, int delayMs, FaultScope scope) {
    std::lock_guard<std::mutex> lock(mutex_);
    fault_ = fault;
    delayMs_ = delayMs;
    faultScope_ = scope;
}

// Advances the shared generator, so callers must hold `mutex_`.
unsigned BackendServer::draw() {
    return static_cast<unsigned>(random_());
}

int64_t BackendServer::now() const {
    if (settings_.clock) return settings_.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The prefix followed by the hash in decimal. The session number is XORed into the seed, which
// ties the signature to the session; `start` has no session yet and uses 0. The hash covers the
// exact bytes of `text`, so even a changed space in a JSON body calls for a new signature.
std::string BackendServer::signature(const std::string& text, int32_t sessionValue,
                                     const BackendSettings& settings) {
    const uint32_t seed = static_cast<uint32_t>(sessionValue) ^ settings.seedKey;
    const uint32_t hash = static_cast<uint32_t>(XXH32(text.data(), text.size(), seed)) ^ settings.hashKey;
    return settings.prefix + std::to_string(hash);
}

// Ids become file names in `open` and fields of the ',' and ';' records, so only letters, digits,
// '_' and '-' pass, 1 to 64 of them.
bool BackendServer::isSafeId(const std::string& id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id) {
        if (!isIdCharacter(c)) return false;
    }
    return true;
}

// Accepts a relative path such as "levels/12.json", which is later joined to the content
// directory. "/a", "a//b" and "a/" fail on an empty segment, "../a" on its first one.
bool BackendServer::isSafeName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (const std::string& segment : pieces(name, '/')) {
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment) {
            if (!isIdCharacter(c) && c != '.') return false;
        }
    }
    return true;
}

// Puts `user` into the path as it is, so callers pass only ids that went through `isSafeId`. Gives
// null when the store is not ok, which each caller has to test.
std::unique_ptr<PlayerStore> BackendServer::open(const std::string& user) {
    auto store = std::make_unique<PlayerStore>(
        (std::filesystem::path(settings_.dataDir) / "players" / (user + ".sqlite")).string());
    return store->ok() ? std::move(store) : nullptr;
}

// Returns true when the caller should still send the body, also after a slow fault's delay, and
// false when the response has been filled in here. Unless the scope is `All`, only content
// responses are affected.
bool BackendServer::applyFault(httplib::Response& response, const std::string& body, const std::string& type,
                               bool content) {
    Fault fault;
    int delay;
    {
        // Copied and released before any waiting: a delay spent holding `mutex_` would hold up the
        // other requests as well.
        std::lock_guard<std::mutex> lock(mutex_);
        fault = content || faultScope_ == FaultScope::All ? fault_ : Fault::None;
        delay = delayMs_;
    }
    if (fault == Fault::Slow) {
        std::unique_lock<std::mutex> lock(waitMutex_);
        // Ends after the delay or as soon as `stop` sets the flag, whichever comes first.
        wake_.wait_for(lock, std::chrono::milliseconds(delay), [this] { return stopping_; });
    }
    if (fault == Fault::ServerError) {
        response.status = 500;
        response.set_content("{\"error\":\"internal\"}", "application/json");
        return false;
    }
    if (fault == Fault::Truncated) {
        // The length promises the whole body; the connection closes after half of it.
        const size_t half = body.size() / 2;
        // httplib calls the provider after the handler has returned, so `body` is captured by
        // value; a reference would point to a string already gone. Of 101 bytes, 50 are sent.
        response.set_content_provider(body.size(), type,
                                      [body, half](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset < half) sink.write(body.data() + offset, half - offset);
                                          return false;
                                      });
        return false;
    }
    return true;
}

void BackendServer::handlePio(const httplib::Request& request, httplib::Response& response) {
    ++handled_;
    rapidjson::Document body;
    body.Parse(request.body.c_str(), request.body.size());
    auto refuse = [&](int status, const char* why) {
        ++refused_;
        response.status = status;
        response.set_content(std::string("{\"error\":\"") + why + "\"}", "application/json");
    };
    // RapidJSON requires a member to exist before `[]` reads it, so presence is tested before
    // type.
    if (body.HasParseError() || !body.IsObject() || !body.HasMember("method") || !body["method"].IsString() ||
        !body.HasMember("args") || !body["args"].IsArray()) {
        refuse(400, "request");
        return;
    }
    const std::string method = body["method"].GetString();
    const std::string signature = request.get_header_value(kSignatureHeader);
    Answer out;
    std::string token;
    {
        // Held through the session lookup and all of `answer`, so that the reading, merging and
        // writing of one call cannot mix with another's. It is released before the JSON is built
        // and a fault's delay begins.
        std::lock_guard<std::mutex> lock(mutex_);
        std::string user;
        int32_t value = 0;
        if (method == "start") {
            user = body.HasMember("user") && body["user"].IsString() ? body["user"].GetString() : "";
            const std::string game =
                body.HasMember("game") && body["game"].IsString() ? body["game"].GetString() : "";
            // The signature is checked against the raw request text, not the parsed document,
            // whose rewritten form could differ in spacing.
            if (signature != BackendServer::signature(request.body, 0, settings_)) {
                refuse(403, "signature");
                return;
            }
            if (!isSafeId(user) || game.empty()) {
                refuse(400, "user");
                return;
            }
            // Four draws of eight hex digits each make 32 characters, plus the closing zero.
            char text[33];
            std::snprintf(text, sizeof text, "%08x%08x%08x%08x", draw(), draw(), draw(), draw());
            token = text;
            value = static_cast<int32_t>(draw());
            // Each start adds a session under a new token and leaves the player's earlier ones in
            // place.
            sessions_[token] = Session{user, value};
            // Carries the session number in `a` and the server's time in `b`. The client needs
            // that number to sign its following requests.
            out.add("setCurrentTimeStamp", "", "", value, static_cast<int>(now()));
            if (settings_.needsUpdate) out.add("needsUpdate");
        } else {
            const std::string session =
                body.HasMember("session") && body["session"].IsString() ? body["session"].GetString() : "";
            auto it = sessions_.find(session);
            // Tokens from before a `stop` end here too, and the client has to send `start` again.
            if (it == sessions_.end()) {
                refuse(401, "session");
                return;
            }
            if (signature != BackendServer::signature(request.body, it->second.value, settings_)) {
                refuse(403, "signature");
                return;
            }
            // The player comes from the session, not from the request, so a call acts for the one
            // who opened the session.
            answer(method, it->second.user, &body["args"], out);
        }
    }
    if (out.status != 200) {
        refuse(out.status, "arguments");
        return;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    if (!token.empty()) {
        writer.Key("session");
        writer.String(token.c_str());
    }
    writer.Key("messages");
    writer.StartArray();
    for (const auto& message : out.messages) {
        writer.StartObject();
        writer.Key("kind");
        writer.String(message.kind.c_str());
        writer.Key("text1");
        // The explicit length keeps text after a zero byte, where the form without it would stop.
        writer.String(message.text1.c_str(), static_cast<rapidjson::SizeType>(message.text1.size()));
        writer.Key("text2");
        writer.String(message.text2.c_str(), static_cast<rapidjson::SizeType>(message.text2.size()));
        writer.Key("a");
        writer.Int(message.a);
        writer.Key("b");
        writer.Int(message.b);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    const std::string text = buffer.GetString();
    // Faults act after the call has done its work, so a client that sees a 500 or a cut body may
    // repeat a call whose data is already stored.
    if (!applyFault(response, text, "application/json", false)) return;
    response.set_content(text, "application/json");
}

// Carries out one method for `user`, with `mutex_` held by the caller. `rawArgs` must point to the
// RapidJSON array of arguments. Gifts, friend data, clearing and error reports return before the
// player's own store is opened; the sync methods after that point work on it, and most answer with
// the state it holds afterwards.
void BackendServer::answer(const std::string& method, const std::string& user, const void* rawArgs,
                           Answer& out) {
    const auto& args = *static_cast<const rapidjson::Value*>(rawArgs);
    // A missing argument or one of another type reads as an empty text, and likewise as 0 or false
    // in the two helpers below; each method decides whether that is acceptable.
    auto text = [&](rapidjson::SizeType i) -> std::string {
        return i < args.Size() && args[i].IsString() ? args[i].GetString() : "";
    };
    auto integer = [&](rapidjson::SizeType i) {
        return i < args.Size() && args[i].IsInt() ? args[i].GetInt() : 0;
    };
    auto flag = [&](rapidjson::SizeType i) {
        return i < args.Size() && args[i].IsBool() && args[i].GetBool();
    };

    if (method == "sendNotification") {
        const std::string kind = text(0);
        const std::string to = text(1);
        const int type = kind == "send_life" ? kGiftLife : kind == "send_booster" ? kGiftBooster : -1;
        if (type < 0 || !isSafeId(to) || to == user) {
            out.status = 400;
            return;
        }
        auto recipient = open(to);
        if (!recipient) return;
        char id[40];
        // Eight random hex digits and a four-digit counter. The mask keeps the counter to four
        // digits, so 65537 is written as "0001" and the id has 13 characters.
        std::snprintf(id, sizeof id, "g%08x%04x", draw(), static_cast<unsigned>(++messageCounter_ & 0xFFFF));
        // Goes into the recipient's store, where it waits for that player's next message sync; the
        // sender gets no message back.
        recipient->putMessage({id, user, type, kMessageNew});
        return;
    }
    if (method == "sendGetFriendData") {
        const std::string friendId = text(0);
        if (!isSafeId(friendId)) {
            out.status = 400;
            return;
        }
        std::string payload;
        // A friend with no file here gets an empty payload, not an error.
        if (std::filesystem::exists(std::filesystem::path(settings_.dataDir) / "players" /
                                    (friendId + ".sqlite"))) {
            if (auto store = open(friendId)) {
                for (const auto& level : store->levels()) {
                    // With `stuckRetries` at 5, a level with no stars and a last retry of 5 is
                    // "Stuck"; with a retry of 4, or with one star, it is "Playing".
                    const bool stuck = level.stars == 0 && level.lastRetry >= settings_.stuckRetries;
                    payload += std::to_string(level.id) + "," + std::to_string(level.score) + "," +
                               std::to_string(level.stars) + "," + (stuck ? "Stuck" : "Playing") + ";";
                }
            }
        }
        out.add("getFriendData", friendId, payload);
        return;
    }
    if (method == "sendClearData") {
        std::error_code error;
        // The session stays valid, so a later sync opens the player's store anew. A file that does
        // not exist is no error.
        std::filesystem::remove(std::filesystem::path(settings_.dataDir) / "players" / (user + ".sqlite"),
                                error);
        return;
    }
    if (method == "writeError") return;

    auto store = open(user);
    if (!store) {
        out.status = 500;
        return;
    }
    if (method == "sendSyncLevels") {
        for (const Record& record : records(text(0))) {
            // A record with a wrong field count or an unreadable number is skipped by itself; the
            // others are still merged, and the answer lists the levels held after that.
            if (record.size() != 4) continue;
            auto id = number(record[0]), score = number(record[1]), stars = number(record[2]),
                 retry = number(record[3]);
            if (id && score && stars && retry) store->mergeLevel({*id, *score, *stars, *retry});
        }
        std::string payload;
        for (const auto& level : store->levels())
            payload += std::to_string(level.id) + "," + std::to_string(level.score) + "," +
                       std::to_string(level.stars) + "," + std::to_string(level.lastRetry) + ";";
        out.add("syncLevels", payload);
    } else if (method == "sendSyncBoosters" || method == "sendSyncPowers") {
        const std::string kind = method == "sendSyncBoosters" ? "boosters" : "powers";
        bool marked = false;
        std::vector<std::pair<int, int>> sent;
        for (const Record& record : records(text(0))) {
            if (record.size() != 2) continue;
            // The mark is a record of two fields, such as "sync,1"; its second field is not read.
            if (record[0] == "sync") {
                marked = true;
                continue;
            }
            auto id = number(record[0]), amount = number(record[1]);
            if (id && amount) sent.emplace_back(*id, *amount);
        }
        // A marked send gives way to the stock kept here; an unmarked one carries changes made offline.
        if (!marked || !store->knowsAmounts(kind)) {
            // With 5 kept for id 3, "3,2;" sets it to 2, while "sync,1;3,2;" leaves 5 and the
            // answer tells the device so.
            for (const auto& [id, amount] : sent)
                store->setAmount(kind, id, amount);
            // An empty send writes no amount, so this value is what records that it came.
            if (sent.empty()) store->setValue(kind + "_known", 1);
        }
        std::string payload;
        for (const auto& [id, amount] : store->amounts(kind))
            payload += std::to_string(id) + "," + std::to_string(amount) + ";";
        out.add(method == "sendSyncBoosters" ? "syncBoosters" : "syncPowers", payload);
    } else if (method == "sendSyncRBFriends") {
        for (const Record& record : records(text(0))) {
            // An id followed by at least one friend: "12,u1,u2;" adds two helpers for id 12.
            if (record.size() < 2) continue;
            auto id = number(record[0]);
            if (id) store->addHelpers(*id, Record(record.begin() + 1, record.end()));
        }
        std::string payload;
        for (const auto& [id, friends] : store->helpers())
            payload += std::to_string(id) + "," + friends + ";";
        out.add("syncRBFriends", payload);
    } else if (method == "sendSyncMessages") {
        for (const Record& record : records(text(0))) {
            // The fields are id, sender, type, one that is not read, and status. In "g1,u1,3,,1;"
            // the empty fourth field still counts, because `pieces` keeps it.
            if (record.size() != 5 || record[0].empty() || record[1].empty()) continue;
            auto type = number(record[2]), status = number(record[4]);
            if (!type || !status) continue;
            auto held = store->message(record[0], record[1]);
            // What the player accepted is done; an open one is kept for the player.
            if (*status == kMessageAccepted) {
                // The type held here takes precedence over the one sent. A message unknown here is
                // stored as done as well, so the device hears of its completion.
                store->putMessage({record[0], record[1], held ? held->type : *type, kMessageDone});
            } else if (!held) {
                store->putMessage({record[0], record[1], *type, kMessageNew});
            }
        }
        // Built before the removal below, so that messages just marked done are still in this
        // answer.
        std::string payload;
        for (const auto& message : store->messages())
            payload += message.id + "," + message.from + "," + std::to_string(message.type) + ",," +
                       std::to_string(message.status) + ";";
        // A completion is told once.
        store->removeDoneMessages();
        out.add("syncMessages", payload);
    } else if (method == "sendSyncMagicFood") {
        for (const Record& record : records(text(0))) {
            if (record.size() != 1) continue;
            if (auto id = number(record[0])) store->addMagicFood(*id);
        }
        std::string payload;
        for (int id : store->magicFood())
            payload += std::to_string(id) + ";";
        out.add("syncMagicFood", payload);
    } else if (method == "sendSyncLifes") {
        // A device without a lives clock of its own (a new one) takes the one kept here.
        if (integer(0) > 0 || !store->value("lives")) store->setValue("lives", integer(0));
        // With 500 kept, a sent 0 answers 500, while a sent 700 replaces it and answers 700. With
        // nothing kept, even 0 is stored.
        out.add("lifesData", "", "", store->value("lives").value_or(integer(0)));
    } else if (method == "sendSyncRoadblock") {
        // The larger number wins, so a device that is behind catches up: 3 sent with 5 kept gives
        // 5.
        const int roadblocks = std::max(integer(0), store->value("roadblock").value_or(0));
        store->setValue("roadblock", roadblocks);
        out.add("roadblockData", "", "", roadblocks);
    } else if (method == "sendSyncSpender") {
        // Without the flag the call only reads; with it, the kept value can rise but not fall.
        if (flag(0)) store->setValue("spender", std::max(integer(1), store->value("spender").value_or(0)));
        out.add("syncSpender", "", "", store->value("spender").value_or(0));
    } else if (method == "sendSyncWhats") {
        const int seen = std::max(integer(1), store->value("whats").value_or(0));
        store->setValue("whats", seen);
        out.add("syncWhats", "", "", seen);
        // Sent in addition to the merged number, and only while the configured id is above what
        // the player has seen.
        if (settings_.whatsNewId > seen) out.add("setActualWhastNew", "", "", settings_.whatsNewId);
    } else if (method == "sendSyncStory") {
        // With nothing kept the comparison starts at -1, so a sent -1 stays -1. Values of 0 or
        // less are stored but not answered.
        const int story = std::max(integer(1), store->value("story").value_or(-1));
        store->setValue("story", story);
        if (story > 0) out.add("syncStory", "", "", story);
    } else if (method == "sendSyncBoosterIntro") {
        store->setIntro(integer(1), integer(2));
        for (const auto& [id, state] : store->intros()) {
            // Answers only the intro just sent, with the state the store holds for it now.
            if (id == integer(1)) out.add("syncBoosterIntro", "", "", id, state);
        }
    } else if (method == "sendSyncVideoBooster") {
        // Stored without a message in return, so the client gets an empty list.
        store->setValue("videobooster", integer(1));
    } else {
        out.status = 400;
    }
}

// Checks the session (401), then the signature (403), and only then the name and the file (404),
// so requests that fail the first two get the same answer whether or not the file exists.
void BackendServer::handleContent(const httplib::Request& request, httplib::Response& response) {
    ++handled_;
    const std::string name = request.matches[1];
    const std::string token = request.get_header_value(kSessionHeader);
    int32_t value = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = sessions_.find(token);
        if (it == sessions_.end()) {
            ++refused_;
            response.status = 401;
            return;
        }
        // Only the number is copied under the lock; the file is read without it, so a large one
        // does not hold up other requests.
        value = it->second.value;
    }
    // The signed text holds both token and name, so each file needs its own signature.
    if (request.get_header_value(kSignatureHeader) !=
        signature("content:" + token + ":" + name, value, settings_)) {
        ++refused_;
        response.status = 403;
        return;
    }
    if (!isSafeName(name) || settings_.contentDir.empty()) {
        response.status = 404;
        return;
    }
    // Binary mode keeps the bytes as they are on platforms that translate line ends.
    std::ifstream file(std::filesystem::path(settings_.contentDir) / name, std::ios::binary);
    if (!file) {
        response.status = 404;
        return;
    }
    std::ostringstream bytes;
    // An empty file inserts nothing and only sets the stream's fail bit; `str()` is then empty,
    // and an empty body is sent.
    bytes << file.rdbuf();
    const std::string body = bytes.str();
    if (!applyFault(response, body, "application/octet-stream", true)) return;
    response.set_content(body, "application/octet-stream");
}

}  // namespace backend
