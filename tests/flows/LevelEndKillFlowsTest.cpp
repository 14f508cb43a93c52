// The runner killed at many points of a level's end, as the system ends a game on a phone: every kill
// leaves a save the game opens again, holding the whole end-of-level save or none of it. The points are
// the calls that change the save's files (its writes and its journal's removal, the settings file's
// replacement) from the level's last two commits on: a first run of the level, traced, finds them; each
// kill is the same run on a fresh device, stopped by the tracer at one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "desktop/GameHost.h"
#include "game/data/DataManager.h"
#include "game/data/LocalDatabase.h"
#include "game/data/UserData.h"
#include "support/BundledAssets.h"
#include "support/ChildProcess.h"
#include "support/PlayerDataFixture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTracer = "/usr/bin/strace";
// What a process kill can leave half done: the operating system keeps what was written, so the syncs
// are no points of their own.
constexpr const char* kChanges = "pwrite64,unlink,rename";
// Children killed at once.
constexpr size_t kAtOnce = 4;

// One call of the traced run, numbered among the calls of its name in the runner's main thread, as the
// tracer counts them.
struct Call {
    std::string name;
    int ordinal = 0;
    std::string text;
};

std::vector<std::string> levelRun(const std::string& data) {
    return {"--assets",   moxiban::testing::BundledAssets::folder(),
            "--level",    "1",
            "--autoplay", "--seed",
            "1",          "--data-dir",
            data};
}

moxiban::testing::ChildRun traced(const std::vector<std::string>& tracing, const std::string& data) {
    std::vector<std::string> arguments{"-f", "-qq"};
    arguments.insert(arguments.end(), tracing.begin(), tracing.end());
    arguments.push_back("--");
    arguments.push_back(MOXIBAN_RUNNER);
    for (const std::string& word : levelRun(data))
        arguments.push_back(word);
    moxiban::testing::ChildOptions options;
    // The leak check cannot run under a tracer.
    options.environment = {"ASAN_OPTIONS=detect_leaks=0"};
    return moxiban::testing::runChild(kTracer, arguments, options);
}

std::vector<Call> callsOf(const std::string& trace) {
    static const std::regex line(R"(^(\d+) +(\w+)\((.*)$)");
    std::vector<Call> calls;
    std::string mainThread;
    std::ifstream file(trace);
    for (std::string text; std::getline(file, text);) {
        std::smatch match;
        if (!std::regex_match(text, match, line)) continue;
        if (mainThread.empty()) mainThread = match[1];
        if (match[1] != mainThread) continue;
        const std::string name = match[2];
        const auto earlier =
            std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.name == name; });
        calls.push_back({name, static_cast<int>(earlier) + 1, text});
    }
    return calls;
}

bool endsCommit(const Call& call) {
    return call.name == "unlink" && call.text.find("-journal\"") != std::string::npos;
}

// A write's file descriptor and offset.
std::pair<std::string, std::string> placeOf(const Call& call) {
    static const std::regex write(R"(^\d+ +pwrite64\((\d+), .*, (\d+)\) += )");
    std::smatch match;
    if (!std::regex_search(call.text, match, write)) return {};
    return {match[1], match[2]};
}

// The level's end: from the first change after the third commit from the end on. Within it, the first
// two writes of each run of writes to one file, each write at the start of a file (a journal's header),
// each journal removal (the commit) and each replacement of the settings file.
std::vector<Call> killPoints(const std::vector<Call>& calls) {
    std::vector<size_t> commits;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (endsCommit(calls[i])) commits.push_back(i);
    }
    const size_t from = commits.size() > 2 ? commits[commits.size() - 3] + 1 : 0;
    std::vector<Call> points;
    std::string file;
    int inRun = 0;
    for (size_t i = from; i < calls.size(); ++i) {
        const Call& call = calls[i];
        if (call.name != "pwrite64") {
            if (endsCommit(call) || call.name == "rename") points.push_back(call);
            file.clear();
            continue;
        }
        const auto [descriptor, offset] = placeOf(call);
        inRun = descriptor == file ? inRun + 1 : 1;
        file = descriptor;
        if (inRun <= 2 || offset == "0") points.push_back(call);
    }
    return points;
}

// What the end-of-level save writes, as the game reads it back from the folder's save (empty when the
// game could not open it).
std::vector<std::string> savedRows(const std::string& data) {
    moxiban::desktop::HostOptions options;
    options.assetsDir = moxiban::testing::BundledAssets::folder();
    options.dataDir = data;
    options.seed = 1;
    options.consolePort = 0;
    moxiban::desktop::GameHost host(options);
    host.finishLoading();
    managers::DataManager* manager = managers::DataManager::getInstance();
    if (manager->getSaveProblem() != managers::DataManager::SaveProblem::None) return {};
    std::vector<std::string> rows;
    // The row keeps the lives as a clock: what it says now is their number.
    if (const std::optional<long long> clock = LocalDatabase::readUserLives(*manager->getDB())) {
        UserData stored;
        stored.setLives(*clock);
        rows.push_back("lives|" + std::to_string(stored.getLives()));
    }
    for (const char* sql : {"SELECT 'level', id, score, stars, lastretry FROM levels ORDER BY id",
                            "SELECT 'total', id, value FROM leaderboards",
                            "SELECT 'property', id, value FROM ach_props ORDER BY id"}) {
        for (const std::string& row : moxiban::testing::queryRows(*manager->getDB(), sql))
            rows.push_back(row);
    }
    return rows;
}

bool hasRowStarting(const std::vector<std::string>& rows, const std::string& start) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string& row) { return row.rfind(start, 0) == 0; });
}

std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

TEST(LevelEndKillFlows, AKillAnywhereInALevelsEndLeavesTheWholeSaveOrNoneOfIt) {
    ASSERT_TRUE(fs::exists(kTracer)) << "the kills need the tracer (scripts/setup installs strace)";
    moxiban::testing::TempDir home;
    const std::string whole = home.path() + "whole";
    const moxiban::testing::ChildRun survey =
        traced({"-o", home.path() + "trace", "-e", std::string("trace=") + kChanges}, whole);
    ASSERT_EQ(survey.status, 0) << survey.output;
    ASSERT_NE(survey.output.find("saved: level 1 best score"), std::string::npos) << survey.output;
    const std::vector<std::string> saved = savedRows(whole);
    ASSERT_TRUE(hasRowStarting(saved, "level|1|")) << joined(saved);
    const std::vector<Call> points = killPoints(callsOf(home.path() + "trace"));
    ASSERT_GE(points.size(), 5u);

    std::vector<std::string> folders;
    std::vector<std::future<moxiban::testing::ChildRun>> kills;
    for (size_t i = 0; i < points.size(); ++i) {
        folders.push_back(home.path() + "killed" + std::to_string(i));
        const std::string inject =
            "inject=" + points[i].name + ":signal=SIGKILL:when=" + std::to_string(points[i].ordinal);
        if (kills.size() >= kAtOnce) kills[kills.size() - kAtOnce].wait();
        kills.push_back(std::async(std::launch::async, traced,
                                   std::vector<std::string>{"-o", "/dev/null", "-e", inject}, folders[i]));
    }
    bool noneSeen = false;
    bool wholeSeen = false;
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE("killed at " + points[i].text);
        const moxiban::testing::ChildRun run = kills[i].get();
        ASSERT_EQ(run.status, 128 + SIGKILL) << run.output;
        const std::vector<std::string> rows = savedRows(folders[i]);
        ASSERT_FALSE(rows.empty()) << "the save does not open";
        // A settings file cut short leaves no temporary file behind once the game has started again.
        for (const fs::directory_entry& entry : fs::directory_iterator(folders[i]))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        if (rows == saved) {
            wholeSeen = true;
            continue;
        }
        // None of it: the level's row as its start left it (no score, no stars), no total, the level's
        // achievement not reached, the life not back.
        noneSeen = true;
        EXPECT_TRUE(!hasRowStarting(rows, "level|1|") || hasRowStarting(rows, "level|1|0|0|"))
            << joined(rows);
        EXPECT_FALSE(hasRowStarting(rows, "total|")) << joined(rows);
        EXPECT_FALSE(hasRowStarting(rows, "property|winlevel_1|1")) << joined(rows);
        const auto lives = std::find_if(saved.begin(), saved.end(),
                                        [](const std::string& row) { return row.rfind("lives|", 0) == 0; });
        EXPECT_FALSE(lives != saved.end() && hasRowStarting(rows, *lives)) << joined(rows);
    }
    // The points reach from before the save to after it.
    EXPECT_TRUE(noneSeen);
    EXPECT_TRUE(wholeSeen);
}

}  // namespace
