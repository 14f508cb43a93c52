#include "game/services/facebook/PhotoLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using vavir::facebook::PhotoLoader;

class PhotoLoaderTest : public moxiban::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(home.path());
        engine::UserDefault::destroyInstance();
        std::filesystem::create_directories(home.file(PhotoLoader::kFolder));
    }
    void TearDown() override {
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath("");
        EngineFixture::TearDown();
    }
    void cache(const std::string& id) {
        std::ofstream(home.file(std::string(PhotoLoader::kFolder) + "/" + id + ".png")) << "png";
    }

    moxiban::testing::TempDir home;
    PhotoLoader* loader = PhotoLoader::getInstance();
};

TEST_F(PhotoLoaderTest, ACachedPictureServesFiveRequestsThenIsFetchedAgain) {
    cache("1234");
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(loader->download("1234", 100)) << i;
    // No graph service is configured here, so the fetch does not start.
    EXPECT_FALSE(loader->download("1234", 100));
    EXPECT_FALSE(loader->isDownloading("1234"));
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("1234"), 0);
    EXPECT_TRUE(loader->download("1234", 100));
}

TEST_F(PhotoLoaderTest, TexturesComeFromTheCacheElseTheDefaultPicture) {
    auto* textures = engine::Director::getInstance()->getTextureCache();
    auto* fallback = textures->addImage(PhotoLoader::kDefaultPicture);
    EXPECT_EQ(loader->loadTexture("1234"), fallback);
    cache("1234");
    EXPECT_TRUE(loader->isPhotoExist("1234"));
    EXPECT_NE(loader->loadTexture("1234"), fallback);
}

TEST_F(PhotoLoaderTest, IdsThatCouldLeaveTheCacheFolderAreRefused) {
    home.write("outside.png", "png");
    for (const char* id : {"../outside", "a/b", "", ".."}) {
        EXPECT_FALSE(loader->isPhotoExist(id)) << id;
        EXPECT_FALSE(loader->download(id, 100)) << id;
        EXPECT_FALSE(loader->downloadURL(id, "https://pictures.invalid/x")) << id;
        EXPECT_FALSE(loader->isDownloading(id)) << id;
    }
}

}  // namespace
