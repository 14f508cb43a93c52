/*
 * Keeps one value tree in memory and moves it between that tree and a plist file. Constructors
 * fill the tree from a given map or from a file; after that, reads go through ValueGetter and
 * writes through ValueSetter, both by path. Changes stay in memory until a save writes the whole
 * map out.
 */
#include "game/bridge/values/Data.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/bridge/values/ValueGetter.h"
#include "game/bridge/values/ValueSetter.h"

namespace vavir::data {

using utils::ValueGetter;
using utils::ValueSetter;

Data::Data() : value_(engine::ValueMap{}) {}

Data::Data(const engine::ValueMap& map) : value_(map) {}

Data::Data(const std::string& path)
    : value_(engine::FileUtils::getInstance()->getValueMapFromFile(path)), filePath_(path) {}

Data::Data(const engine::ValueMap&, const std::string& path) : value_(engine::ValueMap{}), filePath_(path) {
    if (engine::FileUtils::getInstance()->isFileExist(path)) {
        // The path is remembered even when the file is absent, so a later save without arguments
        // creates it there.
        value_ = engine::Value(engine::FileUtils::getInstance()->getValueMapFromFile(path));
    }
}

bool Data::save() {
    // Goes through the virtual overload, so a subclass that overrides the save with a path also
    // handles this one.
    return save(filePath_);
}

bool Data::save(const std::string& path) {
    // The given path is not remembered: the next save without arguments still writes to filePath_.
    bool written = engine::FileUtils::getInstance()->writeValueMapToFile(value_.asValueMap(), path);
    if (!written) engine::log("Data: cannot write %s", path.c_str());
    return written;
}

void Data::set(const std::string& path, const engine::Value& value) {
    ValueSetter::set(value_, path, value);
}

const engine::Value& Data::get(const std::string& path) const {
    // The reference points into value_ or at the shared empty value; copy it before changing or
    // clearing that part of the tree.
    return ValueGetter::get(value_, path);
}

void Data::clear(const std::string& path) {
    ValueSetter::clear(value_, path);
}

int Data::getInt(const std::string& path) const {
    return ValueGetter::getInt(value_, path);
}
int64_t Data::getLong(const std::string& path) const {
    return ValueGetter::getLong(value_, path);
}
float Data::getFloat(const std::string& path) const {
    return ValueGetter::getFloat(value_, path);
}
double Data::getDouble(const std::string& path) const {
    return ValueGetter::getDouble(value_, path);
}
std::string Data::getString(const std::string& path) const {
    return ValueGetter::getString(value_, path);
}

void Data::set(const std::string& path, int value) {
    // The typed setters bypass the virtual set, so overriding that one does not intercept them.
    ValueSetter::set(value_, path, value);
}
void Data::set(const std::string& path, int64_t value) {
    ValueSetter::set(value_, path, value);
}
void Data::set(const std::string& path, float value) {
    ValueSetter::set(value_, path, value);
}
void Data::set(const std::string& path, double value) {
    ValueSetter::set(value_, path, value);
}
void Data::set(const std::string& path, bool value) {
    ValueSetter::set(value_, path, value);
}
void Data::set(const std::string& path, const std::string& value) {
    ValueSetter::set(value_, path, value);
}
// Without this overload a string literal would pick the bool one, because pointer to bool is a
// standard conversion and is preferred to building a std::string.
void Data::set(const std::string& path, const char* value) {
    ValueSetter::set(value_, path, value);
}

void Data::print() const {
    engine::log("Data at %s:\n%s", filePath_.c_str(), value_.getDescription().c_str());
}

}  // namespace vavir::data
