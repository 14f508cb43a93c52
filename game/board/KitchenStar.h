#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/data/FObject.h"

namespace engine {
class Node;
}

// One star of kitchen fever: it drops in from the top of the screen onto a tile, spends one of the
// moves left as it sets out, vanishes in a burst over the tile while the tile spins out, and the new
// combo appears under it. It runs on a node and a clock of its own; the fever that made it advances
// it and lets it go once it has finished.
class KitchenStar : public FObject {
public:
    using Step = std::function<void()>;

    static constexpr const char* kLayout = "publish/kitchenStar_1.json";
    static constexpr const char* kArmature = "_TR/_animations/comboAnims";
    static constexpr const char* kVanish = "tilesVanish_vfx";
    static constexpr const char* kParticles = "fx/starsVfx.plist";
    static constexpr float kStartY = 820.0f;
    static constexpr float kFlightTime = 0.25f;
    static constexpr float kAppearDelay = 0.05f;
    static constexpr float kLinger = 1.0f;

    KitchenStar();
    ~KitchenStar() override;

    // The star's node goes on `parent` (borrowed: the board's clips container, which outlives it).
    bool inittialize(engine::Node* parent);
    // After `delay` the star shows and `onReachTile` runs; it flies to (x, y), then `onRemoveOld`;
    // 0.05 s later `onAppear`; a second later it has finished.
    void startAnimation(float delay, float x, float y, Step onReachTile, Step onRemoveOld, Step onAppear);
    void update(float dt) override;

    void onVisibleStar();
    void onPlayFx(const engine::Vec2& position);
    void onCreateParticles(const engine::Vec2& position);
    void onCallToDelete();

    engine::Node* getStarNode() const { return node_.get(); }
    engine::Node* getStar() const { return star_.get(); }
    engine::Node* getEffect() const { return effect_.get(); }

private:
    engine::RefPtr<engine::Node> node_;
    engine::RefPtr<engine::Node> star_;
    engine::RefPtr<engine::Node> effect_;
    // Borrowed: the clips container.
    engine::Node* parent_ = nullptr;
};
