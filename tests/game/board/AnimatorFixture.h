#pragma once

#include <functional>

#include "BoardFixture.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/board/FoodTile.h"

namespace boardtest {

// Animators on a manager of the test's own, over a map of the test's own.
class AnimatorFixture : public BoardFixture {
protected:
    void TearDown() override {
        manager->removeAllActions();
        for (auto& [key, tile] : tiles)
            tile->release();
        tiles.clear();
        manager->release();
        BoardFixture::TearDown();
    }
    FoodTile* put(int key, FoodTile* tile = nullptr) {
        if (!tile) tile = FoodTile::createWithID(2);
        tile->retain();
        tile->getSprite()->setPosition(board::cellCenter(key));
        scene()->addChild(tile->getSprite());
        tiles[key] = tile;
        return tile;
    }
    // Frames of 1/240 s: the manager, then what the owner does each frame, then the engine.
    void tick(float seconds) {
        const float dt = 1.0f / 240.0f;
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) {
            manager->update(dt);
            if (everyFrame) everyFrame(dt);
            step(1, dt);
        }
    }
    engine::ActionManager* manager = new engine::ActionManager();
    std::function<void(float)> everyFrame;
    BoardMap tiles;
};

}  // namespace boardtest
