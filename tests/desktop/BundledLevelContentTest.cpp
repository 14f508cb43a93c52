// Every bundled level played to its end by the automatic player, as the runner plays it: nothing the
// level scene, the board or the counter asks the engine for is missing from assets/ (a missing layout,
// widget, armature, movement, icon, font or sound is only logged, so a run would go on without it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LevelHost.h"
#include "support/LogCapture.h"

namespace {

// How the engine and the level's readers report content they could not find.
const char* const kMissingContent[] = {
    "not found",     "no widget", "no movement", "no armature data",
    "no descriptor", "no icon",   "is left out", "no label at tag",
};

// Long enough for every bundled level to reach its end popup.
constexpr int kFrames = 60 * 60 * 5;

class BundledLevelContent : public moxiban::testing::LevelHostTest,
                            public ::testing::WithParamInterface<int> {};

TEST_P(BundledLevelContent, PlaysWithoutMissingContent) {
    moxiban::testing::LogCapture logs;
    open(GetParam(), true);
    for (int frame = 0; frame < kFrames && !run->isOver(); ++frame)
        run->step(kFrame);
    std::vector<std::string> missing;
    for (const std::string& line : logs.lines()) {
        for (const char* pattern : kMissingContent) {
            if (line.find(pattern) != std::string::npos) {
                missing.push_back(line);
                break;
            }
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Levels, BundledLevelContent,
                         ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 42, 63),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
