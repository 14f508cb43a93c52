#pragma once

#include <array>

#include "engine/base/Ref.h"
#include "game/events/CustomListeners.h"
#include "game/ui/PrivateClock.h"

namespace engine {
class Node;
}  // namespace engine
namespace engine::ui {
class Widget;
}
class TopStarAnimation;

// The three stars of the top bar (nodes 10011, 10012, 10013). Several may light in one go, each
// spinning 0.2 s after the one before; a star never spins twice.
class Stars : public engine::Ref {
public:
    static constexpr float kNextStarDelay = 0.2f;

    static Stars* createWithUI(engine::Node* star1, engine::Node* star2, engine::Node* star3);
    ~Stars() override;
    bool initWithUI(engine::Node* star1, engine::Node* star2, engine::Node* star3);

    // Lights stars 1 to n (1..3); other values do nothing.
    void setStars(int n);
    void setStar1(bool on);
    void setStar2(bool on);
    void setStar3(bool on);
    void update(float dt);

    bool isShown(int star) const { return shown_.at(star - 1); }
    engine::ui::Widget* getStarOn(int star) const { return on_.at(star - 1); }
    engine::ui::Widget* getStarOff(int star) const { return off_.at(star - 1); }

private:
    Stars() = default;

    void setStar(int index, bool on);
    // A development aid: a touch on the first star wins the level with three stars.
    void addWinCheat();

    // Parts of the layout it was made on (the layout holds them).
    std::array<engine::ui::Widget*, 3> on_{};
    std::array<engine::ui::Widget*, 3> off_{};
    std::array<bool, 3> shown_{};
    float delay_ = 0.0f;
    PrivateClock clock_;
    engine::RefPtr<TopStarAnimation> animation_;
    gameUtils::CustomListeners cheat_;
};
