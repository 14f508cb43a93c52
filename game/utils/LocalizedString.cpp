/*
 * Turns keys into texts through one process-wide map, filled from the plist of the current
 * language at the first look-up and used from then on. The language is chosen when the map is
 * filled, so `setStoredLang` does not change texts already loaded until `purge` empties the map or
 * the game restarts. One mutex covers loading, look-up and purge; it is not recursive, so code
 * running under it must not call `getString`. Number formatting goes straight to `CommonUtils` and
 * uses none of this state.
 */
#include "game/utils/LocalizedString.h"

#include <array>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/TextBMFont.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/StringUtils.h"

namespace {

// The languages there is a strings file for; "lang" is used only when it is one of them, so the
// setting can never make the file name point elsewhere.
constexpr std::array<const char*, 9> kLanguages{"es", "de", "fr", "it", "pt", "ja", "ko", "zh", "en"};

std::mutex& stringsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Key -> text; a key asked for but absent from the file is kept with a null value.
std::unordered_map<std::string, engine::Value>& strings() {
    static std::unordered_map<std::string, engine::Value> map;
    return map;
}

// The caller holds the mutex and passes the empty map.
void loadStrings(std::unordered_map<std::string, engine::Value>& map) {
    const std::string file = "localization/strings-" + LocalizedString::getSystemLang() + ".plist";
    for (auto& [key, value] : engine::FileUtils::getInstance()->getValueMapFromFile(file)) {
        map.emplace(key, std::move(value));
    }
    if (map.empty()) engine::log("LocalizedString: no texts in %s", file.c_str());
}

}  // namespace

std::string LocalizedString::getSystemLang() {
    // The match is exact: "fr" is taken, while "FR", "fr-CA" or an empty setting falls through to
    // the device language.
    const std::string lang = engine::UserDefault::getInstance()->getStringForKey("lang");
    for (const char* known : kLanguages) {
        if (lang == known) return lang;
    }
    const engine::Application* app = engine::Application::getInstance();
    switch (app ? app->getCurrentLanguage() : engine::LanguageType::ENGLISH) {
        case engine::LanguageType::FRENCH:
            return "fr";
        case engine::LanguageType::ITALIAN:
            return "it";
        case engine::LanguageType::GERMAN:
            return "de";
        case engine::LanguageType::SPANISH:
            return "es";
        case engine::LanguageType::PORTUGUESE:
            return "pt";
        // Japanese, Korean and Chinese have strings files but are reached only through the "lang"
        // setting; on such a device without it the texts are English.
        default:
            return "en";
    }
}

std::string LocalizedString::getString(const std::string& key) {
    std::lock_guard<std::mutex> lock(stringsMutex());
    auto& map = strings();
    if (map.empty()) loadStrings(map);
    // `operator[]` adds a null value for an unknown key. That also makes the map non-empty, so a
    // file that gave no texts is not read again at each look-up.
    const engine::Value& value = map[key];
    // A key whose text is empty in the file is not null and passes, even in development.
    if (value.isNull() && gameUtils::EnvironmentUtils::getInstance()->isDev()) {
        engine::log("LocalizedString: no text for the key %s", key.c_str());
        throw std::runtime_error("Key not found");
    }
    return value.asString();
}

std::string LocalizedString::getString(const std::string& key, const std::string& placeholder,
                                       const std::string& value) {
    // The inner `getString` has released the mutex by now, so the replacement works on a copy
    // outside the lock.
    return gameUtils::StringUtils::replaceString(getString(key), placeholder, value);
}

void LocalizedString::adjustsLabelToFitWidth(engine::ui::TextBMFont* label, float width, bool scaled) {
    if (!label) return;
    // The scale set below replaces the old one. With width 460 and content 920 it becomes 0.5;
    // with `scaled` and a current scale of 0.5, 230 is allowed and it becomes 0.25. Without
    // `scaled` the current scale is ignored, so a label used before should be set back to 1 first.
    const float allowed = scaled ? width * label->getScale() : width;
    const float content = label->getContentSize().width;
    if (content > allowed) label->setScale(allowed / content);
}

void LocalizedString::purge() {
    std::lock_guard<std::mutex> lock(stringsMutex());
    strings().clear();
}

std::string LocalizedFormat::getFormattedNumber(int number) {
    return CommonUtils::getFormattedNumberInt(number);
}

std::string LocalizedFormat::getFormattedNumber(float number) {
    return CommonUtils::getFormattedNumberFloat(number);
}

std::string LocalizedFormat::getFormattedNumber(double number) {
    return CommonUtils::getFormattedNumberDouble(number);
}

void LocalizedString::setStoredLang(const std::string& lang) {
    // Stored unchecked, because `getSystemLang` ignores a value outside its list.
    engine::UserDefault::getInstance()->setStringForKey("lang", lang);
    const std::string message = lang.empty() ? std::string("Language reset\nYou should restart the game")
                                             : "New language set: " + lang + "\nYou should restart the game";
    engine::MessageBox(message.c_str(), "New language");
}
