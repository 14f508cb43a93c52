/*
 * Loads sprite sheets into the shared frame cache and checks the frames, their texture and the
 * record of which sheets are loaded. A sheet's entries become named frames that all point at one
 * texture, itself found through the director's texture cache. Loading a sheet again is skipped
 * until its frames are removed. The tests compare absolute frame counts, so each depends on
 * starting with an empty cache.
 */
#include <gtest/gtest.h>

#include "engine/armature/ContentFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using moxiban::testing::ContentFixture;
using moxiban::testing::LogCapture;
using moxiban::testing::TempDir;

// "sheet.plist": "map-0.png" (640 x 480), "map-1.png" (rotated, trimmed from 310 x 210) and a bad
// frame; its metadata names "sheet.pvr.ccz".
class SpriteSheetTest : public ContentFixture {
protected:
    SpriteFrameCache* frames() const { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteSheetTest, AddsEachFrameWithItsRectangleOnTheSheetsTexture) {
    // One broken entry costs only itself: it is logged by name and the other two frames are still
    // added, hence the count of 2.
    LogCapture log;
    frames()->addSpriteFramesWithFile("sheet.plist");
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("sheet.plist"));
    EXPECT_EQ(frames()->getSpriteFrameCount(), 2u);
    EXPECT_TRUE(log.contains("bad.png"));

    SpriteFrame* map0 = frames()->getSpriteFrameByName("map-0.png");
    ASSERT_NE(map0, nullptr);
    EXPECT_EQ(map0->getRect(), Rect(0, 0, 640, 480));
    EXPECT_FALSE(map0->isRotated());
    EXPECT_EQ(map0->getTexture()->getPath(), "sheet.pvr.ccz");
    EXPECT_EQ(director()->getTextureCache()->getTextureForKey("sheet.pvr.ccz"), map0->getTexture());

    SpriteFrame* map1 = frames()->getSpriteFrameByName("map-1.png");
    ASSERT_NE(map1, nullptr);
    // The rectangle holds what trimming left, 300 x 200 of 310 x 210. Sprites take the original
    // size, so layouts do not shift when a picture is trimmed.
    EXPECT_EQ(map1->getRect(), Rect(640, 0, 300, 200));
    EXPECT_TRUE(map1->isRotated());
    EXPECT_EQ(map1->getOffset(), Vec2(-2, 3));
    EXPECT_EQ(map1->getOriginalSize(), Size(310, 210));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("map-1.png")->getContentSize(), Size(310, 210));
}

TEST_F(SpriteSheetTest, TextureComesFromTheCallerThenTheMetadataThenTheSheetName) {
    TempDir dir;
    dir.write("maps/plain.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>p.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string></dict>
</dict></dict></plist>)");
    // Lets the sheet be named by a relative path; the texture name below is derived from that
    // path, not from the temporary folder.
    FileUtils::getInstance()->addSearchPath(dir.path());

    // This sheet's metadata names a texture of its own, so getting the other name proves that the
    // caller's wins.
    frames()->addSpriteFramesWithFile("sheet.plist", "maps/map_0.pvr.ccz");
    EXPECT_EQ(frames()->getSpriteFrameByName("map-0.png")->getTexture()->getPath(), "maps/map_0.pvr.ccz");
    frames()->addSpriteFramesWithFile("maps/plain.plist");
    SpriteFrame* plain = frames()->getSpriteFrameByName("p.png");
    ASSERT_NE(plain, nullptr);
    // With neither a caller's name nor metadata, the sheet's path with its ending changed to .png
    // is used. The entry gives no original size either, so the frame's own 3 x 4 stands in.
    EXPECT_EQ(plain->getTexture()->getPath(), "maps/plain.png");
    EXPECT_EQ(plain->getOriginalSize(), Size(3, 4));
}

TEST_F(SpriteSheetTest, SheetIsReadOnceUntilTheFramesAreRemoved) {
    size_t reads = FileUtils::getInstance()->getReadCount();
    frames()->addSpriteFramesWithFile("sheet.plist");
    frames()->addSpriteFramesWithFile("sheet.plist");
    EXPECT_EQ(FileUtils::getInstance()->getReadCount(), reads + 1);
    frames()->removeSpriteFrames();
    // The loaded mark must go together with the frames. If it stayed, the next call would be
    // skipped and the count would be 0 instead of 2.
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("sheet.plist"));
    frames()->addSpriteFramesWithFile("sheet.plist");
    EXPECT_EQ(frames()->getSpriteFrameCount(), 2u);
}

TEST_F(SpriteSheetTest, MissingSheetIsLoggedAndAddsNothing) {
    LogCapture log;
    frames()->addSpriteFramesWithFile("maps/map_9.plist", "maps/map_9.pvr.ccz");
    EXPECT_TRUE(log.contains("maps/map_9.plist"));
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
    // A sheet that failed to load is not marked as loaded, so it is not mistaken for one whose
    // frames are present.
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("maps/map_9.plist"));
}

}  // namespace
}  // namespace engine
