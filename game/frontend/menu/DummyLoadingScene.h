#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// A short "LOADING" stop on the way back to the map (the pre-game screen leaves through it): it
// shows the loading picture and caption for half a second, then replaces itself with a new map,
// once.
class DummyLoadingScene : public engine::Layer {
public:
    static constexpr float kDuration = 0.5f;

    static engine::Scene* createScene();
    static DummyLoadingScene* create();
    bool init() override;
    void update(float dt) override;
    // Nothing to show beyond what `init` built.
    void show() {}

    bool isDone() const { return done_; }

private:
    float elapsed_ = 0.0f;
    bool done_ = false;
};
