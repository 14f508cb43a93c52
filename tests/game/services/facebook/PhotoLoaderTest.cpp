/*
 * Runs the photo loader against a small web server on loopback that plays both the graph service
 * and the host of the pictures. A download first asks for a JSON answer holding the picture's
 * address, then fetches that address, stores the file and announces the user id through an event.
 * The server answers on its own threads while the test steps frames until the loader no longer
 * reports the download as running, so what the server shares with the test sits behind a mutex.
 * Files and settings go to a temporary folder, and the singletons are rebuilt around each test.
 */
#include "game/services/facebook/PhotoLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace {

using vavir::facebook::PhotoLoader;

// A 1 x 1 picture.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02"
    "\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xdf\xc0\x00\x00\x04\x01\x01"
    "\x80\xc5\x2a\x18\x5d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    69);

// The graph service's picture answers and the pictures themselves, on loopback. Each user key (the path
// segment) can be made to answer badly.
class PictureServer {
public:
    // addressError, noAddress and slow act on the first request, the one for the address;
    // pictureMissing, notAnImage and dropped act on the second, for the picture itself.
    enum class Fault { none, pictureMissing, addressError, noAddress, notAnImage, dropped, slow };

    // Both handlers are registered before the server starts. They hold this and run on the
    // server's threads, so they reach the faults and hits only through the locking helpers.
    PictureServer() {
        server_.http().Get(R"(/([^/]+)/picture)", [this](const httplib::Request& req,
                                                         httplib::Response& res) {
            const std::string key = req.matches[1];
            // Recorded before the fault is looked up, so requests that are answered badly count as
            // hits too.
            record("/" + key + "/picture?" + query(req));
            switch (faultOf(key)) {
                case Fault::addressError:
                    res.status = 500;
                    res.set_content("<html>server error</html>", "text/html");
                    return;
                case Fault::noAddress:
                    // The status stays 200 here; only the body shows that there is no address.
                    res.set_content(R"({"error":{"message":"no such user","code":803}})", "application/json");
                    return;
                case Fault::slow:
                    // Once released, this goes on to the normal answer; by then the client has
                    // given up if its read timeout was shorter.
                    waitForRelease();
                    break;
                default:
                    break;
            }
            // The service escapes the slashes of the address.
            res.set_content(R"({"data":{"height":100,"is_silhouette":false,"url":"http:\/\/127.0.0.1:)" +
                                std::to_string(server_.port()) + R"(\/pic\/)" + key +
                                R"(.png","width":100}})",
                            "application/json");
        });
        server_.http().Get(
            R"(/pic/([^/]+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
                const std::string key = req.matches[1];
                record("/pic/" + key + ".png");
                switch (faultOf(key)) {
                    case Fault::pictureMissing:
                        res.status = 404;
                        res.set_content("not found", "text/plain");
                        return;
                    case Fault::notAnImage:
                        res.set_content("<html>a login page</html>", "text/html");
                        return;
                    case Fault::dropped:
                        // Half the picture, then the connection goes.
                        res.set_content_provider(kPng.size(), "image/png",
                                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                                     // The first call, at offset 0, sends 34 of the 69
                                                     // bytes promised. The next call has a larger offset,
                                                     // and returning false makes the server cut the
                                                     // connection.
                                                     if (offset > 0) return false;
                                                     sink.write(kPng.data(), kPng.size() / 2);
                                                     return true;
                                                 });
                        return;
                    default:
                        res.set_content(kPng, "image/png");
                }
            });
        server_.start();
    }
    ~PictureServer() {
        // A handler still blocked in waitForRelease would keep its thread busy, so it is let go
        // before the server is asked to stop.
        release();
        // Stopped here and not left to the member's destructor: the mutex, the faults and the hits
        // are declared after server_, so they are destroyed before it while a handler might still
        // use them.
        server_.stop();
    }

    std::string base() const { return server_.url("/"); }
    void setFault(const std::string& key, Fault fault) {
        std::lock_guard<std::mutex> lock(mutex_);
        faults_[key] = fault;
    }
    // Returns a copy made under the lock, so a test can compare it while the server's threads go
    // on recording.
    std::vector<std::string> hits() {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_;
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        // The flag is never reset, so after one release no later slow request waits.
        released_ = true;
        wake_.notify_all();
    }

private:
    static std::string query(const httplib::Request& req) {
        // Puts the parameters together in a fixed order, so the expected text does not depend on
        // the order in which the loader sent them.
        return "width=" + req.get_param_value("width") + "&height=" + req.get_param_value("height") +
               "&redirect=" + req.get_param_value("redirect");
    }
    Fault faultOf(const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = faults_.find(key);
        // A key without an entry gets the good answers.
        return it == faults_.end() ? Fault::none : it->second;
    }
    void record(const std::string& hit) {
        std::lock_guard<std::mutex> lock(mutex_);
        hits_.push_back(hit);
    }
    void waitForRelease() {
        std::unique_lock<std::mutex> lock(mutex_);
        // wait() gives up the mutex while it sleeps, so other handlers and release() can take it.
        // The condition also covers a release that came before the wait.
        wake_.wait(lock, [this] { return released_; });
    }

    moxiban::testing::LoopbackServer server_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::map<std::string, Fault> faults_;
    std::vector<std::string> hits_;
};

class PhotoLoaderTest : public moxiban::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set before the settings and the loader are created again, so that both work in this
        // test's folder.
        engine::FileUtils::getInstance()->setWritablePath(home.path());
        engine::UserDefault::destroyInstance();
        PhotoLoader::destroyInstance();
        loader = PhotoLoader::getInstance();
        loader->setGraphBase(server.base());
        // The loopback server speaks plain http, which the loader refuses unless it is allowed.
        loader->setAllowHttp(true);
        listener = director()->getEventDispatcher()->addCustomEventListener(
            vavir::facebook::PhotoLoaderEvent::kName, [this](engine::EventCustom* event) {
                // The cast relies on the event name: only a PhotoLoaderEvent is expected under
                // kName.
                loaded.push_back(static_cast<vavir::facebook::PhotoLoaderEvent*>(event)->getUserId());
            });
    }
    void TearDown() override {
        director()->getEventDispatcher()->removeEventListener(listener);
        // The client goes first, while the loader that its requests belong to still exists. This
        // also ends the short read timeout that one test sets.
        engine::HttpClient::destroyInstance();
        PhotoLoader::destroyInstance();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath("");
        EngineFixture::TearDown();
    }

    // Steps frames until the user's download is over (real time bounds only the wait for the network).
    void finish(const std::string& id) {
        // A guard against a hang, not a measure: a normal download leaves the loop as soon as the
        // mark is gone.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (loader->isDownloading(id) && std::chrono::steady_clock::now() < deadline) {
            step();
            std::this_thread::yield();
        }
        // A fatal assertion in a helper leaves only the helper, so the calling test still runs on
        // after it.
        ASSERT_FALSE(loader->isDownloading(id)) << "the download of " << id << " did not end";
    }
    // Puts a picture in place without going through the loader, so the file exists but no count
    // does. The folder is created first because ofstream does not create directories.
    void cache(const std::string& id) const {
        std::filesystem::create_directories(home.file(PhotoLoader::kFolder));
        std::ofstream(PhotoLoader::photoPath(id), std::ios::binary) << kPng;
    }
    static std::string fileContent(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened gives an empty string, which then fails the comparison with
        // the picture.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int counter(const std::string& id) const {
        // The default of -1 tells a count that was never stored from a stored 0.
        return engine::UserDefault::getInstance()->getIntegerForKey(PhotoLoader::counterKey(id).c_str(), -1);
    }

    moxiban::testing::TempDir home;
    PictureServer server;
    PhotoLoader* loader = nullptr;
    engine::EventListenerCustom* listener = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(PhotoLoaderTest, APictureIsFetchedInTwoStepsStoredThenAnnounced) {
    // download() returns true only when a cached picture can be used at once. False with
    // isDownloading() true means that a fetch has begun.
    EXPECT_FALSE(loader->download("1001", 100));
    EXPECT_TRUE(loader->isDownloading("1001"));
    // A second download while the first runs does nothing.
    EXPECT_FALSE(loader->download("1001", 100));
    // The running mark belongs to the user id, so it also blocks the other way in, where the
    // address is given directly.
    EXPECT_FALSE(loader->downloadURL("1001", server.base() + "pic/1001.png"));
    EXPECT_TRUE(loaded.empty());
    finish("1001");

    // Exactly two requests, so the refused calls above sent nothing.
    EXPECT_EQ(server.hits(), (std::vector<std::string>{"/1001/picture?width=100&height=100&redirect=false",
                                                       "/pic/1001.png"}));
    EXPECT_EQ(fileContent(home.file("facebook-images/1001.png")), kPng);
    EXPECT_EQ(loaded, std::vector<std::string>{"1001"});
    EXPECT_EQ(counter("1001"), 1);
    // The texture cache hands out one object per path, so comparing pointers is enough to tell the
    // default picture from a loaded one.
    auto* fallback = director()->getTextureCache()->addImage(PhotoLoader::kDefaultPicture);
    EXPECT_NE(loader->loadTexture("1001"), fallback);
    EXPECT_EQ(loader->loadTexture("2002"), fallback);
}

TEST_F(PhotoLoaderTest, ACachedPictureIsReusedThenFetchedAgain) {
    // A fresh download leaves the count at 1 and allows four reuses before the fifth call fetches
    // again. A file without a count allows five, as if it had started from 0.
    struct Case {
        const char* name;
        bool downloadedFirst;
        // The answers of the calls that follow; the last one fetches again.
        std::vector<bool> answers;
    } cases[] = {
        {"after a download", true, {true, true, true, true, false}},
        {"a cached file without a count", false, {true, true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        // Separate ids keep the cases from sharing a file or a count.
        const std::string id = c.downloadedFirst ? "3003" : "4004";
        if (c.downloadedFirst) {
            loader->download(id, 100);
            finish(id);
        } else {
            cache(id);
        }
        // Taken after the preparation, so the two further hits, address and picture, belong to the
        // new fetch alone.
        const size_t hitsBefore = server.hits().size();
        for (size_t i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ(loader->download(id, 100), c.answers[i]) << c.name << ", call " << i;
        EXPECT_TRUE(loader->isDownloading(id)) << c.name;
        finish(id);
        EXPECT_EQ(server.hits().size(), hitsBefore + 2) << c.name;
        // The new download starts the count over at 1, whichever way the case began.
        EXPECT_EQ(counter(id), 1) << c.name;
    }
}

TEST_F(PhotoLoaderTest, AFailedDownloadWritesNothingAndCanBeTriedAgain) {
    // Bounds the slow case: its handler does not answer until the fixture ends, so only this
    // timeout of one second ends the download.
    engine::HttpClient::getInstance()->setTimeoutForRead(1);
    using Fault = PictureServer::Fault;
    const std::pair<const char*, Fault> cases[] = {
        {"missing", Fault::pictureMissing}, {"error", Fault::addressError}, {"noaddress", Fault::noAddress},
        {"notimage", Fault::notAnImage},    {"dropped", Fault::dropped},    {"slow", Fault::slow},
    };
    for (const auto& [id, fault] : cases)
        server.setFault(id, fault);
    for (const auto& [id, fault] : cases) {
        EXPECT_FALSE(loader->download(id, 100)) << id;
        finish(id);
        // Neither the half picture nor the HTML page sent with status 200 may be left behind as a
        // file, or the next call would take it for a cached picture.
        EXPECT_FALSE(loader->isPhotoExist(id)) << id;
        // The mark is gone: a later call tries again (the server mended first: the call asks at once).
        server.setFault(id, Fault::none);
        EXPECT_FALSE(loader->download(id, 100)) << id;
        EXPECT_TRUE(loader->isDownloading(id)) << id;
        finish(id);
        EXPECT_TRUE(loader->isPhotoExist(id)) << id;
    }
    // Each id appears once although each was tried twice: only the second, good download is
    // announced.
    EXPECT_EQ(loaded,
              (std::vector<std::string>{"missing", "error", "noaddress", "notimage", "dropped", "slow"}));
}

TEST_F(PhotoLoaderTest, IdsFromAnswersNeverLeaveThePicturesFolderNorReachASetting) {
    // The same word serves as a setting's key here and as a user id below, so a count stored under
    // the bare id would overwrite the 7.
    engine::UserDefault::getInstance()->setIntegerForKey("lang", 7);
    const std::string ids[] = {"../outside", "a/b", std::string(200, 'x'), "..", "%2e%2e%2f", "lang"};
    for (const std::string& id : ids) {
        loader->download(id, 100);
        finish(id);
        EXPECT_TRUE(loader->isPhotoExist(id)) << id;
        const std::string key = PhotoLoader::fileKeyOf(id);
        EXPECT_EQ(PhotoLoader::photoPath(id), home.file("facebook-images/" + key + ".png")) << id;
        // The server builds the picture's address from the key it was asked for, so this shows
        // that the first request carried the file key and not the raw id.
        EXPECT_EQ(server.hits().back(), "/pic/" + key + ".png") << id;
    }
    EXPECT_EQ(PhotoLoader::fileKeyOf("lang"), "lang");
    // A plain id is its own key, while one with path characters is replaced by a key of 64
    // characters.
    EXPECT_EQ(PhotoLoader::fileKeyOf("../outside").size(), 64u);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("lang"), 7);
    EXPECT_EQ(loaded.size(), std::size(ids));
    // Everything written is in the pictures' folder (and the settings file).
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
        // The walk covers the whole home folder, the parent of the pictures' folder, so a file
        // that a "../" id had put one level up would be found. rfind with position 0 tests for a
        // prefix.
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        EXPECT_TRUE(path.rfind(home.file("facebook-images/"), 0) == 0 || entry.path().extension() == ".xml")
            << path;
    }
}

TEST_F(PhotoLoaderTest, OnlyPictureAddressesOfAFetchedSchemeAreFollowed) {
    // An https address passes even with allowHttp false, and its escaped slashes come out plain.
    // The same http address passes only with allowHttp true, while a file address is refused even
    // then.
    struct Case {
        const char* body;
        bool allowHttp;
        const char* address;
    } cases[] = {
        {R"({"data":{"url":"https:\/\/cdn.example\/p.png","width":100}})", false,
         "https://cdn.example/p.png"},
        {R"({"data":{"url":"http://127.0.0.1:1/p.png"}})", false, ""},
        {R"({"data":{"url":"http://127.0.0.1:1/p.png"}})", true, "http://127.0.0.1:1/p.png"},
        {R"({"data":{"url":"file:///etc/passwd"}})", true, ""},
        {R"({"data":{"url":5}})", true, ""},
        {R"({"error":"see https://help.example/please-read-this"})", true, ""},
        {"https://not-json.example/abcdefghijklmnopq", true, ""},
        {"", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhotoLoader::pictureAddress(c.body, c.allowHttp), c.address) << c.body;

    // The fixture allows http, so it is switched off again to have the loader refuse such an
    // address.
    loader->setAllowHttp(false);
    for (const char* url : {"http://127.0.0.1:1/p.png", "file:///etc/passwd", "ftp://x/y.png", ""}) {
        // Here false does not mean that a fetch has begun: the address is turned down before any
        // download is marked as running.
        EXPECT_FALSE(loader->downloadURL("5005", url)) << url;
        EXPECT_FALSE(loader->isDownloading("5005")) << url;
    }
    EXPECT_FALSE(loader->download("", 100));
    EXPECT_FALSE(loader->isDownloading(""));
}

}  // namespace
