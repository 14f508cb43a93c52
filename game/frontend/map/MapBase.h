#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/frontend/map/BaseWMAnimation.h"
#include "game/ui/PrivateClock.h"

// The button of one level on the world map: its face by state (normal, done, disabled), its stars,
// its number (the one under the truck stands on the map, above the neighbouring bases) and the tap
// that leads, past a roadblock or an intro, to the level's pre-game screen. The map keeps a pool of
// them and binds one to each level near the view; a base acts only while the player's input is on.
class MapBase : public engine::Node {
public:
    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_DONE = 1;
    static constexpr int STATE_DISABLED = 2;
    // How far below the base its lower number stands.
    static constexpr int kNumberDownOffset = -64;

    // `map` is the node the lower number is added to (the base's owner, which outlives it).
    static MapBase* createWithUI(engine::ui::Widget* widget, int index, engine::Node* map,
                                 const engine::Vec2& position);
    ~MapBase() override;
    bool initWithUI(engine::ui::Widget* widget, int index, engine::Node* map, const engine::Vec2& position);

    // Binds the base to a level: its number on the three labels, the lower one under the position.
    void setLevelPos(int level, const engine::Vec2& position);
    // The face of the state shown, the glow for a done base.
    void setState(int state);
    int getCurrentState() const { return state_; }
    // The face of a state.
    engine::ui::Widget* getState(int state) const;
    // 0 to 3 stars shown; another number is only kept.
    void setStars(int stars);
    int getStars() const { return stars_; }
    // Every star hidden.
    void removeStars();
    // Star `index` (1 to 3): its lit widget when shown, else its unlit one.
    engine::ui::Widget* getStar(int index) const;
    // The number on the base when lit, else the unlit one.
    engine::ui::Widget* getNumber(bool on) const;
    engine::ui::Widget* getDownNumber() const { return overLabel_.get(); }
    engine::ui::Widget* getShine() const { return shine_; }
    engine::ui::Widget* getHitLayer() const { return hitLayer_; }
    // The three numbers hidden.
    void removeNumber();
    // The lower number, except at the top level.
    void showDownNumber();
    void setNumberDownPos(float dy);
    void setActive(bool active) { active_ = active; }
    bool getActive() const { return active_; }
    void setShine(bool shine);
    bool isShining() const;
    int getID() const { return level_; }

    bool isInUse() const { return inUse_; }
    void setInUse(bool inUse) { inUse_ = inUse; }
    // Given back to the pool: hidden with its lower number, its movements stopped.
    void unbind();

    // A tap on the level: the roadblock, else the intro or the bounce into the level.
    void playAnim();
    // The idle pulse (a disabled base becomes normal first).
    void playAnimIdle();
    // Loads the level and opens its pre-game screen.
    void enterLevel(engine::Ref* sender);
    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The base's own clock, advanced by the map.
    void update(float dt) override;

    engine::ActionManager* getActionManager() const { return clock_.getActionManager(); }

private:
    void placeDownNumber(const engine::Vec2& position);
    void stopFaces();

    PrivateClock clock_;
    engine::RefPtr<BaseWMAnimation> animation_;
    // Borrowed: the map that holds the base and its lower number.
    engine::Node* map_ = nullptr;
    // The layout's widgets, children of the base's widget (null when the layout lacks one).
    engine::ui::Widget* numberOn_ = nullptr;
    engine::ui::Widget* numberOff_ = nullptr;
    std::array<engine::ui::Widget*, 3> starsOn_{};
    std::array<engine::ui::Widget*, 3> starsOff_{};
    std::array<engine::ui::Widget*, 3> faces_{};
    std::array<engine::Vec2, 3> faceRest_{};
    engine::ui::Widget* shine_ = nullptr;
    engine::ui::Widget* hitLayer_ = nullptr;
    // On the map, not on the base.
    engine::RefPtr<engine::ui::Widget> overLabel_;
    engine::Vec2 overLabelPos_;
    bool inUse_ = false;
    bool active_ = true;
    bool idle_ = false;
    int level_ = 0;
    int stars_ = 0;
    int state_ = STATE_NORMAL;
};
