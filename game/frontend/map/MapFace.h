#pragma once

#include <array>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

class UserData;

// The friends who stand at one level, as a small pile of up to four pictures beside its base. A tap
// fans the pile out (closing every other face on the map) or stacks it again; with two friends or
// more the fan shows a "more" button that lists them all.
class MapFace : public engine::Node {
public:
    static constexpr int kPictures = 4;
    static constexpr float kPictureInset = 12.0f;
    static constexpr float kPictureOffset = 6.0f;
    static constexpr float kSpacing = 41.0f;

    // Four picture frames and the "more" frame are clones of `faceTemplate`; `side` (1 to 4) is where
    // the fan opens.
    static MapFace* createWithID(engine::ui::Widget* faceTemplate, int level, int side);
    bool initWithID(engine::ui::Widget* faceTemplate, int level, int side);

    // A picture for each friend at the level, at most four.
    void setPictures();
    // Fanned out or stacked; opening tells the map ("onHideEvent") to close the other faces.
    void openPictures(bool open);
    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickPlus(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    int getLevel() const { return level_; }
    int getSide() const { return side_; }
    bool isOpen() const { return open_; }
    int getPictureCount() const { return pictures_; }
    int getFriendCount() const { return static_cast<int>(friends_.size()); }
    engine::ui::Widget* getFrame(int index) const { return frames_.at(static_cast<size_t>(index)); }
    engine::ui::Widget* getMoreFrame() const { return more_; }

private:
    // Where frame `index` stands fanned out, from the pile's place.
    engine::Vec2 fanned(int index) const;

    int level_ = 0;
    int side_ = 1;
    int pictures_ = 0;
    bool open_ = false;
    // Children of this node.
    std::array<engine::ui::Widget*, kPictures> frames_{};
    engine::ui::Widget* more_ = nullptr;
    // Borrowed: the data manager's records.
    std::vector<UserData*> friends_;
};
