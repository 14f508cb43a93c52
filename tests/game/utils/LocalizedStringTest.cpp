/*
 * Checks which language the game speaks, which strings file its texts come from, what a missing
 * key does in each kind of build, how a label is shrunk to its room, and how the package
 * identifier decides the build. Language setting, device language, loaded texts and identifier
 * source all live outside the test objects, so the tests put them back when done. Texts are loaded
 * once and kept, which is why a change of language or file needs a purge before it shows.
 */
#include "game/utils/LocalizedString.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/TextBMFont.h"
#include "game/utils/EnvironmentUtils.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using engine::LanguageType;
using gameUtils::EnvironmentUtils;

// Implements the application callbacks with nothing to do, so that an Application object can exist
// without starting a game.
class StubApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Makes a small strings file. Only the greeting differs between languages, so the text of HELLO
// tells which file was read. EMPTY is a key that is present without text, and LIVES holds its
// placeholder twice.
std::string stringsFile(const std::string& greeting) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>HELLO</key><string>)" +
           greeting + R"(</string>
  <key>EMPTY</key><string></string>
  <key>LIVES</key><string>[X] lives, [X] hearts</string>
</dict></plist>)";
}

// Strings files for English, French and Korean in a private search path; the settings store in a
// private writable folder.
class LocalizedStringTest : public ::testing::Test {
protected:
    // The paths are changed before the settings store is destroyed, so the next getInstance()
    // makes its store in the private folder. The purge drops texts that an earlier test may have
    // loaded from other files.
    void SetUp() override {
        auto* files = engine::FileUtils::getInstance();
        savedPaths_ = files->getSearchPaths();
        dir_.write("assets/localization/strings-en.plist", stringsFile("Hello"));
        dir_.write("assets/localization/strings-fr.plist", stringsFile("Bonjour"));
        dir_.write("assets/localization/strings-ko.plist", stringsFile("Annyeong"));
        files->setSearchPaths({dir_.file("assets/")});
        files->setWritablePath(dir_.file("data/"));
        engine::UserDefault::destroyInstance();
        engine::Application::setDeviceLanguage(LanguageType::ENGLISH);
        LocalizedString::purge();
    }
    // Undoes SetUp while the temporary folder still exists, since dir_ goes only with the fixture.
    // The build is returned to development here too, so a test that sets production need not do
    // it, even when one of its assertions ends it early.
    void TearDown() override {
        LocalizedString::purge();
        setProduction(false);
        engine::Application::setDeviceLanguage(LanguageType::ENGLISH);
        engine::UserDefault::destroyInstance();
        auto* files = engine::FileUtils::getInstance();
        files->setWritablePath("");
        files->setSearchPaths(savedPaths_);
    }

    // Production is imitated by reporting the production identifier. An empty function stands for
    // no source at all, which counts as development.
    static void setProduction(bool production) {
        EnvironmentUtils::getInstance()->setBundleIdSource(
            production ? [] { return EnvironmentUtils::PROD_BUNDLE_ID; } : std::function<std::string()>());
    }

    StubApplication app_;
    moxiban::testing::TempDir dir_;
    std::vector<std::string> savedPaths_;
};

// An accepted setting wins over the device. Otherwise the device language is used if it is one of
// the six the table answers for it, and English if not. Korean is accepted as a setting, but a
// Korean device gives English. Codes must match exactly: "KO" is refused, and so are "ru" and
// "../x", which matters because the code becomes part of a file name.
TEST_F(LocalizedStringTest, LanguageComesFromTheSettingThenTheDeviceThenEnglish) {
    const struct {
        const char* setting;
        LanguageType device;
        const char* lang;
    } cases[] = {
        {"", LanguageType::ENGLISH, "en"},   {"", LanguageType::FRENCH, "fr"},
        {"", LanguageType::ITALIAN, "it"},   {"", LanguageType::GERMAN, "de"},
        {"", LanguageType::SPANISH, "es"},   {"", LanguageType::PORTUGUESE, "pt"},
        {"", LanguageType::JAPANESE, "en"},  {"", LanguageType::KOREAN, "en"},
        {"", LanguageType::CHINESE, "en"},   {"", LanguageType::RUSSIAN, "en"},
        {"ko", LanguageType::FRENCH, "ko"},  {"ja", LanguageType::ENGLISH, "ja"},
        {"zh", LanguageType::GERMAN, "zh"},  {"en", LanguageType::SPANISH, "en"},
        {"pt", LanguageType::ENGLISH, "pt"}, {"ru", LanguageType::ITALIAN, "it"},
        {"KO", LanguageType::ENGLISH, "en"}, {"../x", LanguageType::FRENCH, "fr"},
    };
    for (const auto& c : cases) {
        engine::UserDefault::getInstance()->setStringForKey("lang", c.setting);
        engine::Application::setDeviceLanguage(c.device);
        EXPECT_EQ(LocalizedString::getSystemLang(), c.lang) << "lang '" << c.setting << "'";
    }
}

TEST_F(LocalizedStringTest, TextsComeFromTheFileOfTheChosenLanguage) {
    engine::Application::setDeviceLanguage(LanguageType::FRENCH);
    // The setting "ko" beats the French device. Once the setting is deleted the device decides,
    // which is why the purge below brings up the French greeting.
    engine::UserDefault::getInstance()->setStringForKey("lang", "ko");
    EXPECT_EQ(LocalizedString::getString("HELLO"), "Annyeong");

    // Loaded once: a language change shows only after a purge.
    engine::UserDefault::getInstance()->deleteValueForKey("lang");
    EXPECT_EQ(LocalizedString::getString("HELLO"), "Annyeong");
    LocalizedString::purge();
    EXPECT_EQ(LocalizedString::getString("HELLO"), "Bonjour");
}

TEST_F(LocalizedStringTest, PlaceholdersAreReplacedEverywhere) {
    EXPECT_EQ(LocalizedString::getString("LIVES", "[X]", "3"), "3 lives, 3 hearts");
    // A text without the placeholder comes back as it is.
    EXPECT_EQ(LocalizedString::getString("HELLO", "[X]", "3"), "Hello");
}

TEST_F(LocalizedStringTest, AMissingKeyThrowsInDevelopment) {
    // The outcome of a missing key depends on the build, so the test stops here if the build is
    // not development.
    ASSERT_TRUE(EnvironmentUtils::getInstance()->isDev());
    EXPECT_EQ(LocalizedString::getString("EMPTY"), "");  // present, only empty
    // Tried twice, because a failed look-up must not leave an entry behind that would let the
    // second one succeed with an empty text.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            LocalizedString::getString("NO_SUCH_KEY");
            // Reached only if the look-up above returned. The failure is recorded and the loop
            // goes on to the next attempt.
            ADD_FAILURE() << "no exception on attempt " << attempt;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Key not found");
        }
    }
    EXPECT_THROW(LocalizedString::getString("NO_SUCH_KEY", "[X]", "1"), std::runtime_error);
}

TEST_F(LocalizedStringTest, AMissingKeyAnswersEmptyInProduction) {
    setProduction(true);
    ASSERT_TRUE(EnvironmentUtils::getInstance()->isProd());
    EXPECT_EQ(LocalizedString::getString("NO_SUCH_KEY"), "");
    EXPECT_EQ(LocalizedString::getString("NO_SUCH_KEY"), "");
    // A missing key must not disturb the texts that are there.
    EXPECT_EQ(LocalizedString::getString("HELLO"), "Hello");
}

// "de" is an accepted language, but SetUp writes no file for it. The answer is empty and not the
// English text, so there is no fallback between files. Production is set because a missing key
// would throw in development.
TEST_F(LocalizedStringTest, ALanguageWithoutAFileGivesNoTexts) {
    setProduction(true);
    engine::UserDefault::getInstance()->setStringForKey("lang", "de");
    EXPECT_EQ(LocalizedString::getString("HELLO"), "");
    // Once the file is there, a purge picks it up.
    dir_.write("assets/localization/strings-de.plist", stringsFile("Hallo"));
    // FileUtils keeps entries of its own, so they are dropped together with the loaded texts
    // before the new file is looked for.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    LocalizedString::purge();
    EXPECT_EQ(LocalizedString::getString("HELLO"), "Hallo");
}

// Labels are nodes: they live in a fresh engine whose pool drains.
class FitToWidthTest : public moxiban::testing::EngineFixture {};

// Ten characters at the fallback advance make the label 10 advances wide at scale 1. The room is
// the given width, multiplied by the label's scale when the flag is set. A label wider than the
// room gets room divided by width as its scale: 8 / 10 = 0.8, or with the flag 0.5 * 8 / 10 = 0.4.
// One that fits keeps its scale: at scale 2 the room is 16, so 2.0 stays.
TEST_F(FitToWidthTest, ALabelWiderThanItsRoomShrinksToIt) {
    const float advance = engine::ui::BitmapFont::kFallbackAdvance;
    const struct {
        float scale;
        float width;
        bool scaled;
        float result;
    } cases[] = {
        {1.0f, 10 * advance, false, 1.0f},                                    // fits exactly
        {1.0f, 20 * advance, false, 1.0f},                                    // never grows
        {1.0f, 5 * advance, false, 0.5f},  {0.5f, 5 * advance, false, 0.5f},  // the room alone counts
        {0.5f, 8 * advance, false, 0.8f},  // even when that is more than its scale
        {0.5f, 10 * advance, true, 0.5f},  // the room at the label's scale
        {0.5f, 8 * advance, true, 0.4f},   {2.0f, 8 * advance, true, 2.0f},
    };
    for (const auto& c : cases) {
        auto* label = engine::ui::TextBMFont::create("0123456789", "");
        label->setScale(c.scale);
        LocalizedString::adjustsLabelToFitWidth(label, c.width, c.scaled);
        EXPECT_FLOAT_EQ(label->getScale(), c.result)
            << "scale " << c.scale << " width " << c.width << " scaled " << c.scaled;
    }
    // A null label has to be ignored without a crash.
    LocalizedString::adjustsLabelToFitWidth(nullptr, 10, false);
}

// The identifier must match as a whole, so the same name with ".debug" after it is development.
// Forcing development overrides even the production identifier. None of the rows is ever QA.
TEST(EnvironmentUtilsTest, ThePackageDecidesUnlessDevelopmentIsForced) {
    auto* env = EnvironmentUtils::getInstance();
    const struct {
        const char* bundleId;
        bool force;
        int environment;
    } cases[] = {
        {"", false, EnvironmentUtils::ENV_DEV},
        {"com.and.quorvane.tarvello", false, EnvironmentUtils::ENV_PROD},
        {"com.and.quorvane.tarvello.debug", false, EnvironmentUtils::ENV_DEV},
        {"com.and.quorvane.tarvello", true, EnvironmentUtils::ENV_DEV},
    };
    for (const auto& c : cases) {
        // The lambda below takes its own copy of this string, so the source does not depend on
        // anything local to the loop.
        const std::string id = c.bundleId;
        env->setBundleIdSource([id] { return id; });
        env->setForceDev(c.force);
        EXPECT_EQ(env->getEnvironment(), c.environment) << c.bundleId << " force " << c.force;
        EXPECT_EQ(env->isDev(), c.environment == EnvironmentUtils::ENV_DEV);
        EXPECT_EQ(env->isProd(), c.environment == EnvironmentUtils::ENV_PROD);
        EXPECT_FALSE(env->isQA());
    }
    // The instance is shared with other tests, so both settings are undone. With neither in place
    // the build is development again.
    env->setForceDev(false);
    env->setBundleIdSource(nullptr);
    EXPECT_TRUE(env->isDev());
}

}  // namespace
