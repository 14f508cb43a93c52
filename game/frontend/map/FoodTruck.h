#pragma once

#include "engine/armature/Armature.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

class MapComp;

// The player's food truck, parked at the current level (or at the roadblock before it, or at the
// coming-soon sign): an animated truck with the player's picture above it while logged in. A tap
// opens the roadblock, shows the coming-soon story or plays the current level's base.
class FoodTruck : public engine::Node {
public:
    static constexpr const char* kArmature = "_TR/_animations/worldMap_allAnims";

    // `map` owns the truck and outlives it.
    static FoodTruck* createWithUI(engine::ui::Widget* truck, engine::ui::Widget* holder, int level,
                                   MapComp* map);
    ~FoodTruck() override;
    bool initWithUI(engine::ui::Widget* truck, engine::ui::Widget* holder, int level, MapComp* map);

    // Faces the side (the map file's value: -1 mirrored, any other unmirrored).
    void setFlip(int side);
    int getSide() const { return side_; }
    bool isMirrored() const;
    // A bounce, then the truck idles again and the rating prompt may come.
    void boinkAnim();
    void onAnimationEvent(engine::Armature* armature, engine::MovementEventType type,
                          const std::string& movement);
    void onClickTruck(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Widget* getUI() const { return truck_; }
    // Null while logged out.
    engine::ui::Widget* getFaceHolder() const { return holder_; }
    engine::Armature* getArmature() const { return armature_.get(); }
    int getLevel() const { return level_; }

private:
    void showPicture();

    // Children of this node (the holder only while logged in).
    engine::ui::Widget* truck_ = nullptr;
    engine::ui::Widget* holder_ = nullptr;
    engine::RefPtr<engine::Armature> armature_;
    // Borrowed: the map the truck stands on.
    MapComp* map_ = nullptr;
    int level_ = 0;
    int side_ = 0;
};
