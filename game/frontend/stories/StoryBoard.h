#pragma once

#include "engine/base/Ref.h"
#include "game/data/FObject.h"
#include "game/frontend/stories/Page.h"

namespace engine {
class Node;
}

// A story: its pages one after the other over the running scene, each until its continue button is
// tapped, then the finished flag. The owner updates it every frame, polls the flag and releases it.
// While it shows, the player's input (the game manager's `inputEnabled`) is off, so nothing under it
// moves either.
class StoryBoard : public FObject {
public:
    static constexpr int kZOrder = 500000;

    ~StoryBoard() override;

    void update(float dt) override;
    // The next page, or the end of the story when there is none.
    virtual void nextPage(engine::Ref* sender);
    // Shows the first page.
    virtual void start();

    engine::Node* getRoot() const { return root_.get(); }
    Page* getCurrentPage() const { return current_.get(); }
    int getPageCount() const { return pageCounter_; }

protected:
    // The root on `parent`, above everything there.
    explicit StoryBoard(engine::Node* parent);
    // The story's page `number` (1 first) made on `root`, or null when it has no such page.
    virtual Page* createPage(int number, engine::Node* root) = 0;

private:
    void releaseInput();

    // Borrowed: the scene layer that shows the story.
    engine::Node* parent_ = nullptr;
    engine::RefPtr<engine::Node> root_;
    engine::RefPtr<Page> current_;
    engine::RefPtr<Page> disposing_;
    int pageCounter_ = 0;
    bool holdsInput_ = false;
};
