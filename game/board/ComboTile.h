#pragma once

#include <string>

#include "game/board/BoardContent.h"
#include "game/board/FoodTile.h"

namespace engine {
class EventDispatcher;
}

// A cinnamon roll (1000), ice cream (1001) or coffee maker (1002): its tile is the combo's skeletal
// animation, and it tells its blast how its animations went through a dispatcher of its own.
class ComboTile : public FoodTile {
public:
    static ComboTile* createWithID(int id);

    ~ComboTile() override;

    bool initWithID(int id) override;
    void reset() override;
    void hiddenConnection() override;
    void selected() override;
    void unselected() override;
    void showConnection(float angle) override;
    void dispose() override;
    bool isCombo() override;
    void execute() override;
    bool isOneMatchable() override;
    bool isRequireMinimunTilesToMatch() override;

    // Plays name + "_appear", then the id's idle loop.
    void setAppearAnimation(const std::string& name);
    // Plays name + "_disappear" above the other tiles; its end is announced by "onAnimationComplete".
    void setDisappearAnimation(const std::string& name);
    const std::string& getLastAppearName() const { return lastAppearName_; }
    void setIndex(int index) { index_ = index; }
    int getIndex() const { return index_; }
    engine::EventDispatcher* getDispatcher() const { return dispatcher_.get(); }

private:
    ComboTile() = default;

    void idle(boardcontent::MovementEvent type, const std::string& movement);
    void onAnimationEvent(boardcontent::MovementEvent type, const std::string& movement);
    void processEffect(boardcontent::MovementEvent type, const std::string& movement);
    void setCallback(void (ComboTile::*handler)(boardcontent::MovementEvent, const std::string&));
    void countUse(const std::string& property);

    // Its own dispatcher, for the tile's animation events.
    engine::RefPtr<engine::EventDispatcher> dispatcher_;
    int index_ = 0;
    std::string lastAppearName_;
};
