#pragma once

#include "engine/base/Ref.h"
#include "game/events/CustomListeners.h"
#include "game/ui/PrivateClock.h"

namespace engine {
class EventCustom;
class Node;
}  // namespace engine
class BoosterBuyPopup;
class CustomerArea;
class FoodBoard;
class GlassesArea;
class PowerBuyPopup;

// The bottom bar of the level screen with the four boosters and the level's magic food. This form
// holds the bar's links, its clock, its enabled state and the magic food's charge from the food of
// every move and combo; the buttons, the counters, the banner, the magic food's holder and its award
// join with the boosters.
class BoosterBar : public engine::Ref {
public:
    // Null when the bar node is missing.
    static BoosterBar* createWithUI(engine::Node* barNode, engine::Node* buttonsNode);
    ~BoosterBar() override;
    bool initWithUI(engine::Node* barNode, engine::Node* buttonsNode);

    void setFoodBoard(FoodBoard* board) { board_ = board; }
    void setCustomerArea(CustomerArea* area) { customerArea_ = area; }
    void setGlassesArea(GlassesArea* area) { glassesArea_ = area; }
    void setBoosterBuyPopup(BoosterBuyPopup* popup) { boosterBuyPopup_ = popup; }
    void setPowerBuyPopup(PowerBuyPopup* popup) { powerBuyPopup_ = popup; }
    void setClipsContainer(engine::Node* container) { clipsContainer_ = container; }

    void initilizeButtons();
    void updateBoostersCounters();
    // The bar's clock; the level advances it only while it runs.
    void update(float dt);
    // While disabled every tap is ignored (from the level's end on).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The foods a move or a combo cleared ("gameManagerSetMoves", and the bar's own
    // "moveComboFunction" listener): what the magic food charges from.
    void moveDone(engine::EventCustom* event);
    // The level's magic food (-2 none, -1 not chosen yet), the pieces it needs and those cleared so
    // far; taken once awarded (in this play or an earlier one).
    int getMagicFoodID() const { return magicFoodID_; }
    int getMagicFoodCount() const { return magicFoodCount_; }
    int getMagicFoodCharge() const { return charge_; }
    bool isMagicFoodTaken() const { return taken_; }

    engine::Node* getBarNode() const { return barNode_; }
    engine::Node* getButtonsNode() const { return buttonsNode_; }

private:
    BoosterBar() = default;

    // Borrowed: the nodes are the level layout's, the rest the level scene's (which outlives the bar).
    engine::Node* barNode_ = nullptr;
    engine::Node* buttonsNode_ = nullptr;
    FoodBoard* board_ = nullptr;
    CustomerArea* customerArea_ = nullptr;
    GlassesArea* glassesArea_ = nullptr;
    BoosterBuyPopup* boosterBuyPopup_ = nullptr;
    PowerBuyPopup* powerBuyPopup_ = nullptr;
    engine::Node* clipsContainer_ = nullptr;
    PrivateClock clock_;
    bool enabled_ = true;
    int magicFoodID_ = -1;
    int magicFoodCount_ = 0;
    int charge_ = 0;
    bool taken_ = false;
    // The combo food, heard while the bar node is in the running scene.
    gameUtils::CustomListeners listeners_;
};
