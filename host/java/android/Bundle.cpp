/*
 * Stores what the game puts into a bundle and lets host code read it back by type. The Java puts
 * registered in `defineBundle` turn their arguments into variant entries of one sorted map, which
 * the getters and `describe` read. A Java null is kept as an empty entry, so its key still counts
 * as present.
 */
#include "host/java/android/Bundle.h"

namespace host::java {

std::optional<std::string> BundleObject::getString(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    // `get_if` gives null for another type, so a key that holds an array or a null reads the same
    // as a missing key; `containsKey` tells those apart.
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<std::vector<std::string>> BundleObject::getStringArray(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    const auto* texts = std::get_if<std::vector<std::string>>(&it->second);
    return texts ? std::optional<std::vector<std::string>>(*texts) : std::nullopt;
}

// Hands out the stored pointer and not a copy, so changes made through it show in this bundle.
std::shared_ptr<BundleObject> BundleObject::getBundle(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    const auto* bundle = std::get_if<std::shared_ptr<BundleObject>>(&it->second);
    return bundle ? *bundle : nullptr;
}

std::string BundleObject::describe() const {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, entry] : entries_) {
        if (!first) text += ", ";
        first = false;
        text += key + "=";
        if (const auto* value = std::get_if<std::string>(&entry)) {
            text += *value;
        } else if (const auto* values = std::get_if<std::vector<std::string>>(&entry)) {
            text += "[";
            for (size_t i = 0; i < values->size(); ++i)
                text += (i ? ", " : "") + (*values)[i];
            text += "]";
        } else if (const auto* bundle = std::get_if<std::shared_ptr<BundleObject>>(&entry)) {
            // A nested bundle prints itself by recursion; a null pointer here and an empty entry
            // below both print as "null".
            text += *bundle ? (*bundle)->describe() : "null";
        } else {
            text += "null";
        }
    }
    return text + "}";
}

void defineBundle(jvm::World& world) {
    jvm::Class& bundle = world.defineClass("android/os/Bundle");
    // Instances must be made as `BundleObject`, because the puts below reach the map through
    // `selfAs<BundleObject>`.
    bundle.setFactory([](jvm::Class& cls) { return std::make_shared<BundleObject>(&cls); });
    bundle.addMethod("<init>", "()V");
    bundle.addMethod("putString", "(Ljava/lang/String;Ljava/lang/String;)V", [](jvm::Call& call) {
        // A null key is stored under "", and a second put on the same key replaces the first.
        auto value = call.stringArg(1);
        call.selfAs<BundleObject>().put(call.stringArg(0).value_or(""),
                                        value ? BundleObject::Entry(*value) : BundleObject::Entry());
    });
    bundle.addMethod("putBundle", "(Ljava/lang/String;Landroid/os/Bundle;)V", [](jvm::Call& call) {
        auto nested = call.objectArgAs<BundleObject>(1);
        call.selfAs<BundleObject>().put(call.stringArg(0).value_or(""),
                                        nested ? BundleObject::Entry(nested) : BundleObject::Entry());
    });
    bundle.addMethod("putStringArray", "(Ljava/lang/String;[Ljava/lang/String;)V", [](jvm::Call& call) {
        // Null is tested on the object itself, so an empty array stays an empty list, printed
        // "[]", and only a null array becomes the empty entry.
        bool present = call.objectArg(1) != nullptr;
        call.selfAs<BundleObject>().put(
            call.stringArg(0).value_or(""),
            present ? BundleObject::Entry(call.stringArrayArg(1)) : BundleObject::Entry());
    });
}

}  // namespace host::java
