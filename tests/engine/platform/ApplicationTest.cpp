/*
 * Checks that the first application alive stays the global instance, and that a device language,
 * given as a locale string or a LanguageType, becomes a language and a code. The device language
 * is static and outlives each application, so the fixture sets it back to English after a test.
 * TestApp supplies the lifecycle overrides and does nothing in them.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace engine {
namespace {

class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override { Application::setDeviceLanguage(LanguageType::ENGLISH); }
};

TEST_F(ApplicationTest, TheInstanceIsTheOneApplicationAlive) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        {
            moxiban::testing::LogCapture log;
            // Building a second application logs a message and leaves the pointer alone. Its
            // destructor at the end of this block must leave it alone too, which the check after
            // the block confirms.
            TestApp second;
            EXPECT_EQ(Application::getInstance(), &app);
            EXPECT_TRUE(log.contains("second application"));
        }
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST_F(ApplicationTest, TheDeviceLanguageGivesTheLanguageAndItsCode) {
    TestApp app;
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::ENGLISH);
    EXPECT_EQ(app.getCurrentLanguageCode(), "en");

    // Case and region are dropped: "ZH_cn" gives "zh". The code can say more than the language:
    // "sv" falls back to ENGLISH yet stays "sv", and "nb" and "no" share NORWEGIAN but keep their
    // own codes.
    struct Case {
        const char* device;
        LanguageType language;
        const char* code;
    } cases[] = {
        {"fr", LanguageType::FRENCH, "fr"},     {"pt-BR", LanguageType::PORTUGUESE, "pt"},
        {"ZH_cn", LanguageType::CHINESE, "zh"}, {"de_DE", LanguageType::GERMAN, "de"},
        {"nb", LanguageType::NORWEGIAN, "nb"},  {"no", LanguageType::NORWEGIAN, "no"},
        {"ja", LanguageType::JAPANESE, "ja"},   {"ko", LanguageType::KOREAN, "ko"},
        {"sv", LanguageType::ENGLISH, "sv"},    {"es-419", LanguageType::SPANISH, "es"},
    };
    for (const auto& c : cases) {
        Application::setDeviceLanguage(c.device);
        EXPECT_EQ(app.getCurrentLanguage(), c.language) << c.device;
        EXPECT_EQ(app.getCurrentLanguageCode(), c.code) << c.device;
    }

    // Italian differs from the English default, so a rejected string that reset the language would
    // show up.
    Application::setDeviceLanguage(LanguageType::ITALIAN);
    EXPECT_EQ(app.getCurrentLanguageCode(), "it");
    for (const char* bad : {"", "x", "-fr", "12", "english"}) {
        moxiban::testing::LogCapture log;
        Application::setDeviceLanguage(bad);
        EXPECT_EQ(app.getCurrentLanguage(), LanguageType::ITALIAN) << bad;
        EXPECT_TRUE(log.contains("not a language code")) << bad;
    }
}

}  // namespace
}  // namespace engine
