/*
 * Holds two pieces of process-wide state: a pointer to the live application object and the device
 * language code. The constructor and destructor maintain the pointer. The language is stored only
 * as a code, which starts as "en", and one table translates it to the enum and back.
 */
#include "engine/platform/Application.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

Application* current = nullptr;

std::string& deviceLanguageCode() {
    static std::string code = "en";
    return code;
}

// Both lookups take the first match, so order matters: "nb", "no" and "nn" all read as NORWEGIAN,
// while setting NORWEGIAN stores "nb". Every enumerator needs an entry here, because the enum
// overload of setDeviceLanguage uses its search result unchecked.
constexpr std::array<std::pair<const char*, LanguageType>, 21> kLanguages{{
    {"en", LanguageType::ENGLISH},   {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN},   {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},     {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
    {"ja", LanguageType::JAPANESE},  {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
    {"ar", LanguageType::ARABIC},    {"nb", LanguageType::NORWEGIAN}, {"no", LanguageType::NORWEGIAN},
    {"nn", LanguageType::NORWEGIAN}, {"pl", LanguageType::POLISH},    {"tr", LanguageType::TURKISH},
    {"uk", LanguageType::UKRAINIAN}, {"ro", LanguageType::ROMANIAN},  {"bg", LanguageType::BULGARIAN},
}};

}  // namespace

Application::Application() {
    if (current) {
        log("Application: a second application object was created; the first stays the instance");
        return;
    }
    current = this;
}

Application::~Application() {
    // A second object never became the instance, so destroying it must leave the first one
    // registered.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

LanguageType Application::getCurrentLanguage() const {
    const std::string& code = deviceLanguageCode();
    auto found = std::find_if(kLanguages.begin(), kLanguages.end(),
                              [&code](const auto& entry) { return code == entry.first; });
    return found == kLanguages.end() ? LanguageType::ENGLISH : found->second;
}

std::string Application::getCurrentLanguageCode() const {
    return deviceLanguageCode();
}

void Application::setDeviceLanguage(const std::string& code) {
    // A locale name: the language is what comes before the region.
    std::string language = code.substr(0, code.find_first_of("-_"));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // all_of is true for an empty string, so the length test is what rejects "" or "_BR". "PT-br"
    // passes as "pt". A three-letter code is stored too, and getCurrentLanguage answers ENGLISH
    // for it as the table has none.
    bool letters =
        std::all_of(language.begin(), language.end(), [](unsigned char c) { return std::isalpha(c); });
    if (language.size() < 2 || language.size() > 3 || !letters) {
        log("Application: '%s' is not a language code; the device language stays '%s'", code.c_str(),
            deviceLanguageCode().c_str());
        return;
    }
    deviceLanguageCode() = language;
}

void Application::setDeviceLanguage(LanguageType language) {
    auto found = std::find_if(kLanguages.begin(), kLanguages.end(),
                              [language](const auto& entry) { return entry.second == language; });
    deviceLanguageCode() = found->first;
}

}  // namespace engine
