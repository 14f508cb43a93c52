// Levels played from session files of typed commands, as a person types them at the runner's
// prompt: each session runs twice with its seed on a fresh device and data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/GameHost.h"
#include "desktop/TypedPlay.h"
#include "support/BundledAssets.h"
#include "support/TempDir.h"

namespace {

// One row of the table: the command file, how to start it, and what its transcript and exit status
// must show.
struct Session {
    const char* file;
    int level;
    long seed;
    // The runner's exit status. It is 1 in the level 14 session, where the input ends before the
    // level does, and 0 in the others.
    int status;
    // Lines (or parts of lines) the transcript holds, in this order.
    std::vector<std::string> expected;
};

// The numbers here depend on level and seed together, so changing either one means working out the
// expected lines again. In the first session "move 19: " can only come after the purchase, since
// level 2 gives 18 moves.
const Session kSessions[] = {
    {"level2-bought-moves.txt",
     2,
     5,
     0,
     {"> pause", "popup: pause: level 2 paused", "  buttons: resume (play on), restart", "> a1 b1 c1",
      "refused: the board takes no chain now: the popup 'pause' is up", "> tap resume", "popup closed: pause",
      "popup: out of moves: no moves left and orders still open",
      "  buttons: buy-moves (10 more moves for $0.99), give-up (end the level lost)", "> tap buy-moves",
      "popup: store: Enjoy your goodies!", "> tap close", "popup closed: store", "popup closed: out of moves",
      "move 19: ", "popup: level won: 3 stars", "level 2: won, 3 stars, score",
      "saved: level 2 best score 284, 3 stars, retries 0; lives 5 (the level's life given back)"}},
    {"level2-give-up.txt",
     2,
     5,
     0,
     {"popup: out of moves", "> tap give-up", "popup closed: out of moves", "popup: level lost: out of moves",
      "  buttons: retry (play the level again; 4 lives left), exit (go back to the map)",
      "level 2: lost, out of moves, score", "> tap retry", "the level was left",
      "level 2: serve all 5 customers in 18 moves", "player: 4 lives", "> pause", "> tap exit",
      "level 2: left, score 0", "screen: map"}},
    {"level12-boosters.txt",
     12,
     3,
     0,
     {"> booster power-play",
      "popup: power play: choose a power-up",
      "> tap buy-one",
      "store: the purchase of com.quorvane.Moxiban.itemCoffeeMaker completed",
      "popup: store: Enjoy your goodies!",
      "> tap close",
      "popup closed: store",
      "> tap use-now",
      "popup closed: power play",
      "> place d4",
      "placed: a coffee maker on d4",
      "> booster special-mix",
      "popup: booster shop: special mix: you have 0",
      "> tap buy-one",
      "popup: store: Enjoy your goodies!",
      "> tap close",
      "popup closed: store",
      "> tap close",
      "popup closed: booster shop",
      "> booster special-mix",
      "booster: special-mix plays its banner; it is spent when applied",
      "booster: special-mix applied, 0 left",
      "> hint",
      "hint: ",
      "move 1: ",
      "level 12: unfinished"}},
    {"level13-refusals.txt",
     13,
     2,
     0,
     {"level 13: serve at least 5 of 6 customers (1 may leave) in 30 moves; stars at 220, 300 and 380 money",
      "refused: e3 is not next to b3: each cell must be one of the eight around the one before",
      "refused: c3 is another food: 03 bacon, and the chain is of 04 pancakes",
      "refused: b4 b3 is too short: a chain needs three or more of one food",
      "refused: b4 is twice in the chain",
      "refused: b7 cannot start a chain: it is a food box",
      "refused: b7 cannot join this chain: a food box joins only a lone ice cream",
      "refused: a6 cannot start a chain: it is an enigma tray",
      "refused: a6 cannot join a chain: it is an enigma tray",
      "refused: c5 cannot start a chain: it is an empty cell",
      "refused: d3 is a hole",
      "not a cell: 'a9'",
      "refused: the board takes no chain now: the popup 'pause' is up",
      "move 1: ",
      "popup: exit to map: leave the level?",
      "> tap no",
      "popup: pause",
      "> tap yes",
      "level 13: left",
      "screen: map"}},
    {"level14-refusals.txt",
     14,
     2,
     1,
     {"level 14: fill all 4 milkshakes in 24 moves", "refused: a1 cannot start a chain: it is a void cell",
      "refused: c6 cannot start a chain: it is chocolate", "refused: c6 cannot join a chain: it is chocolate",
      "refused: g2 cannot start a chain: it is an empty cell", "legend: ", "move 1: ",
      "milkshake 1 takes 1 x CH chocolate", "input ended before the level did", "level 14: unfinished"}},
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside Session.
// Failure messages then name the file instead of dumping the struct's bytes.
void PrintTo(const Session& session, std::ostream* out) {
    *out << session.file;
}

// Newlines are dropped and a final one adds no empty line: "a\nb\n" gives two lines, and an empty
// text gives none.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool startsWith(const std::string& line, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the line is
    // not scanned. An empty prefix matches any line.
    return line.rfind(prefix, 0) == 0;
}

// A line the last move caused as it resolved.
bool causedByAMove(const std::string& line) {
    // The prefix alone does not decide; one of the four phrases must be there too. "milkshake 1
    // takes 1 x CH chocolate" counts through " takes ", while a line that merely describes a
    // customer does not.
    if (startsWith(line, "customer ") || startsWith(line, "milkshake ")) {
        for (const char* part : {" takes ", " served: paid ", " left angry", " is now "}) {
            if (line.find(part) != std::string::npos) return true;
        }
    }
    // Captions are compared whole, so one with other words is not tied to a move.
    return line == "caption: good" || line == "caption: yummy" || line == "caption: wonderful";
}

class TypedSessions : public ::testing::TestWithParam<Session> {
protected:
    // The transcript of the session played on a fresh device and data folder; `status` gets the
    // exit status.
    std::string play(const Session& session, int& status) {
        // Declared before the host, so it is destroyed after it: the folder outlasts the host that
        // works in it. A new one for each call keeps the second run from seeing the first run's
        // saves.
        moxiban::testing::TempDir data;
        moxiban::desktop::HostOptions options;
        options.assetsDir = moxiban::testing::BundledAssets::folder();
        options.dataDir = data.path();
        options.seed = session.seed;
        options.consolePort = 0;  // suites run side by side: any free port
        moxiban::desktop::GameHost host(options);
        std::ifstream commands(std::string(MOXIBAN_FLOW_SESSIONS) + "/" + session.file);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // method has to return a string.
        EXPECT_TRUE(commands.good()) << session.file;
        std::ostringstream transcript;
        moxiban::desktop::TypedPlay typed(host, session.level, commands, transcript, true);
        EXPECT_TRUE(typed.open());
        status = typed.play();
        return transcript.str();
    }
};

TEST_P(TypedSessions, PlayTheSameEveryTimeAndSayEachThingAfterItsCause) {
    const Session& session = GetParam();
    int status = -1;
    const std::string transcript = play(session, status);
    EXPECT_EQ(status, session.status);

    const std::vector<std::string> lines = linesOf(transcript);
    // The search never goes back, which is what enforces the order. Lines between two expected
    // parts are skipped freely.
    size_t at = 0;
    for (const std::string& part : session.expected) {
        while (at < lines.size() && lines[at].find(part) == std::string::npos)
            ++at;
        ASSERT_LT(at, lines.size()) << "missing, or out of order: '" << part << "'\n" << transcript;
        // Steps past the matched line, so one line cannot satisfy two parts. Level 12 lists "popup
        // closed: store" twice and needs two such lines.
        ++at;
    }

    // True from a move's line until the next board. Lines caused by a move are allowed only in
    // that span.
    bool inMove = false;
    int boards = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (startsWith(line, "move ")) {
            // The move before it was followed by its board.
            EXPECT_FALSE(inMove) << "a move without its board before line " << i << ": " << line;
            inMove = true;
        } else if (startsWith(line, "  8 |")) {
            // The row labelled 8 is taken as the sign of a printed board, which closes the move
            // before it.
            ++boards;
            inMove = false;
        } else if (causedByAMove(line)) {
            EXPECT_TRUE(inMove) << "line " << i << " is not between its move and that move's board: " << line;
        } else if (startsWith(line, "refused: ") || startsWith(line, "not a cell: ")) {
            EXPECT_TRUE(startsWith(lines[i - 1], "> ")) << "line " << i << " does not follow its command";
        } else if (startsWith(line, "hint: ")) {
            // The hinted chain, typed next, is taken as a move.
            const std::string chain = line.substr(6);
            // The two lines after the hint are read next: the echoed command and the move's
            // result. A fatal check keeps the indexing within the transcript.
            ASSERT_LT(i + 2, lines.size());
            EXPECT_EQ(lines[i + 1], "> " + chain);
            // The chain starts two characters past the colon: "move 1: a1 b1 c1" leaves "a1 b1
            // c1". The prefix is tested first, so the cut is made only on a move's line.
            EXPECT_TRUE(startsWith(lines[i + 2], "move ") &&
                        lines[i + 2].substr(lines[i + 2].find(':') + 2) == chain)
                << "the hint " << chain << " was not played: " << lines[i + 2];
        }
    }
    // A transcript without boards would pass most of the loop's checks with nothing to check.
    EXPECT_GT(boards, 0);

    int again = -1;
    // The whole text is compared, so a single differing score, line or order between the two runs
    // fails.
    EXPECT_EQ(play(session, again), transcript) << "the same seed played differently";
    EXPECT_EQ(again, status);
}

INSTANTIATE_TEST_SUITE_P(Sessions, TypedSessions, ::testing::ValuesIn(kSessions),
                         [](const ::testing::TestParamInfo<Session>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must be unique: "level2-give-up.txt" becomes
                             // "level2_give_up".
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace
