/*
 * Holds one table of asset paths and an enum whose values are the indexes into it. The two are
 * matched by position alone, so an entry added, removed or moved in one needs the same change in
 * the other. Long numbered runs name only their first and last entries, the last computed as an
 * offset from the first. The asserts pin the total and the start of several groups, and
 * resourcePath() serves the same entries as ready-made strings.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>

// The sounds and shared textures every screen names, in one fixed order. Code names an entry by
// its index: `ResourcePaths[res::BTN_CLICK]`.
namespace res {

// Unscoped and based on std::size_t, so a value, or a sum such as MUSIC_INGAME01 + n, indexes the
// table without a cast.
enum Path : std::size_t {
    // Sounds.
    BLENDER,
    MILKSHAKE_FILLING,
    MILKSHAKE_FILLED,
    BTN_CLICK,
    TILES_MATCH,
    TILES_FALLING,
    LEVEL_START,
    LEVEL_COMPLETED,
    LEVEL_LOST,
    LEVEL_UNLOCKED,
    STAR3,
    MONEY_TOPBAR,
    ORDER_COMPLETED,
    WARNING,
    // One chain sound per chain length step; TILES_CONNECT01 + n is the (n + 1)-th.
    TILES_CONNECT01,
    // The offset reserves the ten unnamed indexes in between: the first chain sound is 14 and the
    // last 25. The n added to TILES_CONNECT01 must stay within 0 to 11, since 12 would already
    // give CUSTOMER_ARRIVING.
    TILES_CONNECT12 = TILES_CONNECT01 + 11,
    CUSTOMER_ARRIVING,
    MAN_SERIOUS,
    MAN_ANGRY,
    MAN_VERY_ANGRY,
    WOMAN_SERIOUS,
    WOMAN_ANGRY,
    WOMAN_VERY_ANGRY,
    VO_GOOD,
    VO_YUMMY,
    VO_WONDERFUL,
    VO_FEVER,
    COMBO_APPEARS,
    COMBO_COFFEE,
    COMBO_ICECREAM,
    COMBO_CINNAMON,
    OBSTACLE_FOODBOX,
    OBSTACLE_PACKEDFOOD,
    OBSTACLE_CHAMELEON,
    OBSTACLE_ENIGMA,
    BOOSTER_APPEARS,
    BOOSTER_MIX,
    BOOSTER_CASH,
    BOOSTER_MOOD,
    BUS_MOVING,
    ROTTEN_FOOD,
    // Music; MUSIC_INGAME01 + n is the (n + 1)-th in-game tune.
    MUSIC_MAP,
    MUSIC_INGAME01,
    // The tunes take indexes 52 to 56, so n runs from 0 to 4; 5 would reach PRELOADER, which is a
    // texture.
    MUSIC_INGAME05 = MUSIC_INGAME01 + 4,
    // Textures.
    PRELOADER,
    ATLAS_0,
    ATLAS_1,
    FX_0,
    CUSTOMERS,
    FB_DEFAULT,
    MAP_0,
    // MAP_0 + n covers the four map textures, indexes 63 to 66.
    MAP_3 = MAP_0 + 3,
    STORY_1,
    STORY_7 = STORY_1 + 6,
    FX_STAR,
    FX_STAR_APPEAR,
    FX_SMOKE_PARTICLE,
    // Offsets from here count positions, not the numbers in the names: FONT_27 + 3 is FONT_48.
    FONT_27,
    FONT_30,
    FONT_42,
    FONT_48,
    FONT_58,
    FONT_60,
    FONT_68,
    FONT_69,
    FONT_80,
    FONT_150,
    // Not a path but the number of paths, so it must stay last.
    COUNT,
};

// The sounds are the entries before this one; the music lies within them.
inline constexpr std::size_t SOUND_COUNT = PRELOADER;

}  // namespace res

// The list needs exactly COUNT strings. One too many does not compile, while a missing one would
// leave a null pointer at the end and shift the entries after the gap.
inline constexpr std::array<const char*, res::COUNT> ResourcePaths = {
    "audio/blender.mp3",
    "audio/milkshake_filling.mp3",
    "audio/milkshake_filled.mp3",
    "audio/btn_click.mp3",
    "audio/tiles_match.mp3",
    "audio/tiles_falling.mp3",
    "audio/level_start.mp3",
    "audio/level_completed.mp3",
    "audio/level_lost.mp3",
    "audio/level_unlocked.mp3",
    "audio/star3.mp3",
    "audio/money_topbar.mp3",
    "audio/order_completed.mp3",
    "audio/warning.mp3",
    "audio/tiles_connect01.mp3",
    "audio/tiles_connect02.mp3",
    "audio/tiles_connect03.mp3",
    "audio/tiles_connect04.mp3",
    "audio/tiles_connect05.mp3",
    "audio/tiles_connect06.mp3",
    "audio/tiles_connect07.mp3",
    "audio/tiles_connect08.mp3",
    "audio/tiles_connect09.mp3",
    "audio/tiles_connect10.mp3",
    "audio/tiles_connect11.mp3",
    "audio/tiles_connect12.mp3",
    "audio/customer_arriving.mp3",
    "audio/man_serious.mp3",
    "audio/man_angry.mp3",
    "audio/man_very_angry.mp3",
    "audio/woman_serious.mp3",
    "audio/woman_angry.mp3",
    "audio/woman_very_angry.mp3",
    "audio/vo_good.mp3",
    "audio/vo_yummy.mp3",
    "audio/vo_wonderful.mp3",
    "audio/vo_fever.mp3",
    "audio/combo_appears.mp3",
    "audio/combo_coffee.mp3",
    "audio/combo_icecream.mp3",
    "audio/combo_cinnamon.mp3",
    "audio/obstacle_foodbox.mp3",
    "audio/obstacle_packedfood.mp3",
    "audio/obstacle_chameleon.mp3",
    "audio/obstacle_enigma.mp3",
    "audio/booster_appears.mp3",
    "audio/booster_mix.mp3",
    "audio/booster_cash.mp3",
    "audio/booster_mood.mp3",
    "audio/bus_moving.mp3",
    "audio/rotten_food.mp3",
    "audio/music_map.mp3",
    "audio/music_ingame01.mp3",
    "audio/music_ingame02.mp3",
    "audio/music_ingame03.mp3",
    "audio/music_ingame04.mp3",
    "audio/music_ingame05.mp3",
    "preloader.pvr.ccz",
    "publish/atlas_0.pvr.ccz",
    "publish/atlas_1.pvr.ccz",
    "fx/fx_0.pvr.ccz",
    "publish/customers/customers.pvr.ccz",
    "fb-default.png",
    "maps/map_0.pvr.ccz",
    "maps/map_1.pvr.ccz",
    "maps/map_2.pvr.ccz",
    "maps/map_3.pvr.ccz",
    "story/story_1.pvr.ccz",
    "story/story_2.pvr.ccz",
    "story/story_3.pvr.ccz",
    "story/story_4.pvr.ccz",
    "story/story_5.pvr.ccz",
    "story/story_6.pvr.ccz",
    "story/story_7.pvr.ccz",
    "fx/star.pvr.ccz",
    "fx/star_appear.pvr.ccz",
    "fx/smokeParticle.pvr.ccz",
    "publish/fonts/Divodirozad27.pvr.ccz",
    "publish/fonts/Divodirozad30.pvr.ccz",
    "publish/fonts/Divodirozad42.pvr.ccz",
    "publish/fonts/Divodirozad48.pvr.ccz",
    "publish/fonts/Divodirozad58.pvr.ccz",
    "publish/fonts/Divodirozad60.pvr.ccz",
    "publish/fonts/Divodirozad68.pvr.ccz",
    "publish/fonts/Divodirozad69.pvr.ccz",
    "publish/fonts/Divodirozad80.pvr.ccz",
    "publish/fonts/Divodirozad150.pvr.ccz",
};

// Both asserts check the enum's numbers, not the strings, so the order of the table has to be kept
// by hand.
static_assert(res::COUNT == 87, "the shared table holds 87 paths");
// A new sound placed before MUSIC_MAP moves it from 51 to 52 and stops the build here until these
// numbers and the users relying on them are brought into line.
static_assert(res::MUSIC_MAP == 51 && res::PRELOADER == 57 && res::MAP_0 == 63 && res::STORY_1 == 67 &&
                  res::FX_STAR == 74 && res::FONT_27 == 77,
              "the groups start where every user expects them");

// A path of the table as a string, made once: what is played per tile or per drag makes no new one.
inline const std::string& resourcePath(std::size_t index) {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::array<std::string, res::COUNT> strings = [] {
        std::array<std::string, res::COUNT> made;
        for (std::size_t i = 0; i < res::COUNT; ++i)
            made[i] = ResourcePaths[i];
        return made;
    }();
    // The index is not checked: it must be below res::COUNT.
    return strings[index];
}
