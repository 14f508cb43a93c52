#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/level/counter/CounterArea.h"

namespace engine {
class EventCustom;
}

class Glass;
class WaveManagerGlasses;
struct GlassData;

// The row of milkshake glasses that stands where the customers would be. Glasses take food only
// from the blenders and from combos, earlier glasses first; an ordinary chain only counts for the
// waves. At most five glasses show; the others wait hidden until a place frees.
class GlassesArea : public CounterArea<Glass, GlassData, WaveManagerGlasses> {
public:
    static constexpr size_t kShown = 5;

    static GlassesArea* create();
    bool init() override;

    void setGlassesList(std::vector<GlassData>& records) { setRecords(records); }

    // An ordinary move ("gameManagerSetMoves"): only the waves count it.
    void moveDone(engine::EventCustom* event);
    void moveDone(const std::map<int, int>& counts);
    // Blender food ("consumeIngredient") for the shown glasses, left to right.
    void consumeIngredient(engine::EventCustom* event);
    void consumeIngredient(const std::map<int, int>& counts);
    // Combo food ("moveComboFunction"): fed like the blender's, then a counted move.
    void moveDoneCombo(engine::EventCustom* event) override;
    void moveDoneCombo(const std::map<int, int>& counts);
    void onCustomerSpawned(GlassData* record) override;
    void onShowMoney(Glass* glass);

    void applyBooster2x();
    bool canapplyBooster2x() const;
    bool canapplyBoosterMood() const { return false; }
    void applyBoosterMood() {}
    // The row has one page: paging does nothing.
    void onShowMoreCustomersR(engine::Ref* /*sender*/) {}
    void onShowMoreCustomersL(engine::Ref* /*sender*/) {}
    void setSwipeEnabled(bool /*enabled*/) {}
    void setSwipeRightEnabled(bool /*enabled*/) {}
    void setSwipeLeftEnabled(bool /*enabled*/) {}

    void update(float dt) override;

    const std::vector<Glass*>& getGlasses() const { return owners_; }
    engine::Node* getGlassesNode() const { return glassesNode_; }
    static engine::Vec2 rowPosition(size_t place);

private:
    void assignNewGlass(GlassData* record);
    void updateCurrentScreen();
    void feed(std::map<int, int>& counts);

    // A child of this area.
    engine::Node* glassesNode_ = nullptr;
};
