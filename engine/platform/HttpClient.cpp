/*
 * Fetches URLs with libcurl on one worker thread and hands each result back through the main
 * thread queue. send copies the request into a Job on the game thread; run takes jobs in order,
 * performs each transfer and posts a function that builds the response and calls the request's
 * callback. mutex_ guards the job queue, while the atomic stopping_ also reaches into a running
 * transfer. The request's reference count and alive_ are touched on the game thread only, which is
 * why the worker just passes them along.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

namespace engine {

// What a transfer needs, copied from the request on the game thread so the worker never touches
// a reference-counted object.
struct HttpClient::Job {
    HttpRequest* request = nullptr;  // retained; used on the game thread only
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::vector<std::string> headers;
    std::vector<char> body;
    long connectTimeoutMs = 0;
    long readTimeoutMs = 0;
    size_t maxResponseSize = 0;
};

namespace {

// The result of one transfer. The worker fills it before posting and the game thread reads it
// afterwards, so it needs no lock.
struct Outcome {
    bool succeed = false;
    // Stays -1 when no complete HTTP answer came, for example after a failed connection.
    long code = -1;
    std::vector<char> body;
    std::string error;
    size_t limit = 0;
    // Tells the cut made by appendBody from other write errors, so that the message can name the
    // cap.
    bool tooLarge = false;
};

// No lock guards the pointer, so getInstance and destroyInstance belong on the game thread.
std::unique_ptr<HttpClient>& instance() {
    // The queue is made first so that at exit it outlives the client, whose worker may still post.
    MainThreadQueue::getInstance();
    static std::unique_ptr<HttpClient> client;
    return client;
}

// Called by libcurl for each piece of the body. The stored size stays within the limit, so the
// subtraction can't wrap: with a limit of 10 and 8 bytes stored, a piece of 2 fits and one of 3
// ends the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* outcome = static_cast<Outcome*>(user);
    const size_t length = size * count;
    if (length > outcome->limit - outcome->body.size()) {
        // Answering less than was handed over makes libcurl end the transfer with a write error.
        outcome->tooLarge = true;
        return 0;
    }
    outcome->body.insert(outcome->body.end(), data, data + length);
    return length;
}

// A nonzero answer makes libcurl give up the transfer, so the destructor's join need not wait for
// the total time-out.
int abortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!instance()) instance().reset(new HttpClient());
    return instance().get();
}

void HttpClient::destroyInstance() {
    instance().reset();
}

HttpClient::HttpClient() {
    static std::once_flag curlReady;
    // Once per process, because a client can be destroyed and made again. It happens before any
    // worker exists, as send starts the thread later.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// alive_ is cleared first, so responses already posted do nothing when they run. The worker is
// then woken and joined, and only after that is jobs_ walked without the lock. Jobs still queued
// hold a reference taken in send, which is given back here.
HttpClient::~HttpClient() {
    *alive_ = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex although it is atomic: otherwise the worker could test its
        // condition, miss the notification and then sleep for good.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (auto& job : jobs_)
        job->request->release();
}

// "a b&c" becomes "a%20b%26c". The escaped text belongs to libcurl, so it is copied and then
// released with curl_free. A failure answers "".
std::string HttpClient::urlEncode(const std::string& text) {
    CURL* curl = curl_easy_init();
    if (!curl) return "";
    std::string encoded;
    if (char* escaped = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()))) {
        encoded = escaped;
        curl_free(escaped);
    }
    curl_easy_cleanup(curl);
    return encoded;
}

std::optional<HttpClient::Origin> HttpClient::urlOrigin(const std::string& url) {
    CURLU* parts = curl_url();
    if (!parts) return std::nullopt;
    std::optional<Origin> origin;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    // The chain stops at the first failure, leaving the later pointers null; curl_free accepts
    // null, so one clean-up serves every outcome.
    if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        auto lower = [](std::string text) {
            // Through unsigned char, because tolower is undefined for negative values other than
            // EOF.
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return text;
        };
        origin = Origin{lower(scheme), lower(host), std::atoi(port)};
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parts);
    return origin;
}

// Call on the game thread. Everything the worker needs is settled here, so later changes to the
// time-outs or the cap don't affect this job. A time-out of the request's own wins when above 0;
// otherwise the client's seconds are converted, 30 becoming 30000 ms.
void HttpClient::send(HttpRequest* request) {
    if (!request) {
        log("HttpClient: send without a request");
        return;
    }
    auto job = std::make_unique<Job>();
    request->retain();
    job->request = request;
    job->url = request->getUrl();
    job->type = request->getRequestType();
    job->headers = request->getHeaders();
    job->body = request->getRequestData();
    job->connectTimeoutMs =
        request->getConnectTimeoutMs() > 0 ? request->getConnectTimeoutMs() : connectTimeout_ * 1000L;
    job->readTimeoutMs =
        request->getTotalTimeoutMs() > 0 ? request->getTotalTimeoutMs() : readTimeout_ * 1000L;
    job->maxResponseSize = maxResponseSize_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        // The thread starts with the first request, so a client that sends nothing has none. It
        // waits for the mutex held here before it looks at the queue.
        if (!worker_.joinable()) worker_ = std::thread(&HttpClient::run, this);
    }
    wake_.notify_one();
}

void HttpClient::run() {
    for (;;) {
        std::unique_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The condition covers wake-ups without a cause and jobs queued before the wait began.
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Checked before the queue, so jobs still waiting at a stop are left for the
            // destructor to release.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }

        // Shared with the posted function, which outlives this turn of the loop.
        auto outcome = std::make_shared<Outcome>();
        outcome->limit = job->maxResponseSize;
        CURL* curl = curl_easy_init();
        if (!curl) {
            outcome->error = "cannot start a transfer";
        } else {
            char errorText[CURL_ERROR_SIZE] = {};
            curl_slist* headers = nullptr;
            // libcurl copies each header into the list, but uses the list itself during the
            // transfer, so it is freed only after the perform.
            for (const auto& header : job->headers)
                headers = curl_slist_append(headers, header.c_str());
            curl_easy_setopt(curl, CURLOPT_URL, job->url.c_str());
            curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
            // Limits redirects too, so that an answer can't lead the transfer to another scheme
            // such as file.
            curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
            // Keeps libcurl from using signals for its time-outs, which would not be sound with
            // several threads.
            curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job->connectTimeoutMs);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job->readTimeoutMs);
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, outcome.get());
            // A declared length over the cap fails before any of the body is read.
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->maxResponseSize));
            // Progress calls are off by default; without this line abortWhenStopping would not be
            // called.
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
            if (job->type == HttpRequest::Type::POST) {
                curl_easy_setopt(curl, CURLOPT_POST, 1L);
                // libcurl keeps the pointer and doesn't copy the bytes, so the job must live until
                // the perform returns. The size is given separately because a body may contain
                // zero bytes.
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job->body.data());
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(job->body.size()));
            }
            CURLcode result = curl_easy_perform(curl);
            if (result == CURLE_OK) {
                curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome->code);
                // A 404 is a finished transfer but not a success: its code and body are kept, and
                // the error reads "HTTP status 404".
                outcome->succeed = outcome->code >= 200 && outcome->code < 300;
                if (!outcome->succeed) outcome->error = "HTTP status " + std::to_string(outcome->code);
            } else {
                // What arrived before the failure is incomplete and is not handed on.
                outcome->body.clear();
                // The cap can be hit in two ways: by the length the server declares, or by the
                // bytes counted in appendBody.
                if (outcome->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                    outcome->error = "answer larger than " + std::to_string(job->maxResponseSize) + " bytes";
                } else {
                    // The buffer holds the more detailed message, but libcurl may leave it empty.
                    outcome->error = errorText[0] ? errorText : curl_easy_strerror(result);
                }
            }
            curl_slist_free_all(headers);
            curl_easy_cleanup(curl);
        }
        if (!outcome->succeed) {
            log("HttpClient: %s failed: %s", job->url.c_str(), outcome->error.c_str());
        }

        // The client's reference goes with the delivery, run or dropped (a queue cleared at a reset),
        // always on the game thread.
        std::shared_ptr<HttpRequest> request(job->request, [](HttpRequest* held) { held->release(); });
        // The request is moved, not copied: a copy left in this thread could be the last one and
        // release the request here. Failures are posted as well, so the callback also hears of
        // them.
        MainThreadQueue::getInstance().post([this, alive = alive_, request = std::move(request), outcome] {
            // Must come before any use of the client, which may be destroyed by now; the flag
            // itself lives on in the captured pointer.
            if (!*alive) return;
            auto* response = new HttpResponse(request.get());
            response->setSucceed(outcome->succeed);
            response->setResponseCode(outcome->code);
            response->setResponseData(std::move(outcome->body));
            response->setErrorBuffer(outcome->error);
            if (request->getCallback()) request->getCallback()(this, response);
            // Gives up the reference held since new, so a callback that wants the response for
            // longer must retain it.
            response->release();
        });
    }
}

}  // namespace engine
