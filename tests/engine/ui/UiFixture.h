#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "support/EngineFixture.h"

namespace moxiban::testing {

// A fresh engine with a running scene; the search path is the fixtures folder beside this file,
// and no font descriptor is cached.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string fixturesDir();

    // "popup.json" loaded and added to the running scene.
    engine::Node* showPopup();
    // A widget of the tree, by name; fails the test when missing.
    template <typename T = engine::ui::Widget>
    T* find(engine::Node* root, const std::string& name) {
        auto* widget = dynamic_cast<T*>(engine::ui::Helper::seekWidgetByName(root, name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

private:
    std::vector<std::string> savedSearchPaths_;
};

// Collects the touch phases of the widgets it watches, as "name PHASE".
class TouchRecorder {
public:
    void watch(engine::ui::Widget* widget);
    const std::vector<std::string>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    std::vector<std::string> events_;
};

}  // namespace moxiban::testing
