#pragma once

#include <string>

namespace engine {

enum class LanguageType {
    ENGLISH,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
};

// The base of the game's application object. The runner (or a test) creates the one instance and
// calls the lifecycle hooks; there is no main loop here.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object alive now, or null.
    static Application* getInstance();

    // Before the view is made: the place to ask for colour, depth and stencil sizes.
    virtual void initGLContextAttrs() {}
    // Once at start; false ends the run.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The device language: its enum (a language it does not name answers ENGLISH) and its
    // two-letter ISO 639-1 code.
    LanguageType getCurrentLanguage() const;
    std::string getCurrentLanguageCode() const;

    // Set by the runner and tests; English until set. Takes a code ("fr", "pt-BR", "pt_BR").
    static void setDeviceLanguage(const std::string& code);
    static void setDeviceLanguage(LanguageType language);
};

}  // namespace engine
