// The runner as a player starts it, with arguments and typed input at the edges: a child process per
// case, its exit status and what it printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/BundledAssets.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A content folder of the bundled content with its own level 1.
std::string assetsWithLevelOne(const moxiban::testing::TempDir& home, const std::string& level) {
    const fs::path bundled = moxiban::testing::BundledAssets::folder();
    const fs::path assets = home.path() + "assets";
    fs::create_directories(assets / "levels");
    for (const fs::directory_entry& entry : fs::directory_iterator(bundled)) {
        // The levels folder is made for real and not linked; through a link, writing level 1 would
        // change the bundled content itself.
        if (entry.path().filename() != "levels")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    }
    // The new folder holds this one level only, so a run with these assets has no other level file
    // to read.
    home.write("assets/levels/level_1.xml", level);
    return assets.string();
}

// Names the cells from a1 to a8, then b1 and so on to h8, which is 8 * 8 = 64, and ends with a1
// again as the 65th. Each cell brings its own trailing space, so the last a1 needs no separator.
std::string everyCellAndOneMore() {
    std::string line;
    for (char column = 'a'; column <= 'h'; ++column) {
        for (char row = '1'; row <= '8'; ++row)
            line += std::string{column, row, ' '};
    }
    return line + "a1";
}

TEST(RunnerArguments, RefusesWhatWouldGoWrongAndPlaysTheEdgesThatWork) {
    moxiban::testing::TempDir home;
    const std::string assets = moxiban::testing::BundledAssets::folder();
    const std::string data = home.path() + "data";
    // The zero in moves is what the last case expects to be refused, by file and attribute name.
    const std::string badLevel = assetsWithLevelOne(
        home, R"(<level moves="0" movesToChange="5" tilePayment="1" orderPayment="10" bkgrd="0" stars="1,2,3"
                 products="0,1,2,3" boosters=""><obstaclePercents/><customers mustServe="1">
                 <c id="0" movesToSpawn="0" products="1|3"/></customers><board/></level>)");
    // Each row gives only the arguments that matter to it; the loop adds the rest.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string input;
        // The rows expect 0 after a typed quit, 1 for a level left unfinished, and 2 for a refused
        // argument or a level that cannot be played.
        int status;
        // A part of the output, not the whole of it, so other lines may surround it.
        std::string printed;
    } cases[] = {
        {"a seed at the largest value plays",
         {"--level", "1", "--autoplay", "--seed", "9223372036854775807", "--frames", "600"},
         "",
         1,
         // Past the first seconds, when the seed and the clock are added up again.
         "level 1: unfinished"},
        {"a value that is an option",
         {"--data-dir", "--trace", "--level", "1"},
         "",
         2,
         "--data-dir needs a value (DIR), not the option '--trace'"},
        {"an empty data folder",
         {"--data-dir=", "--level", "1"},
         "",
         2,
         "--data-dir: expected a path, got an empty value"},
        {"a limit of no frame",
         {"--level", "1", "--autoplay", "--frames", "0"},
         "",
         2,
         "--frames: expected a whole number of at least 1, got '0'"},
        {"a chain longer than the board",
         {"--level", "1", "--seed", "7"},
         everyCellAndOneMore() + "\nquit\n",
         0,
         "refused: a chain has at most 64 cells"},
        {"a level that cannot be played",
         {"--assets", badLevel, "--level", "1", "--autoplay"},
         "",
         2,
         "moxiban: level 1 cannot be played: levels/level_1.xml: \"moves\" is \"0\""},
    };
    for (const auto& c : cases) {
        // Every run gets the bundled content and a fresh data folder unless its case says otherwise.
        std::vector<std::string> arguments = c.arguments;
        // Matches the start of a word, so both "--data-dir" with a separate value and
        // "--data-dir=" count as given. Without that, the empty folder case would get a second,
        // valid folder appended.
        const auto has = [&](const char* option) {
            return std::any_of(arguments.begin(), arguments.end(),
                               [&](const std::string& word) { return word.rfind(option, 0) == 0; });
        };
        // Defaults go at the end, so words that a case placed side by side stay so: "--trace" must
        // directly follow "--data-dir" to be taken for its value.
        if (!has("--assets")) arguments.insert(arguments.end(), {"--assets", assets});
        if (!has("--data-dir")) arguments.insert(arguments.end(), {"--data-dir", data});
        moxiban::testing::ChildOptions options;
        options.input = c.input;
        // A relative path used by the runner ends up in the temporary folder, which is where the
        // check after the loop looks for one named "--trace".
        options.workingDir = home.path();
        const moxiban::testing::ChildRun run = moxiban::testing::runChild(MOXIBAN_RUNNER, arguments, options);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.printed), std::string::npos) << c.what << "\n" << run.output;
    }
    // Nothing was made from a refused value.
    EXPECT_FALSE(fs::exists(home.path() + "--trace"));
}

}  // namespace
