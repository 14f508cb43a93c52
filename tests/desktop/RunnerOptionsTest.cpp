/*
 * Checks how a list of command-line arguments becomes an options structure plus an error text,
 * where an empty error means success. The tests go from full and default parses to exact refusal
 * messages and the limits of the number ranges. The last test covers the default data folder,
 * which is derived from the environment rather than from arguments, so it changes and restores a
 * process-wide variable.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "desktop/RunnerOptions.h"

using moxiban::desktop::parseRunnerOptions;

TEST(RunnerOptions, ReadsEveryOptionInBothForms) {
    // Values are given both as a following argument and after an equals sign, and the list mixes
    // the two so that one form is shown not to disturb the other.
    auto parsed = parseRunnerOptions(
        {"--level", "12", "--autoplay", "--seed=99", "--frames", "500", "--data-dir", "/tmp/d", "--assets=/a",
         "--screen", "1080x1920", "--production", "--trace", "--social", "s/f.json", "--social-pictures=p"});
    // A fatal check: after a failed parse the field comparisons below would only add noise to the
    // real message.
    ASSERT_EQ(parsed.error, "");
    const auto& o = parsed.options;
    EXPECT_EQ(o.level, 12);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.seed, 99L);
    EXPECT_EQ(o.frames, 500);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ(o.screenHeight, 1920);
    EXPECT_TRUE(o.production);
    EXPECT_TRUE(o.trace);
    EXPECT_EQ(o.socialFixture, "s/f.json");
    EXPECT_EQ(o.socialPictures, "p");
}

TEST(RunnerOptions, ASessionTakesItsNumberOfLevelsWithTheAutomaticPlayer) {
    auto parsed = parseRunnerOptions({"--autoplay", "--levels", "3"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.levels, 3);
    // The count is optional, so a plain automatic run can be told apart from a session with a
    // given number of levels.
    EXPECT_FALSE(parseRunnerOptions({"--autoplay"}).options.levels.has_value());
}

TEST(RunnerOptions, DefaultsAreADevelopmentRunWithoutALevel) {
    auto parsed = parseRunnerOptions({});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.level, 0);
    EXPECT_FALSE(parsed.options.autoplay);
    EXPECT_FALSE(parsed.options.seed.has_value());
    EXPECT_FALSE(parsed.options.frames.has_value());
    EXPECT_FALSE(parsed.options.production);
    EXPECT_EQ(parsed.options.screenWidth, 640);
    EXPECT_EQ(parsed.options.screenHeight, 960);
}

TEST(RunnerOptions, RefusesBadValues) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Messages are compared in full, so a change of wording has to be made here too. The pairs
    // with --levels show that it needs --autoplay and excludes --level.
    const std::vector<Case> cases = {
        {{"--level", "0"}, "--level: expected a whole number of at least 1, got '0'"},
        {{"--level", "3x"}, "--level: expected a whole number of at least 1, got '3x'"},
        {{"--seed", "-1"}, "--seed: expected a whole number of at least 0, got '-1'"},
        {{"--screen", "640"}, "--screen: expected WIDTHxHEIGHT in pixels, got '640'"},
        {{"--screen", "0x960"}, "--screen: expected WIDTHxHEIGHT in pixels, got '0x960'"},
        {{"--autoplay=yes"}, "--autoplay takes no value"},
        {{"--level"}, "--level needs a value (N)"},
        {{"--lives", "2"}, "unknown option '--lives'"},
        {{"--autoplay", "--levels", "0"}, "--levels: expected a whole number of at least 1, got '0'"},
        {{"--levels", "2"},
         "--levels plays a whole session from the start: give it with --autoplay and without --level"},
        {{"--autoplay", "--level", "3", "--levels", "2"},
         "--levels plays a whole session from the start: give it with --autoplay and without --level"},
        // A forgotten value is never taken from the next option.
        {{"--data-dir", "--trace"}, "--data-dir needs a value (DIR), not the option '--trace'"},
        {{"--data-dir=--trace"}, "--data-dir needs a value (DIR), not the option '--trace'"},
        {{"--level", "--autoplay"}, "--level needs a value (N), not the option '--autoplay'"},
        // An empty folder would silently be the working or the home folder.
        {{"--data-dir="}, "--data-dir: expected a path, got an empty value"},
        {{"--data-dir", ""}, "--data-dir: expected a path, got an empty value"},
        {{"--assets="}, "--assets: expected a path, got an empty value"},
        {{"--social="}, "--social: expected a path, got an empty value"},
        // A limit of no frame would be a level that never ends.
        {{"--frames", "0"}, "--frames: expected a whole number of at least 1, got '0'"},
        {{"--seed", "9223372036854775808"},
         "--seed: expected a whole number of at least 0, got '9223372036854775808'"},
    };
    for (const auto& c : cases) {
        // The first argument labels a failure, so each case needs at least one argument; front()
        // on an empty list is undefined.
        EXPECT_EQ(parseRunnerOptions(c.arguments).error, c.error) << c.arguments.front();
    }
}

TEST(RunnerOptions, TakesTheExtremesOfTheirRanges) {
    // The seed is 2^63 - 1, the largest value of a 64-bit long. The number one above it is among
    // the refused values, so together they pin the limit from both sides. One is the smallest
    // frame limit accepted.
    auto parsed = parseRunnerOptions({"--seed", "9223372036854775807", "--frames", "1"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.seed, std::numeric_limits<long>::max());
    EXPECT_EQ(parsed.options.frames, 1);
}

TEST(RunnerOptions, DataFolderFollowsTheUsersDataHome) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied before the variable is changed, because the text getenv points to may be altered or
    // freed by setenv and unsetenv. Later the pointer serves just to tell whether the variable was
    // set.
    const std::string saved = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(moxiban::desktop::defaultDataDir(), "/srv/data/moxiban");
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The fallback is built from HOME, so it is checked only where the environment provides one.
    if (home && *home) {
        EXPECT_EQ(moxiban::desktop::defaultDataDir(), std::string(home) + "/.local/share/moxiban");
    }
    // If the variable was not set at first, the unsetenv above has already restored that state.
    if (xdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}
