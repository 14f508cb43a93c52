#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace backend {

class PlayerStore;

// The settings of the backend server: where it keeps its players and the content it serves, the keys
// of the signatures (shared with the game; never logged), its clock, and what it tells players.
struct BackendSettings {
    // Each player's records in "<dataDir>/players/<id>.sqlite".
    std::string dataDir;
    // The files `initResourceDownload` fetches ("descriptor.xml" among them); empty: none.
    std::string contentDir;
    uint32_t seedKey = 0;
    uint32_t hashKey = 0;
    std::string prefix;
    // Seconds since the epoch (the time a session reports); empty: the system clock.
    std::function<int64_t()> clock;
    // Seeds the session values; 0: a random device.
    uint32_t randomSeed = 0;
    // The newest news page; a player who saw an older one is told of it.
    int whatsNewId = 0;
    // Tells every player who connects that a newer version exists.
    bool needsUpdate = false;
    // A friend whose frontier level was retried this often is stuck there.
    int stuckRetries = 5;

    // The keys of the build (the game's own).
    static BackendSettings withBuildKeys();
};

// The game's backend on 127.0.0.1: it keeps each player's records in a file of its own, checks each
// request's signature against the session's value, answers each synchronisation with the records it
// keeps, relays gifts from one player to another's inbox and serves downloadable content. Its faults
// are set for tests: slow answers, errors, bodies cut short; `stop` and `start` again on the same port
// is a restart (the sessions go, the players' files stay).
class BackendServer {
public:
    enum class Fault { None, Slow, ServerError, Truncated };
    // Which answers a fault touches: all, or only the content files.
    enum class FaultScope { All, Content };

    explicit BackendServer(BackendSettings settings);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Listens on the port (0: any); answers the port, 0 when it cannot.
    int start(int port = 0);
    void stop();
    bool isRunning() const { return running_; }
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // A slow answer waits `delayMs` first.
    void setFault(Fault fault, int delayMs = 0, FaultScope scope = FaultScope::All);
    // What was refused for a bad signature or session, and the requests handled.
    int refusedCount() const { return refused_; }
    int handledCount() const { return handled_; }
    const BackendSettings& settings() const { return settings_; }

    // The signature of a text with a session value, as the game makes it.
    static std::string signature(const std::string& text, int32_t sessionValue,
                                 const BackendSettings& settings);
    // Player ids and content names the server accepts.
    static bool isSafeId(const std::string& id);
    static bool isSafeName(const std::string& name);

private:
    struct Session {
        std::string user;
        int32_t value = 0;
    };
    struct Answer;

    void handlePio(const httplib::Request& request, httplib::Response& response);
    void handleContent(const httplib::Request& request, httplib::Response& response);
    // Applies the fault; false when the answer is already made (an error).
    bool applyFault(httplib::Response& response, const std::string& body, const std::string& type,
                    bool content);
    std::unique_ptr<PlayerStore> open(const std::string& user);
    void answer(const std::string& method, const std::string& user, const void* args, Answer& out);
    int64_t now() const;
    unsigned draw();

    BackendSettings settings_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> running_{false};
    std::atomic<int> refused_{0};
    std::atomic<int> handled_{0};
    std::mutex mutex_;
    std::map<std::string, Session> sessions_;
    std::mt19937 random_;
    uint64_t messageCounter_ = 0;
    Fault fault_ = Fault::None;
    int delayMs_ = 0;
    FaultScope faultScope_ = FaultScope::All;
    std::mutex waitMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace backend
