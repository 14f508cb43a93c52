// The strings files shipped in assets/localization: every language holds every text the game looks
// up, with the placeholders its callers replace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "support/BundledAssets.h"

namespace {

const char* const kLanguages[] = {"en", "es", "de", "fr", "it", "pt", "ja", "ko", "zh"};

std::filesystem::path assetsFolder() {
    // The folder without its trailing "/", so that its parent is the repository.
    return std::filesystem::path(moxiban::testing::BundledAssets::folder()).parent_path();
}

engine::ValueMap readStrings(const std::string& lang) {
    const auto file = assetsFolder() / "localization" / ("strings-" + lang + ".plist");
    return engine::FileUtils::getInstance()->getValueMapFromFile(file.string());
}

std::set<std::string> placeholders(const std::string& text) {
    static const std::regex token(R"(\[[A-Z_]+\])");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

// The keys given literally to a look-up: LocalizedString::getString("KEY") and its form with a
// placeholder and a value.
std::set<std::string> keysLookedUpIn(const std::string& source) {
    static const std::regex lookup(R"re(\bLocalizedString::getString\s*\(\s*"([^"\\]*)")re");
    std::set<std::string> keys;
    for (std::sregex_iterator it(source.begin(), source.end(), lookup), end; it != end; ++it) {
        keys.insert((*it)[1].str());
    }
    return keys;
}

class StringsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        english_ = readStrings("en");
        ASSERT_FALSE(english_.empty());
    }
    engine::ValueMap english_;
};

TEST_F(StringsFilesTest, EnglishIsCompleteAndEveryLanguageHoldsItsKeys) {
    for (const auto& [key, text] : english_) {
        EXPECT_EQ(text.getType(), engine::Value::Type::STRING) << key;
        EXPECT_FALSE(text.asString().empty()) << key;
    }
    for (const char* lang : kLanguages) {
        const engine::ValueMap texts = readStrings(lang);
        for (const auto& [key, text] : english_) {
            auto found = texts.find(key);
            if (found == texts.end()) {
                ADD_FAILURE() << lang << " lacks " << key;
                continue;
            }
            EXPECT_EQ(found->second.getType(), engine::Value::Type::STRING) << lang << " " << key;
            EXPECT_FALSE(found->second.asString().empty()) << lang << " " << key;
            // Callers replace these by their values; a translation must keep every one of them.
            EXPECT_EQ(placeholders(found->second.asString()), placeholders(text.asString()))
                << lang << " " << key;
        }
        EXPECT_EQ(texts.size(), english_.size()) << lang << " holds keys English does not";
    }
}

TEST_F(StringsFilesTest, MessagesKeepTheirShapeForTheirCallers) {
    for (const char* lang : kLanguages) {
        const engine::ValueMap texts = readStrings(lang);
        auto text = [&](const std::string& key) {
            auto found = texts.find(key);
            return found == texts.end() ? std::string() : found->second.asString();
        };
        // Inbox texts travel inside ","- and ";"-separated payloads.
        for (const char* key :
             {"LIVES_SEND_MSG", "BOOSTER_SEND_MSG", "ROADBLOCK_SEND_MSG", "LIVES_ACCEPT_MSG",
              "BOOSTER_ACCEPT_MSG", "ROADBLOCK_ACCEPT_MSG", "STUCK_MSG", "NOTIFICATION_INVITE_TO_FRIEND"}) {
            EXPECT_EQ(text(key).find_first_of(",;"), std::string::npos) << lang << " " << key;
        }
        // The won popup's caption is this text with "$[X]" taken out.
        EXPECT_NE(text("POST_GAME_DESCRIPTION_EARNED").find("$[X]"), std::string::npos) << lang;
    }
}

TEST_F(StringsFilesTest, EveryKeyTheGameLooksUpIsInEveryLanguage) {
    // The scan itself: both call forms, across lines, and nothing but literals.
    EXPECT_EQ(keysLookedUpIn("LocalizedString::getString(\"A_KEY\");\n"
                             "x = LocalizedString::getString(\n    \"B_KEY\", \"[X]\", n);\n"
                             "LocalizedString::getString(key); reader.getString(\"C_KEY\");"),
              (std::set<std::string>{"A_KEY", "B_KEY"}));

    std::set<std::string> used;
    const auto sources = assetsFolder().parent_path() / "game";
    ASSERT_TRUE(std::filesystem::is_directory(sources)) << sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream content;
        content << in.rdbuf();
        for (const auto& key : keysLookedUpIn(content.str()))
            used.insert(key);
    }
    for (const char* lang : kLanguages) {
        const engine::ValueMap texts = readStrings(lang);
        for (const auto& key : used)
            EXPECT_TRUE(texts.count(key)) << lang << " lacks " << key;
    }
}

}  // namespace
