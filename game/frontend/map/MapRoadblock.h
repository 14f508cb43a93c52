#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

// The sign of one roadblock on the world map. Only the next roadblock to open answers a tap (the
// map scene then opens the roadblock popup); the others, and any while the player's input is off,
// ignore it.
class MapRoadblock : public engine::Node {
public:
    // `number` counts from 1, in the game settings' order.
    static MapRoadblock* createWithUI(engine::ui::Widget* widget, int number);
    bool initWithUI(engine::ui::Widget* widget, int number);

    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    int getNumber() const { return number_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    engine::ui::Widget* getUI() const { return widget_; }

private:
    // A child of this node.
    engine::ui::Widget* widget_ = nullptr;
    int number_ = 0;
    bool enabled_ = true;
};
