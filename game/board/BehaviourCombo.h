#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BehaviourMain.h"

class SubBehaviour;

// A chain that holds combos of one kind: a lone cinnamon roll or coffee maker, or an ice cream with
// food or food boxes, which it first pulls in. Each combo fires its blast; a blast that reaches an
// unfired roll or coffee maker sets it off, and this behaviour answers with a further blast (a chain
// reaction). Once the blasts have cleared their tiles the foods go to the orders by
// "moveComboFunction": the move spends no move and takes no life. The rest (neighbours, dice, falls
// and refills, the unlock) is the plain move's, after the blasts. The two-combo moves build on it.
class BehaviourCombo : public BehaviourMain {
public:
    explicit BehaviourCombo(const BoardContext& context);
    ~BehaviourCombo() override;

    // The plain move's update, then every blast's, in the order they were fired.
    void update(float dt) override;
    // The chain reactions ("cinnamonComboRun", "coffeeComboRun").
    void onEvent(engine::EventCustom* event) override;
    void processRemoveTiles() override;
    void processCreateCombos() override;
    void processSendEventMoveDone() override;
    bool isPlayedOut() const override;

    using BehaviourMain::executeChain;
    // A blast reached the combo of `element` (a roll or a coffee maker, or the basket part holding
    // it) and sent `name`: it fires after a delay and lengthens the wait before the fall.
    virtual void executeChain(engine::Ref* sender, const std::string& name, const ChainTile& element);
    // The blast of the chain's combo of `comboId` (an ice cream's at the tiles of `foodId`); null for
    // another id.
    engine::RefPtr<SubBehaviour> getSubBehaviour(int comboId, int foodId);
    // Dispatches "moveComboFunction" with a copy of the counts.
    void onSendToCustomer();
    // Plain tiles of a chain without an ice cream leave unpaid and uncounted.
    void processRemoveChain(const std::vector<int>& plain);
    // The chain's plain tiles fly into its ice cream and are counted; food boxes go in unopened.
    void processMoveChainToIceCream(const std::vector<int>& plain, const ChainTile& iceCream);

    const std::vector<engine::RefPtr<SubBehaviour>>& getBlasts() const { return blasts_; }

    static constexpr float kChainedCoffeeDelay = 1.2f;
    static constexpr float kChainedRollDelay = 0.8f;
    // A pulled tile's money text waits for its flight.
    static constexpr float kPullMoneyDelay = 0.3f;

protected:
    // The blast of the first combo of `comboId` in `chain`, fired at once.
    engine::RefPtr<SubBehaviour> blastFor(int comboId, int foodId, const Chain& chain);
    void keepBlast(engine::RefPtr<SubBehaviour> blast);
    // Every blast it fired, kept until the behaviour goes.
    std::vector<engine::RefPtr<SubBehaviour>> blasts_;
};
