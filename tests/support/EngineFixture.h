#pragma once

#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

namespace engine {
class Director;
class GLView;
class Node;
class Scene;
}  // namespace engine

namespace moxiban::testing {

// A fresh engine for each test: the director reset (scenes, global scheduler, action manager,
// event dispatcher, notification centre, caches, main-thread queue, audio engine, armature data), a headless
// view of kFrameSize with the same design size, and an empty scene running. Torn down the same way.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr engine::Size kFrameSize{640.0f, 960.0f};

    void SetUp() override;
    void TearDown() override;

    // Runs frames of the director's animation interval, or of `dt`.
    void step(int frames = 1);
    void step(int frames, float dt);

    // The screen point (device pixels, y down) of a point in a node's space; by default its middle.
    engine::Vec2 screenPoint(const engine::Node* node) const;
    engine::Vec2 screenPoint(const engine::Node* node, const engine::Vec2& local) const;
    void touchBegin(const engine::Vec2& screen, int id = 1);
    void touchMove(const engine::Vec2& screen, int id = 1);
    void touchEnd(const engine::Vec2& screen, int id = 1);
    // A touch that begins and ends on the node's middle.
    void tap(const engine::Node* node);

    engine::Director* director() const;
    engine::GLView* view() const;
    engine::Scene* scene() const;
};

}  // namespace moxiban::testing
