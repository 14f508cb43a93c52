/*
 * Points the engine at the fixtures folder for one test and puts its search paths back afterwards,
 * loads a popup into the running scene, and turns touch callbacks into text lines. The base class
 * is set up first and torn down last, so the engine is up around both steps.
 */
#include "UiFixture.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/LayoutReader.h"

namespace moxiban::testing {

using engine::Node;

void UiFixture::SetUp() {
    EngineFixture::SetUp();
    savedSearchPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({fixturesDir()});
    engine::ui::BitmapFont::purgeCache();
}

void UiFixture::TearDown() {
    engine::ui::BitmapFont::purgeCache();
    engine::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
    EngineFixture::TearDown();
}

std::string UiFixture::fixturesDir() {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/') + 1) + "fixtures/";
}

Node* UiFixture::showPopup() {
    Node* popup = engine::ui::LayoutReader::createNodeWithSceneFile("popup.json");
    EXPECT_NE(popup, nullptr);
    if (popup) scene()->addChild(popup);
    return popup;
}

void TouchRecorder::watch(engine::ui::Widget* widget) {
    using Type = engine::ui::Widget::TouchEventType;
    widget->addTouchEventListener([this](engine::Ref* sender, Type type) {
        // Indexed by the enum's value, so the order must match TouchEventType. The callback holds
        // this recorder's address, so the recorder must outlive the touches.
        static const char* const kPhases[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
        events_.push_back(static_cast<engine::ui::Widget*>(sender)->getName() + " " +
                          kPhases[static_cast<int>(type)]);
    });
}

}  // namespace moxiban::testing
