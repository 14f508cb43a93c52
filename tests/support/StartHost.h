#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/GameHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "support/BundledAssets.h"
#include "support/TempDir.h"

namespace moxiban::testing {

// The game started on a fresh stand-in device as the runner starts it: the bundled content, a fresh
// data folder, the application launched (its loading scene running), frames of the director's
// interval. Suites that use it link the runner's machinery.
class StartHostTest : public ::testing::Test {
protected:
    void SetUp() override { startHost(); }
    void TearDown() override { host.reset(); }

    // A new device over the same data folder (the game started again).
    void startHost() {
        host.reset();
        desktop::HostOptions options;
        options.assetsDir = BundledAssets::folder();
        options.dataDir = data.path();
        options.seed = 7;
        options.consolePort = 0;  // suites run side by side: any free port
        host = std::make_unique<desktop::GameHost>(options);
    }

    // The running scene's layer when it is a T.
    template <typename T>
    T* running() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            host->frame();
    }
    // The frames of that many seconds at the director's interval.
    void seconds(double duration) {
        const double interval = engine::Director::getInstance()->getAnimationInterval();
        frames(static_cast<int>(std::lround(duration / interval)));
    }

    // The running scene's widget of that name (depth first), or null.
    static engine::ui::Widget* widget(const std::string& name) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? engine::ui::Helper::seekWidgetByName(scene, name) : nullptr;
    }
    // A finger pressed and lifted on the widget's centre, through the view; false without the widget.
    static bool tap(const std::string& name) {
        engine::ui::Widget* target = widget(name);
        if (!target) return false;
        const engine::Size size = target->getContentSize();
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        const engine::Vec2 screen = view->convertToScreen(
            target->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f)));
        view->handleTouchBegin(1, screen.x, screen.y);
        view->handleTouchEnd(1, screen.x, screen.y);
        return true;
    }

    // A transcript holds each part in this order, each on a line of its own (a part may be any piece of its
    // line).
    static void expectInOrder(const std::string& transcript, const std::vector<std::string>& parts) {
        std::istringstream in(transcript);
        std::string line;
        for (const std::string& part : parts) {
            bool found = false;
            while (!found && std::getline(in, line))
                found = line.find(part) != std::string::npos;
            ASSERT_TRUE(found) << "missing, or out of order: '" << part << "'\n" << transcript;
        }
    }

    TempDir data;
    std::unique_ptr<desktop::GameHost> host;
};

}  // namespace moxiban::testing
