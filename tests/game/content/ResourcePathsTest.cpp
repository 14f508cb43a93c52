/*
 * Guards the table of resource paths, in which a named constant is the position of its entry. The
 * tests compare chosen names with their paths, check that paths are unique and that sounds fill
 * the front of the table, and look for the descriptor file of each sound.
 */
#include "game/content/ResourcePaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/platform/FileUtils.h"
#include "rapidjson/document.h"
#include "support/BundledAssets.h"

namespace {

// Adding or removing an entry in the middle moves all later ones, and the samples spread over the
// table would then fail. The plain 86 repeats the path of FONT_150 to pin that name to a fixed
// position.
TEST(ResourcePathsTest, NamedEntriesPointAtTheirPaths) {
    const struct {
        std::size_t index;
        const char* path;
    } cases[] = {
        {0, "audio/blender.mp3"},
        {res::BTN_CLICK, "audio/btn_click.mp3"},
        {res::WARNING, "audio/warning.mp3"},
        {res::TILES_CONNECT01, "audio/tiles_connect01.mp3"},
        {res::TILES_CONNECT12, "audio/tiles_connect12.mp3"},
        {res::CUSTOMER_ARRIVING, "audio/customer_arriving.mp3"},
        {res::ROTTEN_FOOD, "audio/rotten_food.mp3"},
        {res::MUSIC_MAP, "audio/music_map.mp3"},
        {res::MUSIC_INGAME05, "audio/music_ingame05.mp3"},
        {res::PRELOADER, "preloader.pvr.ccz"},
        {res::FB_DEFAULT, "fb-default.png"},
        {res::MAP_3, "maps/map_3.pvr.ccz"},
        {res::STORY_7, "story/story_7.pvr.ccz"},
        {res::FX_SMOKE_PARTICLE, "fx/smokeParticle.pvr.ccz"},
        {res::FONT_27, "publish/fonts/Divodirozad27.pvr.ccz"},
        {res::FONT_150, "publish/fonts/Divodirozad150.pvr.ccz"},
        {86, "publish/fonts/Divodirozad150.pvr.ccz"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ResourcePaths[c.index], c.path) << c.index;
}

TEST(ResourcePathsTest, EveryPathIsDistinctAndSoundsComeFirst) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < ResourcePaths.size(); ++i) {
        const std::string path = ResourcePaths[i];
        EXPECT_TRUE(seen.insert(path).second) << path;
        // Comparing the two conditions for equality checks both directions: a sound after
        // SOUND_COUNT fails, and so does any other file before it.
        EXPECT_EQ(path.starts_with("audio/") && path.ends_with(".mp3"), i < res::SOUND_COUNT) << path;
    }
}

// Without a sound device a sound's length comes from its descriptor; every shared sound ships one.
TEST(ResourcePathsTest, EveryBundledSoundHasADescriptorWithADuration) {
    const std::string assets = moxiban::testing::BundledAssets::folder();
    auto* files = engine::FileUtils::getInstance();
    for (std::size_t i = 0; i < res::SOUND_COUNT; ++i) {
        // The descriptor's name is the full sound name plus ".json", as in
        // "audio/blender.mp3.json".
        const std::string name = assets + ResourcePaths[i] + ".json";
        rapidjson::Document descriptor;
        descriptor.Parse(files->getStringFromFile(name).c_str());
        // This must come first, because RapidJSON allows members to be looked up only on an
        // object; text that does not parse stops the test here.
        ASSERT_TRUE(descriptor.IsObject()) << name;
        ASSERT_TRUE(descriptor.HasMember("duration") && descriptor["duration"].IsNumber()) << name;
        EXPECT_GT(descriptor["duration"].GetDouble(), 0.0) << name;
    }
}

}  // namespace
