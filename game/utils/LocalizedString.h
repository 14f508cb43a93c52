#pragma once

#include <string>

namespace engine::ui {
class TextBMFont;
}

// The texts shown to the player, looked up by key in the strings file of the chosen language,
// "localization/strings-<lang>.plist". The file is read at the first look-up (and again after
// a purge). Safe from any thread: the Java side asks for notification texts from its own.
class LocalizedString {
public:
    // The "lang" setting when it names one of the nine languages of the strings files; else the
    // device language when it is French, Italian, German, Spanish or Portuguese; else "en".
    static std::string getSystemLang();

    // The text of `key`. A key the file lacks answers "" in production; in development it throws
    // std::runtime_error("Key not found"), so a missing text shows up at once.
    static std::string getString(const std::string& key);
    // The text with every `placeholder` replaced by `value`.
    static std::string getString(const std::string& key, const std::string& placeholder,
                                 const std::string& value);

    // Shrinks a bitmap-font label whose text is wider than `width` (times its current scale with
    // `scaled`) to fit that width; a label that fits keeps its scale.
    static void adjustsLabelToFitWidth(engine::ui::TextBMFont* label, float width, bool scaled);

    // Stores the language chosen by hand in "lang" ("" for the device's) and says in the native box
    // that it takes effect at the next start.
    static void setStoredLang(const std::string& lang);

    // Forgets the loaded texts; the next look-up reads the file of the language chosen then.
    static void purge();
};

// Numbers in the device locale's format; the device bridge formats them (an empty text when it
// cannot be reached).
class LocalizedFormat {
public:
    virtual ~LocalizedFormat() = default;

    static std::string getFormattedNumber(int number);
    static std::string getFormattedNumber(float number);
    static std::string getFormattedNumber(double number);
};
