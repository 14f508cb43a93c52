/*
 * Drives one pop-up box through a live scene the way a player would, by touches and back presses,
 * and checks what it shows and which pause events leave it. The fixture builds the box from the
 * bundled layout and keeps a reference to it, so a test can show, close and show it again.
 * Listeners append the level's event names to a shared list, and reading that list empties it, so
 * each check covers what happened since the previous read. Search paths, sounds and audio state
 * are global and are reset around every test.
 */
#include "game/utils/NotificationPopUp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "game/utils/OverlayScreen.h"
#include "game/utils/SoundUtils.h"
#include "support/BundledAssets.h"
#include "support/EngineFixture.h"

namespace {

using engine::ui::Widget;

// The bundled layout in a running scene, with the level's pause events and the click sound
// recorded.
class NotificationPopUpTest : public moxiban::testing::EngineFixture {
protected:
    // The search path has to be set before the box is created, because creation fails without the
    // layout file. The listeners are in place before the box exists, so no event of its own can be
    // missed.
    void SetUp() override {
        EngineFixture::SetUp();
        savedPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({moxiban::testing::BundledAssets::folder()});
        engine::AudioEngine::reset();
        gameUtils::SoundUtils::forgetAll();
        auto* dispatcher = director()->getEventDispatcher();
        // The lambdas keep the bare pointer in name, which stays valid because it points to a
        // string literal and not to a loop-local string.
        for (const char* name : {"totalPauseGame", "totalUnPauseGame"}) {
            dispatcher->addCustomEventListener(
                name, [this, name](engine::EventCustom*) { events_.push_back(name); });
        }
        box_ = NotificationPopUp::create();
        ASSERT_NE(box_, nullptr);
        box_->retain();  // kept for the whole run, as the data manager keeps its box
    }
    // Runs even when the assertion in SetUp failed, hence the null check. The box is hidden while
    // the scene still stands and only then released, which gives back the reference taken in
    // SetUp.
    void TearDown() override {
        if (box_) {
            box_->hide();
            box_->release();
        }
        gameUtils::SoundUtils::forgetAll();
        engine::AudioEngine::reset();
        engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        EngineFixture::TearDown();
    }

    // Touches the middle of the node. The point starts in the node's own space, (50, 50) for a 100
    // x 100 button, and goes through world to screen coordinates because the view expects screen
    // input. Begin and end share touch id 1 and the same point, so they count as one complete tap.
    void tap(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        const engine::Vec2 point =
            view()->convertToScreen(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        view()->handleTouchBegin(1, point.x, point.y);
        view()->handleTouchEnd(1, point.x, point.y);
    }
    // Imitates the back key through the event the box listens for. Callers check the result on the
    // very next line, without stepping a frame.
    void pressBack() { director()->getEventDispatcher()->dispatchCustomEvent("backButton"); }
    // Hands over the names recorded so far and leaves the list empty. Calling it without using the
    // result discards earlier events.
    std::vector<std::string> takeEvents() { return std::exchange(events_, {}); }
    // Counts direct children only; a result of 2 would mean that a second show had added the box
    // again.
    size_t timesInScene() const {
        size_t count = 0;
        for (const auto* child : scene()->getChildren())
            count += child == box_;
        return count;
    }
    // Counts over the whole test, since the play log is cleared in SetUp and not by this method.
    size_t clicks() const {
        size_t count = 0;
        for (const auto& entry : engine::AudioEngine::getPlayLog())
            count += entry.path == "audio/btn_click.mp3";
        return count;
    }

    // Holds a reference of its own from SetUp to TearDown, so removal from a scene does not
    // destroy the box.
    NotificationPopUp* box_ = nullptr;
    // Event names in order of arrival, so comparisons check the sequence as well as the number.
    std::vector<std::string> events_;
    std::vector<std::string> savedPaths_;
};

TEST_F(NotificationPopUpTest, TheLayoutIsCentredAndStartsEmpty) {
    // The expected corner is (60, 310): half of 640 less 260, and half of 960 less 170.
    EXPECT_EQ(box_->getLayout()->getPosition(), engine::Vec2(640 / 2 - 260, 960 / 2 - 170));
    for (int i = 0; i < NotificationPopUp::LINE_COUNT; ++i)
        EXPECT_EQ(box_->getLine(i)->getString(), "");
    EXPECT_FALSE(box_->getOkButton()->isVisible());
    EXPECT_FALSE(box_->isShowed());

    // The backdrop covers more than the visible area, centred on it.
    engine::Sprite* backdrop = box_->getOverlay()->getBackdrop();
    // That is 200 more than 640 x 960 in both directions, so the backdrop reaches 100 past every
    // edge.
    EXPECT_EQ(backdrop->getContentSize(), engine::Size(840, 1160));
    EXPECT_EQ(backdrop->getPosition(), engine::Vec2(320, 480));
    EXPECT_EQ(backdrop->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(backdrop->getOpacity(), 180);
}

TEST_F(NotificationPopUpTest, ALongLineShrinksAllFourLinesToTheSameScale) {
    const std::string longLine(60, 'a');  // 60 x 15 = 900 wide in the bundled font
    box_->show(longLine, "Second", true, "Third", "Fourth", "");
    const float scale = NotificationPopUp::LINE_WIDTH / box_->getLine(0)->getContentSize().width;
    // Without a scale below 1 the loop would prove nothing. The other three lines are short enough
    // to fit unscaled, so finding the small scale on them shows that it was taken over from the
    // first line.
    ASSERT_LT(scale, 1.0f);
    for (int i = 0; i < NotificationPopUp::LINE_COUNT; ++i)
        EXPECT_FLOAT_EQ(box_->getLine(i)->getScale(), scale) << i;

    // The next show starts from scale 1 again.
    box_->show("Short", "Lines", true, "", "", "");
    for (int i = 0; i < NotificationPopUp::LINE_COUNT; ++i)
        EXPECT_EQ(box_->getLine(i)->getScale(), 1.0f) << i;
}

TEST_F(NotificationPopUpTest, ShowingAShownBoxOnlyUpdatesItsTextsAndButtons) {
    box_->show("One", "Two", true, "", "", "");
    box_->show("Three", "Four", true, "", "", "");
    EXPECT_EQ(timesInScene(), 1u);
    EXPECT_EQ(box_->getLocalZOrder(), NotificationPopUp::Z_ORDER);
    EXPECT_EQ(box_->getLine(0)->getString(), "Three");
    EXPECT_EQ(box_->getLine(1)->getString(), "Four");
    // Two shows give a single pause, because the second one found the box already open.
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"totalPauseGame"});

    // One back press closes it once.
    pressBack();
    EXPECT_FALSE(box_->isShowed());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"totalUnPauseGame"});
    // The box is closed now, so this press must not send another unpause.
    pressBack();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{});

    // Shown again not closable: no close button, no pause, the back key is not its business.
    box_->show("Wait", "", false, "", "", "");
    EXPECT_FALSE(box_->getCloseButton()->isVisible());
    pressBack();
    EXPECT_TRUE(box_->isShowed());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{});
    // Made closable while shown, it takes the back key from then on.
    box_->show("Done", "", true, "", "", "");
    EXPECT_TRUE(box_->getCloseButton()->isVisible());
    pressBack();
    EXPECT_FALSE(box_->isShowed());
    // The pause is sent by the show that made the open box closable, and the unpause by the back
    // press after it.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"totalPauseGame", "totalUnPauseGame"}));
}

TEST_F(NotificationPopUpTest, TheSharedBoxOutlivesItsScene) {
    box_->show("Level", "paused", true, "", "", "");
    director()->replaceScene(engine::Scene::create());
    // The frame step lets the director carry out the scene change before the box is checked.
    step();
    EXPECT_FALSE(box_->isShowed());
    // Drops whatever the first show and the scene change recorded, so the next check sees the
    // second show alone.
    takeEvents();

    box_->show("Map", "notice", true, "", "", "");
    EXPECT_EQ(box_->getParent(), scene());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"totalPauseGame"});
    pressBack();
    EXPECT_FALSE(box_->isShowed());
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"totalUnPauseGame"});
}

TEST_F(NotificationPopUpTest, TheBackKeyStopsAtTheBox) {
    int reachedBelow = 0;
    // This listener is registered before the box is shown, yet the open box must get the key first
    // and stop it. The second press arrives here because the first one closed the box.
    director()->getEventDispatcher()->addCustomEventListener("backButton",
                                                             [&](engine::EventCustom*) { ++reachedBelow; });
    box_->show("Sure?", "", true, "", "", "");
    pressBack();
    EXPECT_EQ(reachedBelow, 0);
    pressBack();
    EXPECT_EQ(reachedBelow, 1);
}

// Each row lists the events of one full show and close. Only the "ingame" tag brings a second
// unpause, and only that tag is cleared by closing, while "map" is still there afterwards.
TEST_F(NotificationPopUpTest, ClosingUnpausesTheLevelOnceOrTwiceForTheLevelsOwnBox) {
    const struct {
        const char* tag;
        std::vector<std::string> events;
    } cases[] = {
        {"ingame", {"totalPauseGame", "totalUnPauseGame", "totalUnPauseGame"}},
        {"", {"totalPauseGame", "totalUnPauseGame"}},
        {"map", {"totalPauseGame", "totalUnPauseGame"}},
    };
    for (const auto& c : cases) {
        box_->show("Limit", "reached", true, "", "", c.tag);
        EXPECT_EQ(box_->getTagText(), c.tag);
        // Only the end of the touch closes.
        box_->onClickClose(box_->getCloseButton(), Widget::TouchEventType::BEGAN);
        EXPECT_TRUE(box_->isShowed());
        tap(box_->getCloseButton());
        EXPECT_FALSE(box_->isShowed()) << c.tag;
        EXPECT_EQ(takeEvents(), c.events) << c.tag;
        // The conversion to std::string makes this compare characters; two const char* would be
        // compared by address.
        EXPECT_EQ(box_->getTagText(), c.tag == std::string("ingame") ? "" : c.tag);
    }
    // One click sound for each of the three taps, so the direct BEGAN calls played none.
    EXPECT_EQ(clicks(), 3u);
}

TEST_F(NotificationPopUpTest, TheBackdropSwallowsTouchesForWhatIsUnderIt) {
    auto* under = engine::ui::Button::create();
    under->setContentSize(engine::Size(100, 100));
    // This point lies under the backdrop, which spans x from -100 to 740 and y from -100 to 1060.
    under->setPosition(engine::Vec2(100, 100));
    int taps = 0;
    under->addClickEventListener([&](engine::Ref*) { ++taps; });
    scene()->addChild(under);

    for (int round = 0; round < 2; ++round) {  // the shared box is shown again and again
        box_->show("Modal", "", true, "", "", "");
        tap(under);
        EXPECT_EQ(taps, 0) << "round " << round;
        tap(box_->getCloseButton());
        EXPECT_FALSE(box_->isShowed());
        // The same tap gets through once the box is closed, which proves that the earlier zero
        // came from the backdrop and not from a badly placed button.
        tap(under);
        EXPECT_EQ(taps, 1) << "round " << round;
        taps = 0;
    }
}

TEST_F(NotificationPopUpTest, TheExtraButtonShowsOnlyWithATitle) {
    box_->show("Update", "available", false, "", "", "");
    // An empty title hides the button even though the second argument asks for closing on tap.
    engine::ui::Button* ok = box_->setOkButtonConfig("", true);
    EXPECT_FALSE(ok->isVisible());

    ok = box_->setOkButtonConfig("Later", false);
    EXPECT_TRUE(ok->isVisible());
    tap(ok);
    EXPECT_TRUE(box_->isShowed());  // no handler of its own

    // With true as the second argument a tap closes the box; with false, as above, the tap leaves
    // it open.
    ok = box_->setOkButtonConfig("OK", true);
    tap(ok);
    EXPECT_FALSE(box_->isShowed());
    // There is no pause before the unpause because the box was shown as not closable.
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"totalUnPauseGame"});
}

TEST_F(NotificationPopUpTest, IconsReplaceTheFirstLineOrPushTheLinesDown) {
    // The heights are taken before any show, as the reference for the drop checked below.
    std::vector<float> recorded;
    for (int i = 0; i < NotificationPopUp::LINE_COUNT; ++i)
        recorded.push_back(box_->getLine(i)->getPositionY());

    // The icon takes the place of the first text, so "Gone" must not appear, while the second text
    // keeps its own line. Icons are numbered from 1.
    box_->showWithIcon("Gone", "Friends", true, "help you", "", "", 1);
    EXPECT_EQ(box_->getLine(0)->getString(), "");
    EXPECT_EQ(box_->getLine(1)->getString(), "Friends");
    for (int icon = 1; icon <= NotificationPopUp::ICON_COUNT; ++icon) {
        EXPECT_EQ(box_->getIcon(icon)->isVisible(), icon == 1) << icon;
    }

    // The second round catches a drop that adds up: lowering the lines from where they stand would
    // leave them at twice LINE_DROP below the recorded heights.
    for (int round = 0; round < 2; ++round) {
        box_->showWithIconDown("Power-ups", "full", true, "", "", "ingame", 5);
        EXPECT_EQ(box_->getLine(0)->getString(), "Power-ups");
        EXPECT_TRUE(box_->getIcon(5)->isVisible());
        EXPECT_FALSE(box_->getIcon(1)->isVisible());
        for (int i = 0; i < NotificationPopUp::LINE_COUNT; ++i) {
            EXPECT_EQ(box_->getLine(i)->getPositionY(), recorded[i] - NotificationPopUp::LINE_DROP) << i;
        }
    }
    box_->showWithIcon("Any", "", true, "", "", "", 9);  // no such icon: none shown
    for (int icon = 1; icon <= NotificationPopUp::ICON_COUNT; ++icon)
        EXPECT_FALSE(box_->getIcon(icon)->isVisible());
}

TEST_F(NotificationPopUpTest, ABoxOnAnotherParentOrWithoutALayout) {
    auto* parent = engine::Node::create();
    scene()->addChild(parent);
    // This form takes the parent as its fourth argument and attaches the box there instead of to
    // the running scene.
    box_->show("Here", "", false, parent, "", "", "");
    EXPECT_EQ(box_->getParent(), parent);
    box_->hide();
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    // With no search path the layout cannot be found and creation reports that by null. TearDown
    // puts the saved paths back.
    engine::FileUtils::getInstance()->setSearchPaths({});
    EXPECT_EQ(NotificationPopUp::create(), nullptr);
}

}  // namespace
