#pragma once

#include "game/frontend/stories/StoryBoard.h"
#include "game/frontend/stories/StoryPages.h"

namespace engine {
class Node;
}

// A story whose pages are the types it is made of, in order.
template <typename... Pages>
class PagedStory : public StoryBoard {
public:
    explicit PagedStory(engine::Node* parent) : StoryBoard(parent) {}

protected:
    Page* createPage(int number, engine::Node* root) override {
        Page* page = nullptr;
        int index = 0;
        // The page type at position `number` - 1, if there is one.
        static_cast<void>(((++index == number && (page = new Pages(root)) != nullptr) || ...));
        return page;
    }
};

// The stories: Story1 on the very first play, Story2, Story3, Story5 and Story6 on the map after
// certain unlocks, Story4 at the coming-soon sign.
using Story1 = PagedStory<S1Page1, S1Page2>;
using Story2 = PagedStory<S2Page1>;
using Story3 = PagedStory<S3Page1>;
using Story4 = PagedStory<S4Page1, S4Page2>;
using Story5 = PagedStory<S5Page1>;
using Story6 = PagedStory<S6Page1>;
