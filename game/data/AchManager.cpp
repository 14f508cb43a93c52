#include "game/data/AchManager.h"

#include <algorithm>

AchProperty::AchProperty(std::string name, int initialValue, unsigned char rule, int activationValue)
    : name_(std::move(name)),
      value_(initialValue),
      initialValue_(initialValue),
      activationValue_(activationValue),
      rule_(rule) {}

void AchProperty::setValue(int value, bool /*save*/) {
    value_ = value;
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
        default:
            return false;
    }
}

AchManager* AchManager::getInstance() {
    static AchManager* instance = new AchManager();
    return instance;
}

AchProperty* AchManager::addProperty(const std::string& name, int initialValue, unsigned char rule,
                                     int activationValue) {
    properties_.push_back(std::make_unique<AchProperty>(name, initialValue, rule, activationValue));
    return properties_.back().get();
}

AchProperty* AchManager::getProperty(const std::string& name) const {
    for (const auto& property : properties_) {
        if (property->getName() == name) return property.get();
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

void AchManager::addPropertyValue(const std::string& name, int delta, bool save) {
    setPropertyValue(name, getPropertyValue(name) + delta, save);
}

void AchManager::resetProperties(const std::string& tag) {
    for (const auto& property : properties_) {
        if (tag.empty() || property->hasTag(tag)) property->reset();
    }
}

void AchManager::checkAchievements(const std::string& /*tag*/) {}
