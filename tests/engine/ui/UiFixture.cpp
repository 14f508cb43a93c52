#include "UiFixture.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/LayoutReader.h"

namespace moxiban::testing {

using engine::Node;
using engine::Vec2;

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

Vec2 UiFixture::screenPoint(const Node* node) const {
    const engine::Size& size = node->getContentSize();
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

void TouchRecorder::watch(engine::ui::Widget* widget) {
    using Type = engine::ui::Widget::TouchEventType;
    widget->addTouchEventListener([this](engine::Ref* sender, Type type) {
        static const char* const kPhases[] = {"BEGAN", "MOVED", "ENDED", "CANCELED"};
        events_.push_back(static_cast<engine::ui::Widget*>(sender)->getName() + " " +
                          kPhases[static_cast<int>(type)]);
    });
}

}  // namespace moxiban::testing
