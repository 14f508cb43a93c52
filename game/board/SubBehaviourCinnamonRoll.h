#pragma once

#include "engine/base/Ref.h"
#include "game/board/SubBehaviour.h"

namespace engine {
class EventCustom;
}  // namespace engine

// A cinnamon roll's blast: the roll disappears after its delay and the eight cells around it are
// cleared half a second later (no wrap across the board's edges). Ice creams and chocolate stay; a
// roll or coffee maker there is set off instead.
class SubBehaviourCinnamonRoll : public SubBehaviour {
public:
    static constexpr const char* kDisappearName = "cinamonRoll";
    static constexpr const char* kTileEffect = "tilesVanish_vfx";
    static constexpr float kClearDelay = 0.5f;
    static constexpr float kParticleTime = 1.0f;

    // Fires the chain's first cinnamon roll after `delay` seconds; `owner` keeps the blast.
    static engine::RefPtr<SubBehaviourCinnamonRoll> create(BehaviourMain* owner, const Chain& chain,
                                                           float delay);

    // Whether the roll in `rollColumn` clears the cell `key`; a roll or coffee maker there is set
    // off and answers false.
    bool validateRelativeFoodIndex(int key, int rollColumn);
    void onPlayAnimationCombo(ComboTile* roll);
    void onPlayStarParticles();
    void onAnimationComplete(engine::EventCustom* event);

private:
    explicit SubBehaviourCinnamonRoll(BehaviourMain* owner) : SubBehaviour(owner) {}
    void start(const Chain& chain, float delay);
    void addParticles(const char* plist);
};
