#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The background square of one board position, in the cells layer with its key as tag. Its holder
// carries the white square and the yellow hint highlight (hidden).
class Cell : public engine::Node {
public:
    static Cell* create();
    ~Cell() override;

    bool init() override;
    // Positions the holder.
    void setPosition(const engine::Vec2& position) override;
    engine::Node* getSprite() const { return holder_.get(); }
    engine::Sprite* getSpriteWhite() const { return white_.get(); }
    engine::Sprite* getSpriteYellow() const { return yellow_.get(); }

private:
    engine::RefPtr<engine::Node> holder_;
    engine::RefPtr<engine::Sprite> white_;
    engine::RefPtr<engine::Sprite> yellow_;
};
