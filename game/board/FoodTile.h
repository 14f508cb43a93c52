#pragma once

#include <string>
#include <vector>

#include "game/data/FObject.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A plain food tile: a small tree of sprites that the board places in its tiles layer, with the
// predicates the chain rules and the move pipeline ask. Tiles own no clock; their timed actions
// run on the board's action manager.
//
// Sprite tree: root -> connector; root -> tile-and-circle -> circle; tile-and-circle -> tile
// container -> tile (the food sprite, z 2).
class FoodTile : public FObject {
public:
    static FoodTile* createWithID(int id);
    // The food's sprite frame; "" for an id without one.
    static std::string getSpriteName(int id);
    static std::string getSprName(int id) { return getSpriteName(id); }

    ~FoodTile() override;

    void update(float dt) override;
    virtual bool initWithID(int id);
    // The root sprite, the one the board adds to its tiles layer and positions.
    virtual engine::Sprite* getSprite();
    virtual engine::Sprite* getTileAndCircle();
    // Stores the id and, unless it is the hidden box food, shows the id's frame (an id without a
    // frame keeps the current one, with a log line).
    virtual void setID(int id);
    virtual int getObstacle();
    virtual void setObstacle(int kind);
    virtual std::vector<engine::Node*>& getAssetsToAnimate();
    virtual bool isClassObstacle();
    virtual bool isRecyclable();
    virtual bool canSelectedFirst();
    virtual bool canFall();
    virtual bool shouldMatch();
    // Back to a fresh look and state before the tile goes into a pool.
    virtual void reset();
    virtual void hiddenConnection();
    virtual void selected();
    virtual void unselected();
    virtual bool isSelected();
    // Shows the connector turned to `angle` degrees.
    virtual void showConnection(float angle);
    virtual void dispose();
    virtual bool isCombo();
    virtual void execute();
    virtual bool isOneMatchable();
    virtual bool isRequireMinimunTilesToMatch();
    virtual bool isSelectionable();
    virtual void setIsSelectionable(bool selectable);

    int getID() const { return id_; }
    // The food sprite (a combo's skeletal animation).
    engine::Node* getTile() const { return tile_.get(); }
    engine::Node* getTileContainer() const { return tileContainer_.get(); }
    engine::Sprite* getSpriteBasket() const { return basket_.get(); }
    engine::Sprite* getSpriteBasketFront() const { return basketFront_.get(); }
    engine::Sprite* getCircle() const { return circle_.get(); }
    engine::Sprite* getConnector() const { return connector_.get(); }
    void setCanFall(bool canFall) { canFall_ = canFall; }
    void setCanSelection(bool selectable) { selectable_ = selectable; }
    int getComboMask() const { return comboMask_; }
    void setComboMask(int mask) { comboMask_ = mask; }
    bool isSpent() const { return spent_; }
    void setSpent(bool spent) { spent_ = spent; }
    bool isRotten() const { return rotten_; }
    void setRotten(bool rotten) { rotten_ = rotten; }
    // Whether a pool holds the tile (a pool refuses it twice).
    bool isInPool() const { return inPool_; }
    void setInPool(bool inPool) { inPool_ = inPool; }

    // (x, y) already shifted by half a cell, as touches are: within 30 of the root's centre.
    bool collisionPoint(float x, float y);

    // The armature of the rotten effect.
    static constexpr const char* kRottenFx = "rottenFood";
    // The "rottenFood" effect on the root sprite while the tile is rotten, with its sound: `fx` when
    // given (a kept one no tile shows), else a new one.
    void addRottenFx(engine::Node* fx = nullptr);
    static const std::string& rottenSound();
    void hiddenRottenFx();
    void removeRottenArmature();
    engine::Node* getRottenFx() const { return rottenFx_.get(); }

protected:
    FoodTile();
    // The root, basket and connector sprites and the tile-and-circle holder with its circle and
    // container (everything but the tile itself).
    void buildFrame();
    // Puts `tile` into the container at z 2 as the tile (one reference kept).
    void setTileNode(engine::Node* tile);
    void replaceSpriteFrame(const std::string& frame);

    engine::RefPtr<engine::Sprite> circle_;
    engine::RefPtr<engine::Sprite> connector_;
    engine::RefPtr<engine::Sprite> tileAndCircle_;
    int id_ = -1;
    bool canFall_ = true;
    int comboMask_ = 0;
    bool selectable_ = true;
    bool spent_ = false;
    bool rotten_ = false;
    engine::RefPtr<engine::Sprite> sprite_;
    engine::RefPtr<engine::Sprite> basket_;
    engine::RefPtr<engine::Sprite> basketFront_;
    engine::RefPtr<engine::Node> tile_;
    engine::RefPtr<engine::Node> tileContainer_;
    engine::RefPtr<engine::Node> rottenFx_;
    // Views of this tile's own nodes (the members above hold them).
    std::vector<engine::Node*> assetsToAnimate_;
    bool inPool_ = false;
};
