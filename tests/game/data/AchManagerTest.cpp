/*
 * Checks how achievement properties turn into progress, unlocks and outgoing reports. Tests set
 * property values on the singleton manager and call checkAchievements, which sends its results
 * through the report interface; a recording implementation turns them into text lines that are
 * compared in order. What was already sent and unlocked is kept in the settings store, so the
 * fixture points that store at a temporary folder. The manager is emptied before each test and
 * given back the game's own set afterwards.
 */
#include "game/data/AchManager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "game/data/GameAchievements.h"
#include "game/services/GCManager.h"
#include "support/TempDir.h"

namespace {

using Log = std::vector<std::string>;

// Writes every report into a shared log, one line each.
class RecordedReports : public AchievementReports {
public:
    // Keeps a reference, so the log must outlive this object; the fixture drops the reports in
    // TearDown, before its log is destroyed.
    explicit RecordedReports(Log& log) : log_(log) {}
    void recordUnlock(const Achievement& achievement) override {
        log_.push_back("analytics " + achievement.getName());
    }
    void publishSocial(const std::string& page) override { log_.push_back("publish " + page); }
    void deleteSocial(const std::string& page) override { log_.push_back("delete " + page); }
    void submit(const std::string& name, double percent, bool incremental) override {
        std::ostringstream line;
        // Default stream formatting prints whole percentages without decimals, so 50.0 appears as
        // "50" in the expected lines.
        line << "submit " << name << " " << percent << (incremental ? " incremental" : " unlock");
        log_.push_back(line.str());
    }

private:
    Log& log_;
};

// A fresh registry with recorded reports and a private settings store.
class AchManagerTest : public ::testing::Test {
protected:
    // The path is changed before the settings instance is destroyed, so the instance created next
    // works in the temporary folder and not in a file left by another test.
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir_.path());
        engine::UserDefault::destroyInstance();
        ach->clear();
        ach->setReports(std::make_unique<RecordedReports>(log_));
    }
    void TearDown() override {
        // Leave the registry as the game has it for the tests that run after these in one process.
        ach->clear();
        // Registered while the recording reports are still in place; they are detached only
        // afterwards.
        registerGame();
        ach->setReports(nullptr);
        // Destroyed while the temporary path still applies, and only then is the path put back.
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath("");
    }

    // The game's own properties and achievements.
    void registerGame() { GameAchievements::registerWith(*ach); }
    // Next run: the same settings file read again, the registry built again.
    void restart() {
        // The registry is emptied and the settings instance dropped first, because registering
        // must find the stored marks through a newly read file.
        ach->clear();
        engine::UserDefault::destroyInstance();
        registerGame();
    }
    // The argument is a zero-based position in the service's id list. It does not follow the page
    // numbers throughout: position 5 belongs to ach7.html.
    const std::string& id(size_t achievement) const {
        return managers::GCManager::getInstance()->getAchievementIds()[achievement];
    }
    // Returns the lines gathered so far and leaves the log empty, so each comparison covers only
    // what happened since the previous call.
    Log take() { return std::exchange(log_, {}); }

    AchManager* ach = AchManager::getInstance();
    moxiban::testing::TempDir dir_;
    Log log_;
};

// For atLeast the percentage is value over target, 75 of 150 giving 50, and is held between 0 and
// 100, so 400 of 150 still gives 100. The other two rules know only 0 and 100. An unknown rule is
// never met, even with the value equal to the target.
TEST_F(AchManagerTest, PercentAndActiveFollowTheRule) {
    const struct {
        unsigned char rule;
        int value;
        int target;
        double percent;
        bool active;
    } cases[] = {
        {AchProperty::atLeast, 75, 150, 50.0, false},
        {AchProperty::atLeast, 150, 150, 100.0, true},
        {AchProperty::atLeast, 400, 150, 100.0, true},
        {AchProperty::atLeast, 1, 3, static_cast<double>(100.0f / 3.0f), false},  // single precision
        {AchProperty::atLeast, 0, 25, 0.0, false},
        {AchProperty::atLeast, 0, 0, 100.0, true},
        {AchProperty::atLeast, -1, 0, 0.0, false},  // no division by a zero target
        {AchProperty::atMost, 2, 3, 100.0, true},
        {AchProperty::atMost, 4, 3, 0.0, false},
        {AchProperty::equal, 1, 1, 100.0, true},
        {AchProperty::equal, 2, 1, 0.0, false},
        {AchProperty::equal, 0, 1, 0.0, false},
        {7, 5, 5, 0.0, false},  // unknown rule
    };
    for (const auto& c : cases) {
        AchProperty property("p", 0, c.rule, c.target);
        property.setValue(c.value, false);
        // The comparison allows only a few units in the last place, so one third computed in
        // double precision would not match the single precision result. The rule is printed as an
        // int because an unsigned char would appear as a character.
        EXPECT_DOUBLE_EQ(property.getPercentComplete(), c.percent)
            << "rule " << int(c.rule) << " value " << c.value << " target " << c.target;
        EXPECT_EQ(property.isActive(), c.active) << "rule " << int(c.rule) << " value " << c.value;
    }
}

TEST_F(AchManagerTest, TheGameRegistersItsPropertiesAndAchievementsInOrder) {
    registerGame();
    const auto keys = GameAchievements::propertyKeys();
    ASSERT_EQ(keys.size(), 25u);
    EXPECT_EQ(keys.front(), "winlevel_1");
    EXPECT_EQ(keys.back(), "lose_level_1");
    std::vector<std::string> ingame;
    for (const auto& key : keys) {
        AchProperty* property = ach->getProperty(key);
        ASSERT_NE(property, nullptr) << key;
        EXPECT_EQ(property->getValue(), 0);
        // Collected in key order, so the comparison below checks the order as well as the tag.
        if (property->hasTag("ingame")) ingame.push_back(key);
    }
    EXPECT_EQ(ingame,
              (std::vector<std::string>{"usebooster_ingame_doublecash_1", "usebooster_ingame_specialmix_1",
                                        "usebooster_ingame_moodreset_1", "prp_usebooster_ingame_powerplay_1",
                                        "maketilematch_14", "buy_extramoves_1", "lose_level_1"}));

    const struct {
        size_t index;
        const char* page;
        bool usePercent;
        size_t properties;
    } cases[] = {
        {0, "ach1.html", false, 1}, {2, "ach3.html", true, 4},    {5, "ach7.html", true, 1},
        {6, "ach8.html", false, 4}, {14, "ach16.html", false, 1}, {17, "ach19.html", false, 2},
    };
    for (const auto& c : cases) {
        const Achievement* achievement = ach->getAchievement(id(c.index));
        ASSERT_NE(achievement, nullptr) << c.page;
        EXPECT_EQ(achievement->getFbUrl(), c.page);
        EXPECT_EQ(achievement->getUsePercent(), c.usePercent) << c.page;
        EXPECT_EQ(achievement->getProperties().size(), c.properties) << c.page;
        EXPECT_FALSE(achievement->getUnlocked());
    }
    // The second property of this achievement must be the lost level; a later test relies on the
    // pair when it buys moves first and loses afterwards.
    EXPECT_EQ(ach->getAchievement(id(17))->getProperties()[1]->getName(), "lose_level_1");
}

// Reports carry the growth since the last one, not the total. At 75 orders the two achievements
// stand at 50 and 25 percent. At 150 they stand at 100 and 50, so 50 and 25 are sent again, and
// the first one unlocks.
TEST_F(AchManagerTest, ProgressIsSentOnlyAsItGrowsAndUnlocksAtTheTarget) {
    registerGame();
    ach->setPropertyValue("completeorders_150", 75, false);
    ach->setPropertyValue("completeorders_300", 75, false);
    ach->checkAchievements();
    // The same orders count towards both.
    EXPECT_EQ(take(), (Log{"submit " + id(5) + " 50 incremental", "submit " + id(7) + " 25 incremental"}));
    ach->checkAchievements();
    EXPECT_EQ(take(), Log{});  // nothing new: nothing sent twice

    ach->addPropertyValue("completeorders_150", 75, true);
    ach->addPropertyValue("completeorders_300", 75, true);
    ach->checkAchievements();
    EXPECT_EQ(take(), (Log{"analytics " + id(5), "publish ach7.html", "submit " + id(5) + " 50 incremental",
                           "submit " + id(7) + " 25 incremental"}));
    EXPECT_TRUE(ach->getAchievement(id(5))->getUnlocked());
    // 160 of 150 is still 100 percent, so there is no growth to report and no second unlock.
    ach->addPropertyValue("completeorders_150", 10, true);
    ach->checkAchievements();
    EXPECT_EQ(take(), Log{});
}

TEST_F(AchManagerTest, PercentAchievementsAverageOverAllTheirProperties) {
    registerGame();
    // Two of this achievement's four properties are complete: (100 + 100 + 0 + 0) / 4 is 50.
    ach->setPropertyValue("usebooster_doublecash_1", 1, true);
    ach->setPropertyValue("usebooster_powerplay_1", 1, true);
    ach->checkAchievements();
    EXPECT_EQ(take(), Log{"submit " + id(2) + " 50 incremental"});

    // A tagged check sums the tagged properties only, and still divides by all of them.
    AchProperty* tagged = ach->addProperty("tagged", 0, AchProperty::atLeast, 4);
    tagged->addTag("ingame");
    AchProperty* plain = ach->addProperty("plain", 0, AchProperty::atLeast, 4);
    Achievement* mixed = ach->addAchievement("mixed", true, "mixed.html");
    mixed->addProperty(tagged);
    mixed->addProperty(plain);
    tagged->setValue(4, false);
    plain->setValue(4, false);
    // Only the tagged property counts here, but the divisor stays 2, so 100 / 2 gives 50 although
    // both are complete.
    ach->checkAchievements("ingame");
    EXPECT_EQ(take(), Log{"submit mixed 50 incremental"});
    // The full check reaches (100 + 100) / 2, which is 100. Since 50 was sent before, only the
    // remaining 50 goes out, together with the unlock.
    ach->checkAchievements();
    EXPECT_EQ(take(), (Log{"analytics mixed", "publish mixed.html", "submit mixed 50 incremental"}));
}

// The order of the reports depends on the kind. An achievement without percentages is submitted
// before its page is published; one with percentages is published first.
TEST_F(AchManagerTest, AnUnlockHappensOnceInOrder) {
    registerGame();
    ach->setPropertyValue("winlevel_1", 2, true);  // "=" 1: passed over, not reached
    ach->checkAchievements();
    EXPECT_EQ(take(), Log{});
    ach->setPropertyValue("winlevel_1", 1, true);
    ach->checkAchievements();
    EXPECT_EQ(take(), (Log{"analytics " + id(0), "submit " + id(0) + " 100 unlock", "publish ach1.html"}));
    ach->checkAchievements();
    // A tagged check must not repeat the unlock either.
    ach->checkAchievements("ingame");
    EXPECT_EQ(take(), Log{});

    // A percent achievement done in one go reports its whole progress after publishing.
    ach->setPropertyValue("unlockbooster_3", 4, true);
    ach->checkAchievements();
    EXPECT_EQ(take(),
              (Log{"analytics " + id(1), "publish ach2.html", "submit " + id(1) + " 100 incremental"}));
    ach->checkAchievements();
    EXPECT_EQ(take(), Log{});

    // Of all registered achievements, only the two unlocked above have their pages deleted.
    ach->deleteFbAchievements();
    EXPECT_EQ(take(), (Log{"delete ach1.html", "delete ach2.html"}));
}

TEST_F(AchManagerTest, AllPropertiesOfANonPercentAchievementMustBeActive) {
    registerGame();
    ach->setPropertyValue("buy_extramoves_1", 1, false);
    // One of two conditions is met. Without percentages there is no partial progress to send, so
    // the log stays empty.
    ach->checkAchievements("ingame");
    EXPECT_EQ(take(), Log{});  // extra moves bought, level not lost
    ach->addPropertyValue("lose_level_1", 1, false);
    ach->checkAchievements("ingame");
    EXPECT_EQ(take(), (Log{"analytics " + id(17), "submit " + id(17) + " 100 unlock", "publish ach19.html"}));
}

TEST_F(AchManagerTest, WhatWasSentSurvivesARestart) {
    registerGame();
    ach->setPropertyValue("winlevel_1", 1, true);
    ach->setPropertyValue("receivestars_40", 20, true);
    ach->checkAchievements();
    // Discards the first run's reports, so the last comparison sees only those made after the
    // restart.
    take();

    restart();
    EXPECT_TRUE(ach->getAchievement(id(0))->getUnlocked());
    EXPECT_FALSE(ach->getAchievement(id(3))->getUnlocked());
    // The stored values come back from the database; only the growth is new to the services.
    ach->setPropertyValue("winlevel_1", 1, false);
    ach->setPropertyValue("receivestars_40", 30, false);
    ach->checkAchievements();
    EXPECT_EQ(take(), Log{"submit " + id(3) + " 25 incremental"});
}

TEST_F(AchManagerTest, ResetsFollowTheTagAndUnknownNamesDoNothing) {
    // The game's set is not registered here, so just these two properties exist, with the initial
    // values 0 and 5 that a reset returns to.
    AchProperty* lost = ach->addProperty("lose_level_1", 0, AchProperty::atLeast, 1);
    lost->addTag("ingame");
    AchProperty* orders = ach->addProperty("completeorders_150", 5, AchProperty::atLeast, 150);
    lost->setValue(1, false);
    orders->setValue(80, false);
    // A reset by tag passes over properties without that tag, so the orders keep their 80.
    ach->resetProperties("ingame");
    EXPECT_EQ(lost->getValue(), 0);
    EXPECT_EQ(orders->getValue(), 80);
    ach->resetProperties();
    EXPECT_EQ(orders->getValue(), 5);  // back to its initial value

    // Neither call may create the property: the value then reads as 0 and the lookup still returns
    // null.
    ach->addPropertyValue("no_such_property", 3, true);
    ach->setPropertyValue("no_such_property", 3, true);
    EXPECT_EQ(ach->getPropertyValue("no_such_property"), 0);
    EXPECT_EQ(ach->getProperty("no_such_property"), nullptr);
    EXPECT_EQ(ach->getAchievement("no_such_achievement"), nullptr);
    // A tag matches only as a whole; the beginning of "ingame" is not enough.
    EXPECT_FALSE(lost->hasTag("ingam"));
}

}  // namespace
