// The runner's prompt: a line runs the command of the table it names, and the help lists the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/CommandReader.h"

using moxiban::desktop::Command;
using moxiban::desktop::CommandReader;

namespace {

class CommandReaderTest : public ::testing::Test {
protected:
    // The first row also has a predicate, which picks it by the shape of the first word: two
    // characters, the first from a to z. So "b4" selects the chain, while "4b" fits no row. The
    // handlers capture this and use log when a command runs, which is why log can be declared
    // after the reader.
    CommandReader reader{{
        {"a1 b2 ...", "", "a chain", [this](const auto& words, const auto&) { ran("chain", words); },
         [](const std::string& first) { return first.size() == 2 && first[0] >= 'a' && first[0] <= 'z'; }},
        {"wait", "[SECONDS]", "let the game run",
         [this](const auto& words, const auto&) { ran("wait", words); }},
        {"tap", "NAME", "press a button", [this](const auto& words, const auto&) { ran("tap", words); }},
    }};
    std::vector<std::string> log;

    // The words include the command word itself, so the line "wait 2" is logged as "wait|wait|2":
    // the handler's own name, then both words.
    void ran(const std::string& name, const std::vector<std::string>& words) {
        std::string entry = name;
        for (const std::string& word : words)
            entry += "|" + word;
        log.push_back(entry);
    }
};

TEST_F(CommandReaderTest, ALineRunsTheCommandItNames) {
    struct Case {
        std::string line;
        bool known;
        std::string ran;  // "" for nothing
    };
    // Words come out in lower case and split at spaces, tabs and commas. Blank lines and comments
    // count as known although they run nothing; "waiting" shows that a longer word does not match
    // "wait".
    const Case cases[] = {
        {"wait 2", true, "wait|wait|2"},
        {"  WAIT\t2 ", true, "wait|wait|2"},
        {"tap give-up", true, "tap|tap|give-up"},
        {"B4,b3 c3", true, "chain|b4|b3|c3"},
        {"", true, ""},
        {"   ", true, ""},
        {"# a comment", true, ""},
        {"waiting", false, ""},
        {"4b", false, ""},
    };
    for (const Case& c : cases) {
        log.clear();
        EXPECT_EQ(reader.dispatch(c.line), c.known) << c.line;
        EXPECT_EQ(log, c.ran.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.ran})
            << c.line;
    }
}

TEST_F(CommandReaderTest, TheHelpListsEveryRowWithItsArguments) {
    EXPECT_EQ(reader.help(),
              "commands:\n"
              "  a1 b2 ...       a chain\n"
              "  wait [SECONDS]  let the game run\n"
              "  tap NAME        press a button\n");
}

}  // namespace
