#include "UiFixture.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/LayoutReader.h"

namespace engine::ui::testing {

void UiFixture::SetUp() {
    EngineFixture::SetUp();
    savedSearchPaths_ = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->setSearchPaths({fixturesDir()});
    BitmapFont::purgeCache();
}

void UiFixture::TearDown() {
    BitmapFont::purgeCache();
    FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
    EngineFixture::TearDown();
}

std::string UiFixture::fixturesDir() {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/') + 1) + "fixtures/";
}

Node* UiFixture::showPopup() {
    Node* popup = LayoutReader::createNodeWithSceneFile("popup.json");
    EXPECT_NE(popup, nullptr);
    if (popup) scene()->addChild(popup);
    return popup;
}

Vec2 UiFixture::screenPoint(const Node* node) const {
    const Size& size = node->getContentSize();
    return screenPoint(node, Vec2(size.width / 2.0f, size.height / 2.0f));
}

Vec2 UiFixture::screenPoint(const Node* node, const Vec2& local) const {
    return view()->convertToScreen(node->convertToWorldSpace(local));
}

void UiFixture::touchBegin(const Vec2& screen, int id) {
    view()->handleTouchBegin(id, screen.x, screen.y);
}
void UiFixture::touchMove(const Vec2& screen, int id) {
    view()->handleTouchMove(id, screen.x, screen.y);
}
void UiFixture::touchEnd(const Vec2& screen, int id) {
    view()->handleTouchEnd(id, screen.x, screen.y);
}

void UiFixture::tap(const Node* node) {
    Vec2 point = screenPoint(node);
    touchBegin(point);
    touchEnd(point);
}

void TouchRecorder::watch(Widget* widget) {
    static const char* const kPhases[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
    widget->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) {
        events_.push_back(static_cast<Widget*>(sender)->getName() + " " + kPhases[static_cast<int>(type)]);
    });
}

}  // namespace engine::ui::testing
