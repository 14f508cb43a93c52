/*
 * Fills the achievement registry from two constant tables, one of properties with their rules and
 * targets, the other of achievements with their pages and property keys. The properties go in
 * first, because each achievement then looks its own up in the registry by key. The achievement
 * table holds no identifiers: they come from `GCManager` and are matched by position, so both
 * orders must agree.
 */
#include "game/data/GameAchievements.h"

#include <algorithm>
#include <vector>

#include "game/data/AchManager.h"
#include "game/services/GCManager.h"

namespace {

// The key is also the text other code passes to report progress, as `GameManager` does with
// "completeorders_150", so a key must be renamed in both places. An extra row does not compile,
// but a missing one would leave a last row with a null key.
struct PropertyRow {
    const char* key;
    unsigned char rule;
    int target;
    bool ingame;
};

// In the order of the property keys.
const std::array<PropertyRow, GameAchievements::kPropertyCount> kProperties{{
    {"winlevel_1", AchProperty::equal, 1, false},
    {"unlockbooster_3", AchProperty::atLeast, 4, false},
    {"usebooster_doublecash_1", AchProperty::atLeast, 1, false},
    {"usebooster_specialmix_1", AchProperty::atLeast, 1, false},
    {"usebooster_moodreset_1", AchProperty::atLeast, 1, false},
    {"usebooster_powerplay_1", AchProperty::atLeast, 1, false},
    {"receivestars_40", AchProperty::atLeast, 40, false},
    {"receivestars_80", AchProperty::atLeast, 80, false},
    {"completeorders_150", AchProperty::atLeast, 150, false},
    {"completeorders_300", AchProperty::atLeast, 300, false},
    {"usebooster_ingame_doublecash_1", AchProperty::atLeast, 1, true},
    {"usebooster_ingame_specialmix_1", AchProperty::atLeast, 1, true},
    {"usebooster_ingame_moodreset_1", AchProperty::atLeast, 1, true},
    {"prp_usebooster_ingame_powerplay_1", AchProperty::atLeast, 1, true},
    {"use_cinnamonroll_25", AchProperty::atLeast, 25, false},
    {"use_rainbowice_25", AchProperty::atLeast, 25, false},
    {"use_coffeemaker_25", AchProperty::atLeast, 25, false},
    {"createcombo_30", AchProperty::atLeast, 30, false},
    {"destroyfoodbox_50", AchProperty::atLeast, 50, false},
    {"destroyfoodtray_50", AchProperty::atLeast, 50, false},
    {"maketilematch_14", AchProperty::atLeast, 14, true},
    {"winlevel_veryhappy_1", AchProperty::equal, 1, false},
    {"finish_moveleft_1", AchProperty::equal, 1, false},
    {"buy_extramoves_1", AchProperty::atLeast, 1, true},
    {"lose_level_1", AchProperty::atLeast, 1, true},
}};

// An achievement may hang on several properties: "ach3.html" lists four, "ach19.html" two.
struct AchievementRow {
    const char* page;
    bool usePercent;
    std::vector<const char*> properties;
};

// In the order of the achievement identifiers (the page numbers skip 6).
const std::array<AchievementRow, managers::GCManager::kAchievementCount>& achievementSpecs() {
    // Built on the first call, so the vectors exist whenever registration runs, even while other
    // files' statics are still being set up.
    static const std::array<AchievementRow, managers::GCManager::kAchievementCount> specs{{
        {"ach1.html", false, {"winlevel_1"}},
        {"ach2.html", true, {"unlockbooster_3"}},
        {"ach3.html",
         true,
         {"usebooster_doublecash_1", "usebooster_specialmix_1", "usebooster_moodreset_1",
          "usebooster_powerplay_1"}},
        {"ach4.html", true, {"receivestars_40"}},
        {"ach5.html", true, {"receivestars_80"}},
        {"ach7.html", true, {"completeorders_150"}},
        {"ach8.html",
         false,
         {"usebooster_ingame_doublecash_1", "usebooster_ingame_specialmix_1", "usebooster_ingame_moodreset_1",
          "prp_usebooster_ingame_powerplay_1"}},
        {"ach9.html", true, {"completeorders_300"}},
        {"ach10.html", true, {"use_cinnamonroll_25"}},
        {"ach11.html", true, {"use_rainbowice_25"}},
        {"ach12.html", true, {"use_coffeemaker_25"}},
        {"ach13.html", true, {"createcombo_30"}},
        {"ach14.html", true, {"destroyfoodbox_50"}},
        {"ach15.html", true, {"destroyfoodtray_50"}},
        {"ach16.html", false, {"maketilematch_14"}},
        {"ach17.html", false, {"winlevel_veryhappy_1"}},
        {"ach18.html", false, {"finish_moveleft_1"}},
        {"ach19.html", false, {"buy_extramoves_1", "lose_level_1"}},
    }};
    return specs;
}

}  // namespace

// Source and result both have `kPropertyCount` entries, so the copy fills the array exactly.
std::array<std::string, GameAchievements::kPropertyCount> GameAchievements::propertyKeys() {
    std::array<std::string, kPropertyCount> keys;
    std::transform(kProperties.begin(), kProperties.end(), keys.begin(),
                   [](const PropertyRow& row) { return std::string(row.key); });
    return keys;
}

void GameAchievements::registerWith(AchManager& registry) {
    const auto* services = managers::GCManager::getInstance();
    for (const auto& row : kProperties) {
        AchProperty* property = registry.addProperty(row.key, 0, row.rule, row.target);
        // Rows without the flag stay untagged and are not reached by a reset that goes by this
        // tag.
        if (row.ingame) property->addTag(services->getIngameTag());
    }
    const auto& ids = services->getAchievementIds();
    const auto& specs = achievementSpecs();
    // The index is the table position, not the page number: `ids[5]` belongs to "ach7.html", the
    // sixth row.
    for (size_t i = 0; i < specs.size(); ++i) {
        Achievement* achievement = registry.addAchievement(ids[i], specs[i].usePercent, specs[i].page);
        // The keys are plain texts the compiler cannot check, so each must match a row of
        // `kProperties` letter for letter.
        for (const char* key : specs[i].properties)
            achievement->addProperty(registry.getProperty(key));
    }
}
