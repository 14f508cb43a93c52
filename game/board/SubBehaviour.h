#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/board/BoardDefs.h"
#include "game/board/ChainTile.h"
#include "game/board/ColumnGroups.h"
#include "game/data/FObject.h"
#include "game/events/CustomListeners.h"

namespace engine {
class Node;
}  // namespace engine
class BehaviourMain;
class ComboTile;
class FoodCounter;
class TileRemoveAnimation;

// One combo's blast. It takes its combo off the board and clears the cells the combo reaches in the
// map at once, counting their foods into its behaviour's counter, and plays the visuals on a clock
// of its own that its behaviour advances. A blast that reaches an unfired cinnamon roll or coffee
// maker sets it off ("cinnamonComboRun", "coffeeComboRun") instead of clearing it; the current
// behaviour answers with a blast of its own, which takes its cells first. Blasts are made through
// their kinds' `create`, which starts the whole effect.
class SubBehaviour : public FObject {
public:
    ~SubBehaviour() override;

    // The blast's clock; its combo is let go at the update after its last animation.
    void update(float dt) override;
    // How long the behaviour waits for the blast before the board falls.
    float getDuration() const { return duration_; }
    // Nothing it started is still to come: its combo has gone and its clock has nothing left to run.
    bool isPlayedOut() const;
    // The combo it fires (null once let go) and the key it stood on (-1 when the chain had none).
    ComboTile* getCombo() const { return combo_.get(); }
    int getComboKey() const { return comboKey_; }

    // The owner's money text: one money when it lands (with `addMoney`).
    void showMoneyFx(bool addMoney, float delay, float x, float y);
    // The keys by column, then row, both ascending.
    static ColumnGroups getMapBidimentional(const std::vector<int>& keys);
    // Sets off the combo a blast reached in `key`: dispatches `name` with a chain tile of it, which
    // lives for the dispatch.
    static void fireChainReaction(const std::string& name, int key, FoodTile* tile);
    // A cinnamon roll or coffee maker that has not fired (the tile, or a basket part holding it) is
    // set off by the blast that reached it: answers true.
    static bool setOff(int key, FoodTile* tile);

protected:
    // `owner` keeps the blast for as long as it lives.
    explicit SubBehaviour(BehaviourMain* owner);

    // The chain's first element that is, or is a basket part holding, a combo of `comboId`: the
    // blast takes the combo (a basket lets go of it) and remembers its key and position.
    bool findCombo(const Chain& chain, int comboId);
    // The combo's cell is cleared like a blasted one (a basket part is hit).
    void removeComboKey();
    // The combo has played its last animation: its sprite leaves the board.
    void finishCombo();
    FoodTile* tileAt(int key) const;
    FoodCounter& counter();

    // Borrowed: the behaviour that keeps the blast, and what the board lends it.
    BehaviourMain* owner_;
    BoardMap* map_;
    engine::Node* tilesLayer_;
    engine::Node* effectsLayer_;
    engine::RefPtr<TileRemoveAnimation> remove_;
    // The combo it fires, off the map; held until it has finished.
    engine::RefPtr<ComboTile> combo_;
    int comboKey_ = -1;
    engine::Vec2 comboPosition_;
    float duration_ = 0.0f;
    // On the combo's own dispatcher; they go with the blast.
    gameUtils::CustomListeners comboListeners_;
};
