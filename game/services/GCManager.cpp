#include "game/services/GCManager.h"

#include <algorithm>
#include <vector>

#include "game/data/AchManager.h"
#include "game/services/NativeUtils.h"

namespace managers {

namespace {

// The game-services configuration: the identifiers the services know the leaderboard and the
// achievements by, in the order of the achievements below.
const char* const kLeaderboardId = "leaderboard.total_score";
const std::array<std::string, GCManager::kAchievementCount> kAchievementIds{
    "achievement.first_win",         "achievement.unlock_boosters",  "achievement.every_booster",
    "achievement.stars_40",          "achievement.stars_80",         "achievement.orders_150",
    "achievement.boosters_in_level", "achievement.orders_300",       "achievement.cinnamon_rolls_25",
    "achievement.rainbow_ice_25",    "achievement.coffee_makers_25", "achievement.combos_30",
    "achievement.food_boxes_50",     "achievement.food_trays_50",    "achievement.match_14",
    "achievement.very_happy_win",    "achievement.moves_left_win",   "achievement.extra_moves_lost",
};

struct PropertyRow {
    const char* key;
    unsigned char rule;
    int target;
    bool ingame;
};

// In the order of the property keys.
const std::array<PropertyRow, GCManager::kPropertyCount> kProperties{{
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

struct AchievementRow {
    const char* page;
    bool usePercent;
    std::vector<const char*> properties;
};

// In the order of the achievement identifiers (the page numbers skip 6).
const std::array<AchievementRow, GCManager::kAchievementCount>& achievementSpecs() {
    static const std::array<AchievementRow, GCManager::kAchievementCount> specs{{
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

std::array<std::string, GCManager::kPropertyCount> propertyKeys() {
    std::array<std::string, GCManager::kPropertyCount> keys;
    std::transform(kProperties.begin(), kProperties.end(), keys.begin(),
                   [](const PropertyRow& row) { return std::string(row.key); });
    return keys;
}

}  // namespace

GCManager::GCManager()
    : leaderboardId_(kLeaderboardId),
      achievementIds_(kAchievementIds),
      ingameTag_("ingame"),
      propertyKeys_(propertyKeys()) {
    registerAchievements();
}

GCManager* GCManager::getInstance() {
    static GCManager* instance = new GCManager();
    return instance;
}

void GCManager::registerAchievements() const {
    auto* registry = AchManager::getInstance();
    for (const auto& row : kProperties) {
        AchProperty* property = registry->addProperty(row.key, 0, row.rule, row.target);
        if (row.ingame) property->addTag(ingameTag_);
    }
    const auto& specs = achievementSpecs();
    for (size_t i = 0; i < specs.size(); ++i) {
        Achievement* achievement =
            registry->addAchievement(achievementIds_[i], specs[i].usePercent, specs[i].page);
        for (const char* key : specs[i].properties)
            achievement->addProperty(registry->getProperty(key));
    }
}

bool GCManager::isAvailable() const {
    return isUserConnected();
}

bool GCManager::isUserConnected() const {
    return NativeUtils::isSignedIn();
}

void GCManager::authenticateLocalUser() {}

void GCManager::showLeaderBoard(const std::string& /*id*/) {
    if (!isUserConnected()) authenticateLocalUser();
}

void GCManager::showAchievements() {
    if (!isUserConnected()) authenticateLocalUser();
}

void GCManager::submitScore(long long score, const std::string& leaderboardId) {
    if (isUserConnected()) NativeUtils::submitScore(leaderboardId, score);
}

void GCManager::submitAchievement(const std::string& /*id*/, double /*percent*/, bool /*incremental*/) {}

}  // namespace managers
