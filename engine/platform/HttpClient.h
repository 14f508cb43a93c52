#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace engine {

// Real HTTP over libcurl. Transfers run one at a time on a worker thread; each response is
// posted to the MainThreadQueue, so its callback runs on the game thread at a later frame.
// Only http and https URLs are fetched (redirects included). A transfer has a connect time-out, a
// total time-out and a cap on the size of its answer; an answer over the cap is an error.
class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker (an unfinished transfer is abandoned) and drops what was not delivered.
    static void destroyInstance();

    // Keeps a reference to the request until its response has been delivered.
    void send(HttpRequest* request);

    // In seconds; they apply to requests sent afterwards.
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    // The limit for the whole transfer.
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    int getTimeoutForRead() const { return readTimeout_; }
    // The largest answer body taken, in bytes; a larger one fails the transfer.
    void setMaxResponseSize(size_t bytes) { maxResponseSize_ = bytes; }
    size_t getMaxResponseSize() const { return maxResponseSize_; }

    static constexpr int kDefaultConnectTimeout = 30;
    static constexpr int kDefaultReadTimeout = 60;
    static constexpr size_t kDefaultMaxResponseSize = 8 * 1024 * 1024;

    // The text with every character outside the URL's unreserved ones percent-encoded.
    static std::string urlEncode(const std::string& text);
    // Where an absolute URL leads: its scheme and host in lower case and its port (the scheme's
    // default when none is written). Null for a text that is no absolute URL.
    struct Origin {
        std::string scheme;
        std::string host;
        int port = 0;
    };
    static std::optional<Origin> urlOrigin(const std::string& url);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

private:
    struct Job;
    HttpClient();
    void run();

    int connectTimeout_ = kDefaultConnectTimeout;
    int readTimeout_ = kDefaultReadTimeout;
    size_t maxResponseSize_ = kDefaultMaxResponseSize;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Job>> jobs_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
    // Read and cleared on the game thread only: responses posted before a destroy see it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
