#pragma once

#include <array>

#include "engine/base/Ref.h"
#include "game/ui/PrivateClock.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Widget;
}
class WinStarAnimation;

// The three big stars of the pre-game screen (the best result of the level, no animation) and, in
// post-game mode, of the won popup (each star won plays its animation, 0.25 s after the one before).
class PreGameStars : public engine::Ref {
public:
    static constexpr float kStarDelay = 0.25f;

    static PreGameStars* createWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3,
                                      bool preGame);
    ~PreGameStars() override;
    bool initWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3, bool preGame);

    // All off, then stars 1 to n (1..3).
    void setStars(int n);
    void setStar1(bool on);
    void setStar2(bool on);
    void setStar3(bool on);
    void update(float dt);
    void playAnimation(engine::Node* off, engine::Node* on);

    engine::ui::Widget* getStarOn(int star) const { return on_.at(star - 1); }
    engine::ui::Widget* getStarOff(int star) const { return off_.at(star - 1); }

protected:
    PreGameStars() = default;

private:
    void setStar(int index, bool on);

    // Parts of the layout it was made on (the layout holds them).
    std::array<engine::ui::Widget*, 3> on_{};
    std::array<engine::ui::Widget*, 3> off_{};
    bool preGame_ = true;
    PrivateClock clock_;
    // Carries the delays of the stars' animations.
    engine::RefPtr<engine::Node> delays_;
    engine::RefPtr<WinStarAnimation> animation_;
};

// The won popup's stars.
class PostGameStars : public PreGameStars {
public:
    static PostGameStars* createWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3,
                                       bool preGame = false);

private:
    PostGameStars() = default;
};
