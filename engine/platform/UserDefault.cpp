/*
 * Holds the settings in memory, loaded once from a property-list file when the store is first
 * asked for. Reads never touch the file. Each set, and each deletion that removes something, goes
 * through one gate that either writes the whole map at once or, inside a batch, leaves it to the
 * outermost end. There is no locking.
 */
#include "engine/platform/UserDefault.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

std::unique_ptr<UserDefault>& instance() {
    static std::unique_ptr<UserDefault> store;
    return store;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    // A plain new, because the constructor is private and `std::make_unique` could not call it.
    if (!instance()) instance().reset(new UserDefault());
    return instance().get();
}

void UserDefault::destroyInstance() {
    // Nothing is saved here, so changes held back by an open batch are lost. A `Batch` still alive
    // then ends on the next store, where `endBatch` ignores it.
    instance().reset();
}

UserDefault::UserDefault() : filePath_(FileUtils::getInstance()->getWritablePath() + "UserDefault.xml") {
    // A process killed in the middle of a write leaves its temporary file; the file itself is whole.
    FileUtils::getInstance()->removeStrayTemporaries(filePath_);
    // On a first run there is no file and the map stays empty, so reads give their defaults.
    if (FileUtils::getInstance()->isFileExist(filePath_)) {
        values_ = FileUtils::getInstance()->getValueMapFromFile(filePath_);
    }
}

// The pointer leads into the map and holds only until that key is deleted or the store destroyed.
const Value* UserDefault::find(const char* key) const {
    if (!key) {
        log("UserDefault: read with a null key");
        return nullptr;
    }
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

// The default is used only when the key is absent. A value stored as another kind goes through
// `convert`, so an integer read as a float is converted, not replaced by the default.
template <typename T>
T UserDefault::valueOr(const char* key, T defaultValue, T (Value::*convert)() const) const {
    const Value* value = find(key);
    return value ? (value->*convert)() : defaultValue;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    return valueOr(key, defaultValue, &Value::asBool);
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    return valueOr(key, defaultValue, &Value::asInt);
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    return valueOr(key, defaultValue, &Value::asFloat);
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    return valueOr(key, defaultValue, &Value::asDouble);
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    return valueOr(key, defaultValue, &Value::asString);
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    set(key, Value(value));
}
void UserDefault::setIntegerForKey(const char* key, int value) {
    set(key, Value(value));
}
void UserDefault::setFloatForKey(const char* key, float value) {
    set(key, Value(value));
}
void UserDefault::setDoubleForKey(const char* key, double value) {
    set(key, Value(value));
}
void UserDefault::setStringForKey(const char* key, const std::string& value) {
    set(key, Value(value));
}

void UserDefault::deleteValueForKey(const char* key) {
    if (!key) {
        log("UserDefault: delete with a null key");
        return;
    }
    // Deleting a key that is not there changes nothing and causes no write.
    if (values_.erase(key) > 0) changed();
}

bool UserDefault::hasKey(const char* key) const {
    return find(key) != nullptr;
}

void UserDefault::set(const char* key, Value value) {
    if (!key) {
        log("UserDefault: write with a null key ignored");
        return;
    }
    // Counts as a change even when the new value equals the old one.
    values_[key] = std::move(value);
    changed();
}

void UserDefault::changed() {
    if (batchDepth_ > 0) {
        pending_ = true;
        return;
    }
    flush();
}

void UserDefault::endBatch() {
    if (batchDepth_ == 0) return;
    // With two nested batches the depth goes 2, 1, 0, and three sets inside them cause one write,
    // at 0. Without a change `pending_` is false and nothing is written.
    if (--batchDepth_ == 0 && pending_) flush();
}

void UserDefault::flush() {
    // Cleared first, so a flush inside an open batch settles the changes so far; the batch's end
    // writes again only if more follow.
    pending_ = false;
    ++writeCount_;
    // The whole map is written each time, so after a failed save the next write carries the
    // unsaved values too.
    if (!FileUtils::getInstance()->writeValueMapToFile(values_, filePath_)) {
        log("UserDefault: the settings could not be saved to '%s'", filePath_.c_str());
    }
}

}  // namespace engine
