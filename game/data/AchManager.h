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
    // Sets the value; storing it with `save` joins with the local database.
    void setValue(int value, bool save);
    int getValue() const { return value_; }
    const std::string& getName() const { return name_; }
    void addTag(const std::string& tag) { tags_.push_back(tag); }
    bool hasTag(const std::string& tag) const;
    // Whether the value meets the activation value by the rule; false for an unknown rule.
    bool isActive() const;

private:
    std::string name_;
    int value_;
    int initialValue_;
    int activationValue_;
    unsigned char rule_;
    std::vector<std::string> tags_;
};

// The achievement counters, registered by the game-services manager. The achievements built on
// them, their unlocking and their reports join with the game services.
class AchManager {
public:
    static AchManager* getInstance();

    AchProperty* addProperty(const std::string& name, int initialValue, unsigned char rule,
                             int activationValue);
    AchProperty* getProperty(const std::string& name) const;
    // Unknown names do nothing (0 for the value).
    void setPropertyValue(const std::string& name, int value, bool save);
    int getPropertyValue(const std::string& name) const;
    void addPropertyValue(const std::string& name, int delta, bool save);
    // Resets the properties with the tag, or every property for an empty tag.
    void resetProperties(const std::string& tag = "");
    // Checks the registered achievements for unlocks; none are registered before the game services.
    void checkAchievements(const std::string& tag = "");

private:
    AchManager() = default;

    std::vector<std::unique_ptr<AchProperty>> properties_;
};
