#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/frontend/map/MapComp.h"
#include "game/frontend/map/MapScene.h"
#include "support/StartHost.h"

namespace moxiban::testing {

// The game started on a fresh device, the first story seen, and a map scene opened over a player
// record the test arranges first. Frames run at the director's interval unless a test gives its own.
class MapFixture : public StartHostTest {
protected:
    void SetUp() override {
        StartHostTest::SetUp();
        ASSERT_TRUE(host->finishLoading());
        me()->setStory(1, true, false);
        engine::AudioEngine::clearLog();
    }
    void TearDown() override {
        for (auto* listener : listeners_)
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        listeners_.clear();
        StartHostTest::TearDown();
    }

    static UserData* me() { return managers::DataManager::getInstance()->getMe(); }
    static managers::GameManager* game() { return managers::GameManager::getInstance(); }
    // Levels 1 to `levels` won, with `stars` stars each. A record's stars only rise, so the cases of
    // a table go from fewer levels won to more.
    static void won(int levels, int stars = 3) {
        for (int level = 1; level <= levels; ++level)
            me()->setStars(level, stars, false, false);
    }

    // A new map scene, running after its first frame.
    MapScene* openMap() {
        engine::Director::getInstance()->replaceScene(MapScene::createScene());
        frames(1);
        return running<MapScene>();
    }
    MapScene* scene() const { return running<MapScene>(); }
    MapComp* map() const { return scene() ? scene()->getMap() : nullptr; }

    // Frames of `dt` seconds each.
    void framesOf(float dt, int count) {
        for (int i = 0; i < count; ++i)
            host->frame(dt);
    }

    // A finger pressed and lifted on the node's centre, through the view.
    static void tapNode(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        const engine::Vec2 screen = view->convertToScreen(
            node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
        view->handleTouchBegin(1, screen.x, screen.y);
        view->handleTouchEnd(1, screen.x, screen.y);
    }
    // A finger pressed at a design point and moved by `dy` (up when positive), not lifted yet.
    static void dragBy(const engine::Vec2& from, float dy) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        const engine::Vec2 start = view->convertToScreen(from);
        const engine::Vec2 end = view->convertToScreen(from + engine::Vec2(0.0f, dy));
        view->handleTouchBegin(1, start.x, start.y);
        view->handleTouchMove(1, end.x, end.y);
        view->handleTouchEnd(1, end.x, end.y);
    }

    static void dispatch(const std::string& name, void* payload = nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, payload);
    }
    // Counts the custom events of that name from now on (`recorded`), keeping int payloads.
    void record(const std::string& name) {
        auto* listener = engine::EventListenerCustom::create(name, [this, name](engine::EventCustom* event) {
            ++counts_[name];
            if (const auto* value = static_cast<const int*>(event->getUserData()))
                payloads_[name].push_back(*value);
        });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        listeners_.push_back(listener);
    }
    int recorded(const std::string& name) const {
        auto it = counts_.find(name);
        return it == counts_.end() ? 0 : it->second;
    }
    std::vector<int> payloads(const std::string& name) const {
        auto it = payloads_.find(name);
        return it == payloads_.end() ? std::vector<int>{} : it->second;
    }

    static int played(const std::string& path) {
        const auto& log = engine::AudioEngine::getPlayLog();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&path](const auto& entry) {
            return entry.kind == engine::AudioLogEntry::Kind::PLAY && entry.path == path;
        }));
    }

private:
    std::vector<engine::EventListener*> listeners_;
    std::map<std::string, int> counts_;
    std::map<std::string, std::vector<int>> payloads_;
};

}  // namespace moxiban::testing
