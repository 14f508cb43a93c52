// The runner killed at many points of a level's end, as the system ends a game on a phone: every kill
// leaves a save the game opens again, holding the whole end-of-level save or none of it. The points are
// the calls that change the save's files (the log's writes and each commit frame's, the checkpoint's
// writes into the database when it closes, the removal of the log and of the journal, the settings
// file's replacement) from the level's last two commits on: a first run of the level, traced, finds
// them; each kill is the same run on a fresh device, stopped by the tracer at one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "desktop/GameHost.h"
#include "engine/platform/FileUtils.h"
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
// The survey also sees the syncs, which tell a commit frame from the log's other writes.
constexpr const char* kSyncs = "fdatasync,fsync";
// Children killed at once.
constexpr size_t kAtOnce = 4;

// One call of the traced run, numbered among the calls of its name in the runner's main thread, as the
// tracer counts them, with the file it reaches (the tracer names each descriptor's file).
struct Call {
    std::string name;
    int ordinal = 0;
    std::string text;
    std::string file;
    std::string offset;
};

bool isLog(const std::string& file) {
    return file.size() > 4 && file.compare(file.size() - 4, 4, "-wal") == 0;
}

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
        Call call{name, static_cast<int>(earlier) + 1, text, "", ""};
        // "pwrite64(4</data/save-wal>, "...", 1024, 2048) = 1024", "fdatasync(4</data/save-wal>) = 0"
        static const std::regex file(R"(^\d+ +\w+\(\d+<([^>]*)>)");
        static const std::regex offset(R"(, (\d+)\) += )");
        if (std::smatch found; std::regex_search(text, found, file)) call.file = found[1];
        if (std::smatch found; name == "pwrite64" && std::regex_search(text, found, offset))
            call.offset = found[1];
        calls.push_back(std::move(call));
    }
    return calls;
}

// The log's commits: the write of each commit frame, the last write to the log before it is synced (its
// header, at its start, is synced on its own when the log begins again).
std::vector<size_t> logCommits(const std::vector<Call>& calls) {
    constexpr size_t kNone = std::numeric_limits<size_t>::max();
    std::vector<size_t> commits;
    size_t lastWrite = kNone;
    for (size_t i = 0; i < calls.size(); ++i) {
        const Call& call = calls[i];
        if (!isLog(call.file)) continue;
        if (call.name == "pwrite64") {
            lastWrite = call.offset == "0" ? kNone : i;
        } else if (lastWrite != kNone) {
            commits.push_back(lastWrite);
            lastWrite = kNone;
        }
    }
    return commits;
}

// The level's end: from the first change after the third commit from the end on, through the close of
// the database. Within it, the first two writes of each run of writes to one file (a commit's first
// frame, the checkpoint's first writes into the database), each write at the start of a file (the
// database's first page, a journal's header), each commit frame, each removal (the log and its
// shared-memory file after the checkpoint, the journal as its commit) and each replacement of the
// settings file.
std::vector<Call> killPoints(const std::vector<Call>& calls) {
    const std::vector<size_t> commits = logCommits(calls);
    const size_t from = commits.size() > 2 ? commits[commits.size() - 3] + 1 : 0;
    std::vector<Call> points;
    std::string file;
    int inRun = 0;
    for (size_t i = from; i < calls.size(); ++i) {
        const Call& call = calls[i];
        if (call.name != "pwrite64") {
            if (call.name == "unlink" || call.name == "rename") points.push_back(call);
            file.clear();
            continue;
        }
        inRun = call.file == file ? inRun + 1 : 1;
        file = call.file;
        if (inRun <= 2 || call.offset == "0" || std::find(commits.begin(), commits.end(), i) != commits.end())
            points.push_back(call);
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
    const moxiban::testing::ChildRun survey = traced(
        {"-o", home.path() + "trace", "-y", "-e", std::string("trace=") + kChanges + "," + kSyncs}, whole);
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
        // The settings file reads whole as the kill left it (the game's start rewrites it).
        const engine::ValueMap settings =
            engine::FileUtils::getInstance()->getValueMapFromFile(folders[i] + "/UserDefault.xml");
        EXPECT_EQ(settings.count("initTS"), 1u) << "the settings file does not read whole";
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
