/*
 * Sends real requests from the test thread to a loopback server and checks what the client hands
 * back. A response travels from the client's worker into the main-thread queue, and the callback
 * runs only when that queue is drained; it copies what it sees into a Delivery that the test then
 * inspects. The client and the queue are shared by the whole process, so the fixture empties the
 * queue before and after a case and destroys the client while the server is still up. A Delivery
 * has to outlive its callback, which holds it by reference.
 */
#include "engine/platform/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "support/LoopbackServer.h"

namespace engine {
namespace {

// What a callback saw, copied out of the response.
struct Delivery {
    // Stays false until the callback runs, so it is both a result and the condition that ends the
    // loop in drainUntil().
    bool arrived = false;
    bool insideDrain = false;
    std::thread::id thread;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    std::string tag;
    HttpRequest* request = nullptr;
};

// A loopback server on a free port, living for one case.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A task left over from an earlier case would otherwise run in this one's first drain and
        // would also count in pending().
        MainThreadQueue::getInstance().clear();
        server_.http().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi", "text/plain");
        });
        server_.http().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        // Joins the header value and the body into one answer, so a single comparison shows that
        // both arrived: level 7 with body "a=1" comes back as "7:a=1".
        server_.http().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Level") + ":" + req.body, "text/plain");
        });
        server_.http().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Blocks the server's handler thread until TearDown() sets the flag. The predicate
            // covers spurious wakeups and a release that happens before the wait begins.
            std::unique_lock<std::mutex> lock(slowMutex_);
            slowReleased_.wait(lock, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        // The content is set whole, so its length of 4096 is announced in the headers, unlike the
        // chunked answer of /stream.
        server_.http().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'b'), "application/octet-stream");
        });
        // No length given ahead: the cap has to stop the transfer as it grows.
        server_.http().Get("/stream", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](size_t offset, httplib::DataSink& sink) {
                                                 // `offset` is the number of bytes already sent. With
                                                 // 512 bytes a call, sixteen calls reach 8192 and the
                                                 // next one ends the stream.
                                                 if (offset >= 8192) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string chunk(512, 's');
                                                 sink.write(chunk.data(), chunk.size());
                                                 return true;
                                             });
        });
        // A fatal failure in SetUp() keeps the test body from running, so no case sends to a
        // server that did not start.
        ASSERT_GT(server_.start(), 0);
    }

    // The order matters. The /slow handler is let go first, so that no shutdown has to wait for a
    // sleeping handler; the client goes next, while its server still exists; the queue is cleared
    // last, so that nothing the client queued on its way out reaches the next case.
    void TearDown() override {
        {
            // Changing the flag under the mutex means the handler cannot test it, find it false
            // and then miss the notification.
            std::lock_guard<std::mutex> lock(slowMutex_);
            released_ = true;
        }
        slowReleased_.notify_all();
        HttpClient::destroyInstance();
        server_.stop();
        MainThreadQueue::getInstance().clear();
    }

    std::string url(const std::string& path) const { return server_.url(path); }

    // Sends and records the response into `delivery`; the request is released here, so the client's
    // reference is what keeps it alive.
    static void send(const std::string& url, Delivery& delivery,
                     HttpRequest::Type type = HttpRequest::Type::GET, const std::string& body = "",
                     const std::vector<std::string>& headers = {}) {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setRequestType(type);
        request->setTag("tag:" + url);
        request->setHeaders(headers);
        // The size is passed along with the pointer, so a body with a zero byte inside is sent
        // whole.
        request->setRequestData(body.data(), body.size());
        // `delivery` is captured by reference: the caller must drain until the callback has run,
        // or destroy the client, before the Delivery goes out of scope.
        request->setResponseCallback([&delivery](HttpClient*, HttpResponse* response) {
            delivery.arrived = true;
            // The flag is true only while drainUntil() is inside drain(), so a callback run
            // directly by send() or at another moment would record false.
            delivery.insideDrain = draining;
            delivery.thread = std::this_thread::get_id();
            delivery.succeed = response->isSucceed();
            delivery.code = response->getResponseCode();
            delivery.body = response->getResponseDataString();
            delivery.error = response->getErrorBuffer();
            delivery.tag = response->getHttpRequest()->getTag();
            delivery.request = response->getHttpRequest();
        });
        HttpClient::getInstance()->send(request);
        request->release();
    }

    // Drains the queue as frames would until the response is in. Real time bounds only the wait
    // for the network.
    static void drainUntil(const Delivery& delivery) {
        // A steady clock is not moved by changes of the system time, so the limit of 20 s holds.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!delivery.arrived && std::chrono::steady_clock::now() < deadline) {
            draining = true;
            MainThreadQueue::getInstance().drain();
            draining = false;
            std::this_thread::yield();
        }
        // A fatal assertion in a helper returns only from the helper; the calling test goes on and
        // its own checks then fail on an empty Delivery.
        ASSERT_TRUE(delivery.arrived) << "no response in time";
    }

    // Static because the static helpers and the callback built in send() use it without a fixture
    // object.
    static inline bool draining = false;
    moxiban::testing::LoopbackServer server_;
    std::mutex slowMutex_;
    std::condition_variable slowReleased_;
    bool released_ = false;
};

TEST_F(HttpClientTest, ResponsesArriveOnTheGameThreadDuringADrain) {
    Delivery delivery;
    send(url("/hello"), delivery);
    // This is not a race with the network: even an answer that is already in has to wait for a
    // drain, and none has happened yet.
    EXPECT_FALSE(delivery.arrived);
    drainUntil(delivery);
    EXPECT_TRUE(delivery.insideDrain);
    EXPECT_EQ(delivery.thread, std::this_thread::get_id());
    EXPECT_TRUE(delivery.succeed);
    EXPECT_EQ(delivery.code, 200);
    EXPECT_EQ(delivery.body, "hi");
    EXPECT_EQ(delivery.tag, "tag:" + url("/hello"));
}

TEST_F(HttpClientTest, StatusBodiesAndPostsAreDelivered) {
    // The strings with a zero byte are built with explicit lengths, because construction from a
    // plain literal would stop at that byte. The body has 10 bytes, and the "7:" put in front by
    // /echo makes 12.
    struct Case {
        const char* path;
        HttpRequest::Type type;
        std::string body;
        bool succeed;
        long code;
        std::string received;
    } cases[] = {
        {"/missing", HttpRequest::Type::GET, "", false, 404, "nope"},
        {"/echo", HttpRequest::Type::POST, std::string("a=1&b=\0two", 10), true, 200,
         std::string("7:a=1&b=\0two", 12)},
        {"/nothing-here", HttpRequest::Type::GET, "", false, 404, ""},
    };
    for (const auto& c : cases) {
        Delivery delivery;
        send(url(c.path), delivery, c.type, c.body, {"X-Level: 7"});
        drainUntil(delivery);
        EXPECT_EQ(delivery.succeed, c.succeed) << c.path;
        EXPECT_EQ(delivery.code, c.code) << c.path;
        EXPECT_EQ(delivery.body, c.received) << c.path;
        // Error text is present exactly when the request did not succeed. A 404 therefore carries
        // an error as well as its real status code and body.
        EXPECT_EQ(delivery.error.empty(), c.succeed) << c.path;
    }
}

TEST_F(HttpClientTest, ARefusedConnectionDeliversAnError) {
    // A bound socket that does not listen refuses connections for as long as it is held.
    int blocker = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname()
    // then reads back which port was chosen.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::getsockname(blocker, reinterpret_cast<sockaddr*>(&address), &length), 0);

    Delivery delivery;
    // The port is stored in network byte order and must be converted before it is written into the
    // URL.
    send("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x", delivery);
    drainUntil(delivery);
    ::close(blocker);
    EXPECT_FALSE(delivery.succeed);
    // No HTTP status was ever received, and -1 stands in its place.
    EXPECT_EQ(delivery.code, -1);
    EXPECT_FALSE(delivery.error.empty());
}

// A refused URL, even an empty one, still gets its callback through the queue, so a caller waiting
// for an answer is not left hanging. The empty body shows that nothing of a local file was passed
// on.
TEST_F(HttpClientTest, OnlyHttpUrlsAreFetched) {
    for (const char* target : {"file:///etc/hostname", "ftp://127.0.0.1/x", ""}) {
        Delivery delivery;
        send(target, delivery);
        drainUntil(delivery);
        EXPECT_FALSE(delivery.succeed) << target;
        EXPECT_EQ(delivery.code, -1) << target;
        EXPECT_EQ(delivery.body, "") << target;
    }
}

TEST_F(HttpClientTest, ATransferLongerThanTheTimeoutFails) {
    HttpClient::getInstance()->setTimeoutForRead(1);
    // Both records are declared before either request is sent, and they live to the end of the
    // test, since both callbacks refer to them.
    Delivery slow;
    Delivery after;
    send(url("/slow"), slow);
    send(url("/hello"), after);
    // The handler stays blocked until TearDown(), so only the client's own time limit can end this
    // transfer within the 20 s of drainUntil().
    drainUntil(slow);
    EXPECT_FALSE(slow.succeed);
    EXPECT_EQ(slow.code, -1);
    // The worker goes on with the next request.
    drainUntil(after);
    EXPECT_TRUE(after.succeed);
}

TEST_F(HttpClientTest, AnAnswerOverTheSizeCapIsAnError) {
    // Both answers exceed 1024 bytes: /big announces its 4096, while /stream shows its size only
    // as chunks of 512 arrive.
    HttpClient::getInstance()->setMaxResponseSize(1024);
    for (const char* path : {"/big", "/stream"}) {
        Delivery delivery;
        send(url(path), delivery);
        drainUntil(delivery);
        EXPECT_FALSE(delivery.succeed) << path;
        EXPECT_EQ(delivery.code, -1) << path;
        // The part received before the cap was hit is not delivered.
        EXPECT_EQ(delivery.body, "") << path;
        EXPECT_EQ(delivery.error, "answer larger than 1024 bytes") << path;
    }
    // Up to the cap is fine.
    HttpClient::getInstance()->setMaxResponseSize(4096);
    Delivery whole;
    send(url("/big"), whole);
    drainUntil(whole);
    EXPECT_TRUE(whole.succeed);
    EXPECT_EQ(whole.body.size(), 4096u);
}

TEST_F(HttpClientTest, ResponsesOfADestroyedClientAreDropped) {
    Delivery delivery;
    send(url("/hello"), delivery);
    // Wait for the response to be queued without running it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Only looks at the queue's length. A drain here would run the callback and leave nothing for
    // destroyInstance() to cancel.
    while (MainThreadQueue::getInstance().pending() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_EQ(MainThreadQueue::getInstance().pending(), 1u);
    // Counted while the queued response still keeps the request alive, so that its release shows
    // up as exactly one object fewer.
    std::int64_t live = Ref::liveCount();
    HttpClient::destroyInstance();
    // Draining after the client is gone must neither call back into the test nor touch the
    // destroyed client.
    MainThreadQueue::getInstance().drain();
    EXPECT_FALSE(delivery.arrived);
    EXPECT_EQ(Ref::liveCount(), live - 1);  // the request was released
}

}  // namespace
}  // namespace engine
