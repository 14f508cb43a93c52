#pragma once

#include "engine/base/Ref.h"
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
// holds the bar's links, its clock and its enabled state; the buttons, the counters, the banner and
// the magic food join with the boosters.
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
    // The foods a move or a combo cleared.
    void moveDone(engine::EventCustom* event);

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
};
