#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class EventCustom;
}

class Glass;
class MoneyAnimation;
class WaveManagerGlasses;
struct GlassData;

// The row of milkshake glasses that stands where the customers would be. Glasses take food only
// from the blenders and from combos, earlier glasses first; an ordinary chain only counts for the
// waves. At most five glasses show; the others wait hidden until a place frees.
class GlassesArea : public engine::Node {
public:
    static const std::string MOVE_COMBO;
    static constexpr size_t kShown = 5;

    static GlassesArea* create();
    ~GlassesArea() override;
    bool init() override;

    void setGlassesList(std::vector<GlassData>& records);
    void setAvailableProductList(const std::vector<std::string>& products);
    void startWaves(bool shuffle);

    // An ordinary move ("gameManagerSetMoves"): only the waves count it.
    void moveDone(engine::EventCustom* event);
    void moveDone(const std::map<int, int>& counts);
    // Blender food ("consumeIngredient") for the shown glasses, left to right.
    void consumeIngredient(engine::EventCustom* event);
    void consumeIngredient(const std::map<int, int>& counts);
    // Combo food ("moveComboFunction"): fed like the blender's, then a counted move.
    void moveDoneCombo(engine::EventCustom* event);
    void moveDoneCombo(const std::map<int, int>& counts);
    void onEvent(engine::EventCustom* event);
    void onCustomerSpawned(GlassData* record);
    void onShowMoney(Glass* glass);
    // The glass leaves the row at the area's next update.
    void onReadyToRemove(Glass* glass);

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

    void pauseWaveManager();
    void resumeWaveManager();
    void checkCreateCustomer(bool nobodyWaiting);

    void update(float dt) override;

    const std::vector<Glass*>& getGlasses() const { return glasses_; }
    WaveManagerGlasses* getWaveManager() const { return waveManager_; }
    bool areWavesPaused() const { return wavesPaused_; }
    engine::Node* getGlassesNode() const { return glassesNode_; }
    static engine::Vec2 rowPosition(size_t place);

private:
    void assignNewGlass(GlassData* record);
    void updateCurrentScreen();
    void feed(std::map<int, int>& counts);
    bool nobodyWaiting() const;
    void removeLeftGlasses();
    void addListener(const std::string& name);

    bool wavesPaused_ = true;
    engine::Node* glassesNode_ = nullptr;
    // Each holds one reference.
    std::vector<Glass*> glasses_;
    std::vector<Glass*> leaving_;
    std::vector<GlassData*> records_;
    std::vector<std::string> products_;
    WaveManagerGlasses* waveManager_ = nullptr;
    MoneyAnimation* moneyAnimation_ = nullptr;
};
