/*
 * Pins down when an asynchronous image load reports back and what a load leaves in the texture
 * cache. The asynchronous tests queue loads on the director's cache, advance the main loop with
 * run(), and compare the strings gathered in reports, each stamped with the frame in which its
 * callback ran. The order of requests and frames therefore decides the expected strings. One test
 * loads synchronously and looks at the texture's size instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/ContentFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "support/LogCapture.h"
#include "support/TempSearchPath.h"

namespace engine {
namespace {

using moxiban::testing::ContentFixture;
using moxiban::testing::LogCapture;

class TextureCacheAsyncTest : public ContentFixture {
protected:
    TextureCache* cache() const { return director()->getTextureCache(); }

    // Records "frame path" for each callback ("frame null" without a texture).
    std::function<void(Texture2D*)> recorder() {
        // frame is read when the callback runs, not when the load is queued, so the string shows
        // the reporting frame.
        return [this](Texture2D* texture) {
            reports.push_back(std::to_string(frame) + " " +
                              (texture ? texture->getPath() : std::string("null")));
            if (texture) {
                // By the time a callback runs, the texture must already be findable under its own
                // path.
                EXPECT_EQ(cache()->getTextureForKey(texture->getPath()), texture);
            }
        };
    }

    std::vector<std::string> reports;
};

TEST_F(TextureCacheAsyncTest, CallsBackOnTheMainLoopAfterAFrameHasRun) {
    cache()->addImageAsync("fx/star.pvr.ccz", recorder());
    EXPECT_EQ(cache()->getTextureForKey("fx/star.pvr.ccz"), nullptr);
    run(1);
    EXPECT_TRUE(reports.empty());
    run(1);
    EXPECT_EQ(reports, (std::vector<std::string>{"2 fx/star.pvr.ccz"}));

    // Already cached: still reported later, with the same texture.
    Texture2D* star = cache()->getTextureForKey("fx/star.pvr.ccz");
    // This callback adds nothing to reports, so the list below grows by fb-default.png alone:
    // asked for after frame 2, reported in frame 4.
    cache()->addImageAsync("fx/star.pvr.ccz", [&](Texture2D* texture) { EXPECT_EQ(texture, star); });
    cache()->addImageAsync("fb-default.png", recorder());
    run(3);
    EXPECT_EQ(reports, (std::vector<std::string>{"2 fx/star.pvr.ccz", "4 fb-default.png"}));
}

TEST_F(TextureCacheAsyncTest, FailedLoadStillReportsWithoutATexture) {
    LogCapture log;
    cache()->addImageAsync("", recorder());
    cache()->addImageAsync("fx/missing.pvr.ccz", recorder());
    run(2);
    EXPECT_EQ(reports, (std::vector<std::string>{"2 null", "2 null"}));
    EXPECT_TRUE(log.contains("empty path"));
    EXPECT_TRUE(log.contains("image not found: 'fx/missing.pvr.ccz'"));
    EXPECT_EQ(cache()->getTextureForKey("fx/missing.pvr.ccz"), nullptr) << "a failed load caches nothing";
}

TEST_F(TextureCacheAsyncTest, AnImageTakesItsSizeFromItsDescriptor) {
    const struct {
        const char* image;
        const char* descriptor;  // null: none written
        Size size;
        bool logged;
    } cases[] = {
        {"sized.png", R"({"width": 2048, "height": 1024})", Size(2048, 1024), false},
        {"zero.png", R"({"width": 0, "height": 10})", Size(100, 100), true},
        {"text.png", R"({"width": "wide", "height": 10})", Size(100, 100), true},
        {"broken.png", R"({"width": 10,)", Size(100, 100), true},
        {"nothing.png", nullptr, Size(100, 100), true},
    };
    moxiban::testing::TempSearchPath files;
    for (const auto& c : cases) {
        if (c.descriptor) files.write(std::string(c.image) + ".json", c.descriptor);
        // A fresh capture for each case, so a line logged by one load cannot count for the next.
        LogCapture log;
        Texture2D* texture = cache()->addImage(c.image);
        ASSERT_NE(texture, nullptr) << c.image << ": a synchronous load always answers";
        EXPECT_EQ(texture->getContentSize(), c.size) << c.image;
        EXPECT_EQ(!log.lines().empty(), c.logged) << c.image;
    }
}

TEST_F(TextureCacheAsyncTest, ChainedLoadsWaitOneFrameEach) {
    // One image at a time, the next asked for in the previous one's callback.
    std::vector<std::string> queue = {"a.png", "b.png", "c.png"};
    std::function<void(Texture2D*)> next = [&](Texture2D* texture) {
        if (texture) reports.push_back(std::to_string(frame) + " " + texture->getPath());
        if (queue.empty()) return;
        std::string path = queue.front();
        queue.erase(queue.begin());
        // Asking from inside a callback takes the same two frames as asking outside: a.png reports
        // in 2, so b.png reports in 4 and c.png in 6. The lambda refers to next and queue by
        // reference, so both must outlive the chain.
        cache()->addImageAsync(path, next);
    };
    // A null texture starts the chain: nothing is recorded and the first path is requested.
    next(nullptr);
    run(10);
    EXPECT_EQ(reports, (std::vector<std::string>{"2 a.png", "4 b.png", "6 c.png"}));
}

}  // namespace
}  // namespace engine
