#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Geometry.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "support/EngineFixture.h"

namespace engine::ui::testing {

// A fresh engine with a running scene; the search path is the fixtures folder beside this file,
// and no font descriptor is cached.
class UiFixture : public moxiban::testing::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string fixturesDir();

    // "popup.json" loaded and added to the running scene.
    Node* showPopup();
    // A widget of the tree, by name; fails the test when missing.
    template <typename T = Widget>
    T* find(Node* root, const std::string& name) {
        auto* widget = dynamic_cast<T*>(Helper::seekWidgetByName(root, name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // The screen point (device pixels, y down) of a point in a node's space; by default its middle.
    Vec2 screenPoint(const Node* node) const;
    Vec2 screenPoint(const Node* node, const Vec2& local) const;
    void touchBegin(const Vec2& screen, int id = 1);
    void touchMove(const Vec2& screen, int id = 1);
    void touchEnd(const Vec2& screen, int id = 1);
    void tap(const Node* node);

private:
    std::vector<std::string> savedSearchPaths_;
};

// Collects the touch phases of the widgets it watches, as "name PHASE".
class TouchRecorder {
public:
    void watch(Widget* widget);
    const std::vector<std::string>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    std::vector<std::string> events_;
};

}  // namespace engine::ui::testing
