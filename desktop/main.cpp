// The desktop runner: starts the engine with a headless view and steps frames at the director's
// animation interval.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/RunnerOptions.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

using moxiban::desktop::parseRunnerOptions;
using moxiban::desktop::runnerUsage;

int main(int argc, char** argv) {
    auto parsed = parseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "moxiban: %s\n%s", parsed.error.c_str(), runnerUsage().c_str());
        return 2;
    }
    const auto& options = parsed.options;
    if (options.help) {
        std::fputs(runnerUsage().c_str(), stdout);
        return 0;
    }
    if (!options.assetsDir.empty() && !std::filesystem::is_directory(options.assetsDir)) {
        std::fprintf(stderr, "moxiban: assets folder '%s' not found\n", options.assetsDir.c_str());
    }

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::createWithFrameSize(
        "Moxiban", engine::Size(engine::GLView::kDefaultFrameWidth, engine::GLView::kDefaultFrameHeight));
    view->setEscapeIsBack(true);
    director->setOpenGLView(view);
    director->runWithScene(engine::Scene::create());

    const engine::Size frame = view->getFrameSize();
    std::printf("moxiban: start, screen %gx%g, %d frames at %.4f s\n", frame.width, frame.height,
                options.frames.value_or(60), director->getAnimationInterval());
    double simulated = 0.0;
    for (int i = 0; i < options.frames.value_or(60); ++i) {
        simulated += director->getAnimationInterval();
        director->mainLoop();
    }
    std::printf("moxiban: end after %u frames, %.3f s simulated\n", director->getTotalFrames(), simulated);
    director->reset();
    return 0;
}
