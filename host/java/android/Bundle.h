#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/jvm/World.h"

namespace host::java {

// An "android/os/Bundle": string keys to strings, string arrays or nested bundles. Tests read what the
// game put in it.
class BundleObject : public jvm::Object {
public:
    using Entry =
        std::variant<std::monostate, std::string, std::vector<std::string>, std::shared_ptr<BundleObject>>;

    using Object::Object;

    std::optional<std::string> getString(const std::string& key) const;
    std::optional<std::vector<std::string>> getStringArray(const std::string& key) const;
    std::shared_ptr<BundleObject> getBundle(const std::string& key) const;
    bool containsKey(const std::string& key) const { return entries_.count(key) != 0; }
    size_t size() const { return entries_.size(); }
    const std::map<std::string, Entry>& entries() const { return entries_; }

    void put(const std::string& key, Entry entry) { entries_[key] = std::move(entry); }
    // "{key=value, list=[a, b], nested={...}}" in key order.
    std::string describe() const override;

private:
    std::map<std::string, Entry> entries_;
};

// Defines "android/os/Bundle" with its constructor and the three puts the game uses.
void defineBundle(jvm::World& world);

}  // namespace host::java
