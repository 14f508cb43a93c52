/*
 * Plays the story boards on a bare engine scene, with the bundled pictures and a fixed frame step.
 * Each story is started, updated frame by frame as an owner would, and turned with real taps on
 * its continue button. A page has to be up for its button delay before a tap counts, so the tests
 * go through one helper that waits first. The tests check the page order and texts, the touches
 * and input a story holds back, the textures it leaves behind, and that stories running together
 * do not turn each other's pages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/GameManager.h"
#include "game/events/FrontEndEventNames.h"
#include "game/frontend/stories/Stories.h"
#include "game/utils/ResolutionUtils.h"
#include "support/BundledAssets.h"
#include "support/EngineFixture.h"

namespace {

constexpr float kFrame = 1.0f / 24.0f;

// Owns the stories a test shows. The raw pointers handed to the tests are valid only until the
// list is cleared.
class StoryTest : public moxiban::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<moxiban::testing::BundledAssets>();
        managers::GameManager::getInstance()->inputEnabled = true;
    }
    // The stories go first, while the pictures and the engine they use are still there. A released
    // story gives the input back, and the flag is then set anyway in case a test failed halfway.
    void TearDown() override {
        stories.clear();
        assets.reset();
        gameUtils::ResolutionUtils::destroyInstance();
        managers::GameManager::getInstance()->inputEnabled = true;
        EngineFixture::TearDown();
    }

    // A started story on the running scene, updated by `advance` as its owner would.
    template <typename S>
    StoryBoard* show() {
        // adopt() takes over the reference that new already holds, so the list is the owner and
        // clearing it releases the story.
        stories.push_back(engine::RefPtr<StoryBoard>::adopt(new S(scene())));
        stories.back()->start();
        return stories.back().get();
    }
    void advance(float seconds) {
        // Adding 0.5 rounds to the nearest frame. Half a second is 12 frames, and kFrame itself is
        // 1; plain truncation could turn 0.9999 into no frame at all.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            step(1, kFrame);
            for (auto& story : stories) {
                // A finished story gets no more updates, even in the middle of a longer advance.
                if (!story->isFinished()) story->update(kFrame);
            }
        }
    }
    // Null once no page is left, so callers must check it before tapping.
    static engine::ui::Button* continueButton(StoryBoard* story) {
        return story->getCurrentPage() ? story->getCurrentPage()->getContinueButton() : nullptr;
    }
    // Waits for the button to work, then taps it.
    void turnPage(StoryBoard* story) {
        advance(Page::kButtonDelay);
        ASSERT_NE(continueButton(story), nullptr);
        tap(continueButton(story));
        advance(kFrame);
    }

    std::unique_ptr<moxiban::testing::BundledAssets> assets;
    std::vector<engine::RefPtr<StoryBoard>> stories;
};

TEST_F(StoryTest, EachStoryShowsItsPagesAndFinishesOnTheLastContinue) {
    using Maker = std::function<StoryBoard*()>;
    const struct {
        const char* name;
        Maker make;
        // One picture per page, so the size is also the expected number of pages. Story4 lists the
        // same picture twice because it has two pages.
        std::vector<std::string> pictures;
        std::string firstLine;  // English, the first line of the first page's three-line balloon
    } cases[] = {
        {"Story1",
         [this] { return show<Story1>(); },
         {"story/story_1.pvr.ccz", "story/story_2.pvr.ccz"},
         "Grandma left you her old diner!"},
        {"Story2",
         [this] { return show<Story2>(); },
         {"story/story_4.pvr.ccz"},
         "Word of your cooking spreads!"},
        {"Story3",
         [this] { return show<Story3>(); },
         {"story/story_5.pvr.ccz"},
         "The night market opens soon."},
        {"Story4",
         [this] { return show<Story4>(); },
         {"story/story_3.pvr.ccz", "story/story_3.pvr.ccz"},
         "You've fed the whole town!"},
        {"Story5",
         [this] { return show<Story5>(); },
         {"story/story_6.pvr.ccz"},
         "The milkshake bar is open!"},
        {"Story6",
         [this] { return show<Story6>(); },
         {"story/story_7.pvr.ccz"},
         "Big news: a second restaurant!"},
    };
    for (const auto& c : cases) {
        StoryBoard* story = c.make();
        ASSERT_NE(story->getCurrentPage(), nullptr) << c.name;
        EXPECT_EQ(story->getRoot()->getLocalZOrder(), StoryBoard::kZOrder) << c.name;
        // The line is searched under the story's own root, and the cast gives null if the widget
        // is missing or of another type.
        auto* label = dynamic_cast<engine::ui::TextBMFont*>(
            engine::ui::Helper::seekWidgetByName(story->getRoot(), "Ballon2_description_1"));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_TRUE(label->getParent()->isVisible()) << c.name;
        EXPECT_EQ(label->getString(), c.firstLine) << c.name;
        // For Story1 this checks story_1, turns the page, checks story_2 and turns again. The
        // story must still be running before each turn and be finished only after the last.
        for (size_t page = 0; page < c.pictures.size(); ++page) {
            ASSERT_FALSE(story->isFinished()) << c.name << " page " << page + 1;
            EXPECT_EQ(story->getCurrentPage()->getDesign().background, c.pictures[page]) << c.name;
            turnPage(story);
        }
        EXPECT_TRUE(story->isFinished()) << c.name;
        EXPECT_EQ(story->getRoot()->getChildrenCount(), 0u) << c.name << ": its pages are gone";
        // Releases the story before the next is made, so two are never on the scene together. The
        // story pointer is dead from here on.
        stories.clear();
    }
}

TEST_F(StoryTest, TheContinueButtonWorksAfterHalfASecondAndOnceAPage) {
    int posts = 0;
    engine::Node* counter = engine::Node::create();
    // The posts are counted by name, beside the story's own handling of them. The lambda refers to
    // a local, so the observer must be removed before the test ends.
    engine::NotificationCenter::getInstance()->addObserver(
        counter, [&](engine::Ref*) { ++posts; }, frontend::eventNames().continuePage);
    StoryBoard* story = show<Story1>();
    Page* first = story->getCurrentPage();
    // Stops two frames short, at frame 10 of 12; the later advance of two frames reaches the delay
    // exactly.
    advance(Page::kButtonDelay - 2 * kFrame);
    tap(continueButton(story));
    EXPECT_EQ(posts, 0) << "inert during the first half second";
    advance(2 * kFrame);
    // The same button is tapped three times, although the page may turn after the first. One post
    // and a page count of 2 show that the extra taps neither post again nor skip a page.
    for (int i = 0; i < 3; ++i)
        tap(first->getContinueButton());
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(story->getPageCount(), 2);
    EXPECT_NE(story->getCurrentPage(), first);
    engine::NotificationCenter::getInstance()->removeAllObservers(counter);
}

TEST_F(StoryTest, APageTakesEveryTouchAwayFromWhatIsUnderIt) {
    auto* below = engine::ui::Button::create();
    below->setContentSize(engine::Size(640, 960));
    below->setPosition(engine::Vec2(320, 480));
    int taps = 0;
    below->addTouchEventListener([&](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) ++taps;
    });
    scene()->addChild(below);
    step(1);
    // Shows first that the button underneath does take taps, so the missing tap later is the
    // story's doing.
    tap(below);
    ASSERT_EQ(taps, 1);
    StoryBoard* story = show<Story2>();
    advance(kFrame);
    tap(below);
    EXPECT_EQ(taps, 1) << "the story's picture took the touch";
    turnPage(story);
    tap(below);
    EXPECT_EQ(taps, 2) << "once the story is over the screen below works again";
}

TEST_F(StoryTest, OnlyTheFirstStoryKeepsItsPicturesInTheTextureCache) {
    auto* textures = engine::Director::getInstance()->getTextureCache();
    StoryBoard* first = show<Story1>();
    // Two turns finish Story1, so its textures are looked up after its pages have gone.
    turnPage(first);
    turnPage(first);
    EXPECT_NE(textures->getTextureForKey("story/story_1.pvr.ccz"), nullptr);
    EXPECT_NE(textures->getTextureForKey("story/story_2.pvr.ccz"), nullptr);
    // Story5 has one page, so a single turn ends it and must drop its picture from the cache.
    StoryBoard* later = show<Story5>();
    EXPECT_NE(textures->getTextureForKey("story/story_6.pvr.ccz"), nullptr);
    turnPage(later);
    EXPECT_EQ(textures->getTextureForKey("story/story_6.pvr.ccz"), nullptr);
}

TEST_F(StoryTest, OneTapTurnsThePageOfItsOwnStoryOnly) {
    // Both stories are alive at once and each page turn is posted under one shared name, so a
    // story has to tell its own page's post from another's.
    StoryBoard* menuStory = show<Story1>();
    StoryBoard* mapStory = show<Story4>();
    turnPage(mapStory);
    EXPECT_EQ(mapStory->getPageCount(), 2);
    EXPECT_EQ(menuStory->getPageCount(), 1);
}

TEST_F(StoryTest, ThePlayersInputIsOffWhileAStoryShows) {
    auto* game = managers::GameManager::getInstance();
    StoryBoard* story = show<Story3>();
    EXPECT_FALSE(game->inputEnabled);
    advance(1.0f);
    EXPECT_FALSE(game->inputEnabled);
    turnPage(story);
    EXPECT_TRUE(story->isFinished());
    EXPECT_TRUE(game->inputEnabled);

    show<Story6>();
    EXPECT_FALSE(game->inputEnabled);
    // Story6 is dropped with its page still up, so the input has to come back through its release
    // and not through a last continue.
    stories.clear();
    EXPECT_TRUE(game->inputEnabled) << "a story released before its end gives the input back";
}

}  // namespace
