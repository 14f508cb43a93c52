#pragma once

#include "game/frontend/stories/Page.h"

namespace engine {
class Node;
}

// What page `number` of story `story` shows: its picture and balloons (text keys
// "STORY<s>_PAGE<p>_MSG<m>_LINE<n>"). Logged, and empty, for a page no story has.
Page::Design storyPageDesign(int story, int number);

// A page of a story, made on the story's root; it only chooses its picture and balloons.
template <int Story, int Number>
class StoryPage : public Page {
public:
    explicit StoryPage(engine::Node* parent) : Page(storyPageDesign(Story, Number)) { initialize(parent); }
};

using S1Page1 = StoryPage<1, 1>;
using S1Page2 = StoryPage<1, 2>;
using S2Page1 = StoryPage<2, 1>;
using S3Page1 = StoryPage<3, 1>;
using S4Page1 = StoryPage<4, 1>;
using S4Page2 = StoryPage<4, 2>;
using S5Page1 = StoryPage<5, 1>;
using S6Page1 = StoryPage<6, 1>;
