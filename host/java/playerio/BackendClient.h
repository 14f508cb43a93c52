#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/java/HostSettings.h"
#include "host/jvm/World.h"

namespace engine {
class HttpResponse;
}

namespace host::java {

// The backend client "com/playerio/PIO": each of the game's calls becomes an HTTP POST to the backend
// (a JSON body: the method, the user or the session, the arguments), signed by the game
// (`nativeHash` over the body); the backend's answer is a list of messages, handed to the game one by
// one through `nativeProcessMsg` on the game thread. A file asked for with `initResourceDownload` is
// fetched into the download folder and reported through `nativeFinishDownload`. A failed request
// (no answer, a time-out, an error status, a body that is cut or unreadable) ends the session, which
// the game hears once through `nativeDisconnect`. Without a backend address it only records.
class BackendClient {
public:
    static constexpr const char* kClass = "com/playerio/PIO";
    static constexpr const char* kSignatureHeader = "X-Moxiban-Signature";
    static constexpr const char* kSessionHeader = "X-Moxiban-Session";

    // One message as the game receives it.
    struct Message {
        std::string kind;
        std::string text1;
        std::string text2;
        int a = 0;
        int b = 0;
    };

    BackendClient(jvm::World& world, const HostSettings& settings);
    ~BackendClient() { *alive_ = false; }
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& url() const { return url_; }
    void setTimeoutsMs(long connectMs, long totalMs);
    // Hears each message before the game does, and each file that arrived (the runner's report).
    void setMessageObserver(std::function<void(const Message&)> observer) { observer_ = std::move(observer); }
    void setDownloadObserver(std::function<void(const std::string&)> observer) {
        downloadObserver_ = std::move(observer);
    }

    // Whether a session is up, and how many requests are on their way or waiting for their turn.
    bool hasSession() const { return !session_.empty(); }
    int pending() const { return static_cast<int>(queue_.size()) + (inFlight_ ? 1 : 0); }
    int disconnections() const { return disconnections_; }
    // Leaves the session without telling the game (the Java side's `disconnect`); answers on their way
    // are dropped.
    void leave();
    // The signature of a text, as the game gives it.
    std::string sign(const std::string& text);

    // Whether a name is a relative path of safe segments (the backend's and the download folder's rule).
    static bool isSafeName(const std::string& name);

private:
    enum class Kind { Start, Call, Download };
    // One request waiting for its turn: the backend hears them one at a time, in the game's order.
    struct Outgoing {
        Kind kind = Kind::Call;
        uint64_t generation = 0;
        std::string path;
        std::vector<std::string> headers;
        std::string body;
        std::string name;
    };

    void post(const std::string& method, const std::string& argsJson);
    void start(const std::string& user, const std::string& game);
    void download(const std::string& name);
    void enqueue(Outgoing outgoing);
    void sendNext();
    void onAnswer(const Outgoing& outgoing, engine::HttpResponse* response);
    void onFile(const Outgoing& outgoing, engine::HttpResponse* response);
    // The session went: the game hears it once.
    void lose(uint64_t generation);

    jvm::World& world_;
    std::string url_;
    std::string downloadDir_;
    int minSpace_;
    long connectTimeoutMs_;
    long totalTimeoutMs_;
    std::string session_;
    // A new session (or a start) starts a new generation; answers of an older one are dropped.
    uint64_t generation_ = 0;
    bool starting_ = false;
    std::deque<Outgoing> queue_;
    bool inFlight_ = false;
    int disconnections_ = 0;
    // Answers that arrive after the client went are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::function<void(const Message&)> observer_;
    std::function<void(const std::string&)> downloadObserver_;
};

}  // namespace host::java
