// A save that cannot be opened, and storage that cannot be written, played through the runner itself in
// a child process: the game starts and plays from memory, the player is told once, nothing is written
// over the save, and the runner's last lines and exit status say the progress was not saved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/data/LocalDatabase.h"
#include "support/BundledAssets.h"
#include "support/ChildProcess.h"
#include "support/DamagedSave.h"
#include "support/TempDir.h"

namespace {

using moxiban::testing::SaveDamage;

// The runner's status for a run whose progress was not saved.
constexpr int kNotSaved = 3;

struct StorageCase {
    std::string name;
    // Makes the save (at the path given) damaged or its storage read-only.
    std::function<void(const std::string& save, const std::string& folder)> spoil;
    // The runner's reason.
    std::string reason;
};

std::vector<std::string> levelRun(const std::string& data) {
    return {"--assets",   moxiban::testing::BundledAssets::folder(),
            "--level",    "15",
            "--autoplay", "--seed",
            "1",          "--data-dir",
            data};
}

size_t count(const std::string& text, const std::string& part) {
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++found;
    return found;
}

class SaveProblemFlows : public ::testing::TestWithParam<StorageCase> {};

TEST_P(SaveProblemFlows, TheGamePlaysFromMemoryAndSaysTheProgressWasNotSaved) {
    const StorageCase& storage = GetParam();
    moxiban::testing::TempDir home;
    const std::string data = home.path() + "data";
    const std::string save = data + "/" + LocalDatabase::kFileName;
    // A save of the game's own, with level 15 won in it.
    const moxiban::testing::ChildRun first = moxiban::testing::runChild(MOXIBAN_RUNNER, levelRun(data));
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_NE(first.output.find("saved: level 15 best score"), std::string::npos) << first.output;

    storage.spoil(save, data);
    const std::string saveBefore = moxiban::testing::snapshot(save);
    const std::string folderBefore = moxiban::testing::snapshot(data);
    moxiban::testing::ChildOptions options;
    options.honourFileModes = true;
    const moxiban::testing::ChildRun run =
        moxiban::testing::runChild(MOXIBAN_RUNNER, levelRun(data), options);

    EXPECT_EQ(run.status, kNotSaved) << run.output;
    // The game started and the level was played to its end, from memory.
    EXPECT_NE(run.output.find("level 15: fill all 4 milkshakes"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("level 15: won"), std::string::npos) << run.output;
    // Told once, through the game's message box.
    EXPECT_EQ(count(run.output, "popup: message: Your progress cannot be saved."), 1u) << run.output;
    EXPECT_EQ(count(run.output, "the automatic player closes the message"), 1u) << run.output;
    // The runner's line says so and why; nothing claims a save.
    EXPECT_NE(run.output.find("not saved: the save file " + save + " " + storage.reason), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("\nsaved: "), std::string::npos) << run.output;
    // Nothing was written over the save, and no journal or log was left beside it.
    EXPECT_TRUE(moxiban::testing::snapshot(save) == saveBefore);
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        EXPECT_FALSE(std::filesystem::exists(save + suffix)) << suffix;
    if (storage.name == "ReadOnlyFolder") {
        EXPECT_EQ(moxiban::testing::snapshot(data), folderBefore);
    }
    // A folder the test made read-only must still be removable by a test run that is not root.
    ::chmod(data.c_str(), 0700);
}

std::function<void(const std::string&, const std::string&)> damaged(SaveDamage damage) {
    return
        [damage](const std::string& save, const std::string&) { moxiban::testing::damageSave(save, damage); };
}

const std::string kCannotOpen = "cannot be opened";
const std::string kCannotWrite = "cannot be written";

INSTANTIATE_TEST_SUITE_P(
    EachKind, SaveProblemFlows,
    ::testing::Values(
        StorageCase{"FlippedBytes", damaged(SaveDamage::FlippedBytes), kCannotOpen},
        StorageCase{"Truncated", damaged(SaveDamage::Truncated), kCannotOpen},
        StorageCase{"PlainSqlite", damaged(SaveDamage::PlainSqlite), kCannotOpen},
        StorageCase{"Zeros", damaged(SaveDamage::Zeros), kCannotOpen},
        StorageCase{"Folder", damaged(SaveDamage::Folder), kCannotOpen},
        StorageCase{"ReadOnlyFile",
                    [](const std::string& save, const std::string&) { ::chmod(save.c_str(), 0400); },
                    kCannotWrite},
        StorageCase{"ReadOnlyFolder",
                    [](const std::string&, const std::string& folder) { ::chmod(folder.c_str(), 0500); },
                    kCannotWrite}),
    [](const auto& info) { return info.param.name; });

}  // namespace
