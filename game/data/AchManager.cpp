/*
 * Keeps the counters that achievements are computed from and turns their values into unlocks and
 * progress reports. The game registers properties and achievements, raises the properties and then
 * runs a check, which sends its results through a replaceable reports object. Property values are
 * saved to the local database, while the steps already reported go to the settings store and are
 * read back when an achievement is registered. An achievement whose stored steps stand at 100
 * therefore starts out unlocked and is passed over by the check.
 */
#include "game/data/AchManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "game/data/CppSQLCipherException.h"
#include "game/data/DataManager.h"
#include "game/data/GameAchievements.h"
#include "game/data/LocalDatabase.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/services/GCManager.h"

namespace {

// Steps are whole percents, so this is both the top of the submitted range and the mark at which
// an achievement counts as done.
constexpr int kFullSteps = 100;

// Looks its managers up inside each call instead of holding them, so constructing this object
// touches none of them.
class ManagerReports : public AchievementReports {
public:
    void recordUnlock(const Achievement& achievement) override {
        managers::EventManager::getInstance()->triggerAchievement(achievement.getName(),
                                                                  achievement.getFbUrl());
    }
    void publishSocial(const std::string& page) override {
        managers::FBManager::getInstance()->publishAchievement(page);
    }
    void deleteSocial(const std::string& page) override {
        managers::FBManager::getInstance()->deleteAchievement(page);
    }
    void submit(const std::string& name, double percent, bool incremental) override {
        managers::GCManager::getInstance()->submitAchievement(name, percent, incremental);
    }
};

}  // namespace

AchProperty::AchProperty(std::string name, int initialValue, unsigned char rule, int activationValue)
    : name_(std::move(name)),
      value_(initialValue),
      initialValue_(initialValue),
      activationValue_(activationValue),
      rule_(rule) {}

void AchProperty::setValue(int value, bool save) {
    // Memory changes first, so a skipped or failed write still leaves the new value in force for
    // this run.
    value_ = value;
    if (!save) return;
    CppSQLCipherDB& db = *managers::DataManager::getInstance()->getDB();
    // The player was told once, when the writes went off.
    if (db.writesOff() || !db.isOpen()) return;
    try {
        LocalDatabase::upsertAchievementProperty(db, name_, value);
    } catch (const CppSQLCipherException& e) {
        // Play goes on with the value in memory; it is written again with the next change.
        engine::log("AchProperty: saving %s failed: %s", name_.c_str(), e.errorMessage().c_str());
    }
}

bool AchProperty::hasTag(const std::string& tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

bool AchProperty::isActive() const {
    switch (rule_) {
        case atLeast:
            return value_ >= activationValue_;
        case atMost:
            return value_ <= activationValue_;
        case equal:
            return value_ == activationValue_;
        // The rule is held as a plain unsigned char, so a value outside the enum can get here;
        // such a property never becomes active.
        default:
            return false;
    }
}

// Under atLeast the result can lie between the ends; the other two rules jump from 0 to 100. With
// a target of 8, a value of 2 gives 25.
double AchProperty::getPercentComplete() const {
    switch (rule_) {
        case atLeast:
            if (value_ >= activationValue_) return 100.0;
            // A target of 0 or below that is not reached yet has no share to show.
            if (activationValue_ <= 0) return 0.0;
            // Float arithmetic keeps the fraction that integer division would drop: 1 of 3 gives
            // about 33.3, which submitProgress later floors to 33 steps.
            return static_cast<float>(value_) * 100.0f / static_cast<float>(activationValue_);
        case atMost:
            return value_ <= activationValue_ ? 100.0 : 0.0;
        case equal:
            return value_ == activationValue_ ? 100.0 : 0.0;
        default:
            return 0.0;
    }
}

Achievement::Achievement(std::string name, bool usePercent, std::string fbUrl)
    : name_(std::move(name)), fbUrl_(std::move(fbUrl)), usePercent_(usePercent) {}

// The registry is handed over by reference because getInstance cannot be used yet: its static is
// still being initialised while this constructor runs.
AchManager::AchManager() : reports_(std::make_unique<ManagerReports>()) {
    GameAchievements::registerWith(*this);
}

AchManager* AchManager::getInstance() {
    static AchManager* instance = new AchManager();
    return instance;
}

// The name is part of the stored key, so renaming an achievement starts its record again from 0.
std::string AchManager::submittedKey(const std::string& name) {
    return "ach_submitted_" + name;
}

// Names are not checked for duplicates: a second property with the same name is stored, but
// getProperty keeps finding the first. The returned pointer survives later additions, because
// growth of the vector moves the owning pointers and not the objects.
AchProperty* AchManager::addProperty(const std::string& name, int initialValue, unsigned char rule,
                                     int activationValue) {
    properties_.push_back(std::make_unique<AchProperty>(name, initialValue, rule, activationValue));
    return properties_.back().get();
}

Achievement* AchManager::addAchievement(const std::string& name, bool usePercent, const std::string& fbUrl) {
    achievements_.push_back(std::make_unique<Achievement>(name, usePercent, fbUrl));
    Achievement* achievement = achievements_.back().get();
    const int steps = engine::UserDefault::getInstance()->getIntegerForKey(submittedKey(name).c_str(), 0);
    // A stored 250 is kept as 100 and a negative number as 0, so the increments worked out from it
    // stay within 1 to 100.
    achievement->setSubmittedSteps(std::clamp(steps, 0, kFullSteps));
    achievement->setUnlocked(achievement->getSubmittedSteps() >= kFullSteps);
    return achievement;
}

AchProperty* AchManager::getProperty(const std::string& name) const {
    for (const auto& property : properties_) {
        if (property->getName() == name) return property.get();
    }
    return nullptr;
}

Achievement* AchManager::getAchievement(const std::string& name) const {
    for (const auto& achievement : achievements_) {
        if (achievement->getName() == name) return achievement.get();
    }
    return nullptr;
}

void AchManager::setPropertyValue(const std::string& name, int value, bool save) {
    if (auto* property = getProperty(name)) property->setValue(value, save);
}

int AchManager::getPropertyValue(const std::string& name) const {
    const auto* property = getProperty(name);
    return property ? property->getValue() : 0;
}

// An unknown name reads as 0 here and the write then does nothing, so no property is created by
// adding to it.
void AchManager::addPropertyValue(const std::string& name, int delta, bool save) {
    // Saturating: a value read back from a tampered database may stand at the end of the range.
    const long long sum = static_cast<long long>(getPropertyValue(name)) + delta;
    setPropertyValue(name,
                     static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max())),
                     save);
}

// Puts back the values in memory without writing them: rows already in the database keep what they
// hold.
void AchManager::resetProperties(const std::string& tag) {
    for (const auto& property : properties_) {
        if (tag.empty() || property->hasTag(tag)) property->reset();
    }
}

// Percent mode averages the shares over the achievement's properties, plain mode needs them all
// active. Properties without the tag add nothing but still count in the total: with two
// properties, one tagged and complete, percent mode sees 50 and plain mode does not unlock.
void AchManager::checkAchievements(const std::string& tag) {
    // By index: a report may create the game-services manager, which registers more achievements.
    for (size_t i = 0; i < achievements_.size(); ++i) {
        // Refers to the achievement itself and not to the vector's slot, so it stays valid when a
        // report registers more and the vector reallocates.
        Achievement& achievement = *achievements_[i];
        const auto properties = achievement.getProperties();
        if (achievement.getUnlocked() || properties.empty()) continue;
        auto counts = [&tag](const AchProperty* property) { return tag.empty() || property->hasTag(tag); };
        if (achievement.getUsePercent()) {
            double sum = 0.0;
            for (const auto* property : properties) {
                if (counts(property)) sum += property->getPercentComplete();
            }
            const double percent = sum / static_cast<double>(properties.size());
            if (percent <= 0.0) continue;
            // Unlocking does not hold back the submit below, which still sends the last steps:
            // with 60 reported, the final increment is 40.
            if (percent >= 100.0) {
                unlock(achievement);
                reports_->publishSocial(achievement.getFbUrl());
            }
            submitProgress(achievement, percent);
        } else {
            const auto active = std::count_if(
                properties.begin(), properties.end(),
                [&](const AchProperty* property) { return counts(property) && property->isActive(); });
            if (static_cast<size_t>(active) != properties.size()) continue;
            unlock(achievement);
            if (achievement.getSubmittedSteps() < kFullSteps) {
                // Sent as the full 100 and not as an increment, so steps already recorded are not
                // subtracted here.
                reports_->submit(achievement.getName(), 100.0, false);
                recordSubmitted(achievement, kFullSteps);
            }
            reports_->publishSocial(achievement.getFbUrl());
        }
    }
}

void AchManager::unlock(Achievement& achievement) {
    reports_->recordUnlock(achievement);
    achievement.setUnlocked(true);
}

// Flooring means a step is sent once it is complete: at 42.9 percent with 40 reported, 2 is sent
// and 42 recorded. If the percentage later falls to 30, nothing is sent and the record stays at
// 42.
void AchManager::submitProgress(Achievement& achievement, double percent) {
    const int steps = std::min(kFullSteps, static_cast<int>(std::floor(percent)));
    if (steps <= achievement.getSubmittedSteps()) return;
    reports_->submit(achievement.getName(), steps - achievement.getSubmittedSteps(), true);
    recordSubmitted(achievement, steps);
}

// Memory and settings store change together, so the next check in this run and the registration at
// the next start see the same steps.
void AchManager::recordSubmitted(Achievement& achievement, int steps) {
    achievement.setSubmittedSteps(steps);
    engine::UserDefault::getInstance()->setIntegerForKey(submittedKey(achievement.getName()).c_str(), steps);
}

// Goes by the unlocked flag, so it has to run before forgetSubmitted, which clears that flag.
void AchManager::deleteFbAchievements() {
    for (const auto& achievement : achievements_) {
        if (achievement->getUnlocked()) reports_->deleteSocial(achievement->getFbUrl());
    }
}

void AchManager::forgetSubmitted() {
    auto* store = engine::UserDefault::getInstance();
    for (const auto& achievement : achievements_) {
        achievement->setSubmittedSteps(0);
        achievement->setUnlocked(false);
        store->deleteValueForKey(submittedKey(achievement->getName()).c_str());
    }
}

void AchManager::setReports(std::unique_ptr<AchievementReports> reports) {
    // A null argument puts the default reports back, so reports_ can be called without a test.
    reports_ = reports ? std::move(reports) : std::make_unique<ManagerReports>();
}

// Pointers handed out earlier by addProperty and addAchievement are dangling after this. The
// settings store is left alone, so registering the same name again restores its steps.
void AchManager::clear() {
    achievements_.clear();
    properties_.clear();
}
