#pragma once

#include <memory>
#include <string>
#include <vector>

// A named counter that achievements are computed from.
class AchProperty {
public:
    // How the value is compared with the activation value.
    enum Rule : unsigned char { atLeast = 0, atMost = 1, equal = 2 };

    AchProperty(std::string name, int initialValue, unsigned char rule, int activationValue);

    void reset() { value_ = initialValue_; }
    // With `save`, the value is also written to the local database's ach_props row.
    void setValue(int value, bool save);
    int getValue() const { return value_; }
    const std::string& getName() const { return name_; }
    void addTag(const std::string& tag) { tags_.push_back(tag); }
    bool hasTag(const std::string& tag) const;
    // Whether the value meets the activation value by the rule; false for an unknown rule.
    bool isActive() const;
    // How far the value has come, 0 to 100.
    double getPercentComplete() const;

private:
    std::string name_;
    int value_;
    int initialValue_;
    int activationValue_;
    unsigned char rule_;
    std::vector<std::string> tags_;
};

// An achievement of the game services, unlocked when its properties reach their targets.
class Achievement {
public:
    Achievement(std::string name, bool usePercent, std::string fbUrl);

    void addProperty(AchProperty* property) { properties_.push_back(property); }
    std::vector<AchProperty*> getProperties() const { return properties_; }
    // The game-services identifier.
    const std::string& getName() const { return name_; }
    bool getUsePercent() const { return usePercent_; }
    // The page the social network shows for it.
    const std::string& getFbUrl() const { return fbUrl_; }
    bool getUnlocked() const { return unlocked_; }
    void setUnlocked(bool unlocked) { unlocked_ = unlocked; }
    // Whole percent steps already reported to the game services (100 once unlocked there).
    int getSubmittedSteps() const { return submittedSteps_; }
    void setSubmittedSteps(int steps) { submittedSteps_ = steps; }

private:
    std::string name_;
    // The registry's properties (`AchManager` owns them).
    std::vector<AchProperty*> properties_;
    std::string fbUrl_;
    bool usePercent_;
    bool unlocked_ = false;
    int submittedSteps_ = 0;
};

// Where achievements are reported: analytics, the social network and the game services.
class AchievementReports {
public:
    virtual ~AchievementReports() = default;
    virtual void recordUnlock(const Achievement& achievement) = 0;
    virtual void publishSocial(const std::string& page) = 0;
    virtual void deleteSocial(const std::string& page) = 0;
    virtual void submit(const std::string& name, double percent, bool incremental) = 0;
};

// The achievement registry: properties and achievements in registration order. It starts with the
// game's own (`GameAchievements`); the game raises the properties and checks for unlocks.
//
// The game services add up incremental progress, so each achievement remembers the whole percent
// steps it has reported and sends only the increase, and an unlock is sent once. That record is
// kept in the settings store, since the property values come back from the database at every
// start: an achievement reported as done in an earlier run counts as unlocked from its
// registration on. Clearing the player's data clears that record too.
class AchManager {
public:
    static AchManager* getInstance();

    AchProperty* addProperty(const std::string& name, int initialValue, unsigned char rule,
                             int activationValue);
    Achievement* addAchievement(const std::string& name, bool usePercent, const std::string& fbUrl);
    // By exact name, or null.
    AchProperty* getProperty(const std::string& name) const;
    Achievement* getAchievement(const std::string& name) const;
    // Unknown names do nothing (0 for the value).
    void setPropertyValue(const std::string& name, int value, bool save);
    int getPropertyValue(const std::string& name) const;
    void addPropertyValue(const std::string& name, int delta, bool save);
    // Resets the properties with the tag, or every property for an empty tag.
    void resetProperties(const std::string& tag);
    void resetProperties() { resetProperties(""); }
    // Reports progress and unlocks of the achievements not yet unlocked, counting only the
    // properties with the tag (every property for an empty tag).
    void checkAchievements(const std::string& tag);
    void checkAchievements() { checkAchievements(""); }
    // Asks the social network to delete every unlocked achievement's page.
    void deleteFbAchievements();
    // The player's data is gone: nothing counts as sent to the game services any more, so a new
    // player on the device can earn every achievement again.
    void forgetSubmitted();

    // The reports go to the analytics, social and game-services managers unless replaced (tests).
    void setReports(std::unique_ptr<AchievementReports> reports);
    // Forgets every property and achievement (a fresh registry for tests).
    void clear();

    // The settings key that records what was reported for an achievement.
    static std::string submittedKey(const std::string& name);

private:
    AchManager();

    void unlock(Achievement& achievement);
    // Sends the whole steps of `percent` not yet reported, as an increment.
    void submitProgress(Achievement& achievement, double percent);
    void recordSubmitted(Achievement& achievement, int steps);

    std::vector<std::unique_ptr<AchProperty>> properties_;
    std::vector<std::unique_ptr<Achievement>> achievements_;
    std::unique_ptr<AchievementReports> reports_;
};
