/*
 * Turns a story and page number into the design that a page is built from. A table gives each page
 * its picture, line counts and balloon positions, and the text keys are composed from the numbers,
 * so a new page needs a table row and matching strings.
 */
#include "game/frontend/stories/StoryPages.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "game/content/ResourcePaths.h"

namespace {

struct PageTable {
    int story;
    int page;
    // The picture "story/story_<n>.pvr.ccz".
    int picture;
    // Per balloon: its lines and where it stands.
    std::vector<std::pair<int, engine::Vec2>> balloons;
};

// Line counts must stay between 2 and 4, the sizes Page has balloons for. Both pages of story 4
// share picture 3.
const PageTable kPages[] = {
    {1, 1, 1, {{3, {0, 780}}, {3, {0, 100}}}},
    {1, 2, 2, {{2, {0, 780}}, {4, {0, 150}}}},
    {2, 1, 4, {{3, {0, 780}}, {2, {0, 100}}}},
    {3, 1, 5, {{3, {0, 780}}, {2, {0, 100}}}},
    {4, 1, 3, {{3, {0, 770}}}},
    {4, 2, 3, {{2, {0, 770}}}},
    {5, 1, 6, {{3, {0, 780}}, {2, {0, 100}}}},
    {6, 1, 7, {{3, {0, 780}}, {2, {0, 100}}}},
};

// The first story keeps its pictures in the texture cache; the others' go with their pages.
constexpr int kStoryKeepingTextures = 1;

}  // namespace

Page::Design storyPageDesign(int story, int number) {
    Page::Design design;
    for (const PageTable& entry : kPages) {
        if (entry.story != story || entry.page != number) continue;
        // Pictures count from 1 and rely on the story entries being consecutive in the resource
        // list: picture 4 is three places after STORY_1.
        design.background =
            ResourcePaths[static_cast<size_t>(res::STORY_1) + static_cast<size_t>(entry.picture - 1)];
        int message = 1;
        for (const auto& [lines, position] : entry.balloons) {
            Page::Balloon balloon{{}, position};
            // Messages and lines both count from 1. Story 1, page 2 gives STORY1_PAGE2_MSG1_LINE1
            // and LINE2 for its first balloon, then STORY1_PAGE2_MSG2_LINE1 to LINE4 for its
            // second.
            const std::string prefix = "STORY" + std::to_string(story) + "_PAGE" + std::to_string(number) +
                                       "_MSG" + std::to_string(message++) + "_LINE";
            for (int line = 1; line <= lines; ++line)
                balloon.keys.push_back(prefix + std::to_string(line));
            design.balloons.push_back(std::move(balloon));
        }
        design.keepsTexture = story == kStoryKeepingTextures;
        return design;
    }
    engine::log("storyPageDesign: story %d has no page %d", story, number);
    return design;
}
