#pragma once

#include <string>

#include "game/board/FoodTile.h"

class ComboTile;

// A cell with an obstacle: a food box, packed food, enigma tray, dice, empty cell, one cell of a
// basket or a void cell under a blender. It keeps the kind it started as, for its pool, and the
// kind it is now (a consumed obstacle plays as food, kind 0).
class ObstacleTile : public FoodTile {
public:
    static ObstacleTile* createWithID(int kind, int food, int part);
    // Whether a tile of `kind` falls into the hole below it.
    static bool kindCanFall(int kind);

    ~ObstacleTile() override;

    virtual bool initWithID(int kind, int food, int part);
    bool initWithID(int id) override;
    engine::Sprite* getSprite() override;
    int getObstacle() override;
    void setObstacle(int kind) override;
    bool isClassObstacle() override;
    bool isRecyclable() override;
    bool canSelectedFirst() override;
    bool canFall() override;
    bool shouldMatch() override;
    void reset() override;
    void hiddenConnection() override;
    void showConnection(float angle) override;
    void dispose() override;
    bool isCombo() override;
    bool isOneMatchable() override;
    bool isRequireMinimunTilesToMatch() override;
    bool isSelectionable() override;

    // Dresses the tile as an obstacle of `kind` with `food` (also when a pooled tile is reused);
    // true for the kinds that are pooled (1 to 4).
    bool buildRecyclable(int kind, int food);
    // The obstacle gives way: boxes and trays count for achievements; every kind but the food box
    // becomes plain food; its disappear animation and sound play.
    void consumeObstacle();
    void diceObstacleStart();
    void diceObstacleChange();
    void diceObstacleFinish();
    void diceObstacleSound();
    void boinkBasket();
    // The empty cell's edge frame "et_NN.png", n 1 to 16.
    void changeEmptyTile(int n);
    int getBasketID() const { return basketPart_; }
    int getStartKind() const { return startKind_; }
    // Holds a combo (one reference) and copies its mask; none lets go and keeps the mask.
    void setBasketCombo(ComboTile* combo);
    ComboTile* getBasketCombo() const { return basketCombo_.get(); }
    engine::Node* getObstacleAnimation() const { return animation_.get(); }
    engine::Node* getSecondAnimation() const { return animation2_.get(); }
    const std::string& getDisappearName() const { return disappearName_; }

private:
    ObstacleTile() = default;

    // The obstacle animations and their holders, made again after `dispose`.
    void buildAnimations();
    void dropAnimation(engine::RefPtr<engine::Node>& animation, engine::RefPtr<engine::Node>& holder);
    const char* basketMovement(const char* horizontal, const char* vertical, const char* square) const;
    // What the current kind allows.
    struct KindRules;
    const KindRules& rules() const;
    static const KindRules& rulesOf(int kind);
    void playObstacle(const char* movement, float speed);

    int startKind_ = 0;
    int kind_ = 0;
    int basketPart_ = 0;
    engine::RefPtr<ComboTile> basketCombo_;
    std::string disappearName_;
    std::string soundPath_;
    engine::RefPtr<engine::Node> holder_;
    engine::RefPtr<engine::Node> holder2_;
    engine::RefPtr<engine::Node> animation_;
    engine::RefPtr<engine::Node> animation2_;
};
