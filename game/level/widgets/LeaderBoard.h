#pragma once

#include <array>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"

namespace engine {
class Node;
}
namespace engine::ui {
class TextBMFont;
}
class UserData;

// One cell of the friends' ranking strip: a friend (or the player) with rank frame, shortened name,
// score at the loaded level and picture, or the invitation to bring more friends.
class UserHolder : public engine::Ref {
public:
    static UserHolder* createWithUI(engine::Node* cell);
    bool initWithUI(engine::Node* cell);

    void setAsUser(UserData* user, int rank);
    void setAsInvite();
    static void onInviteClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Widget* widget(const char* name) const;
    engine::ui::Widget* getRoot() const { return root_; }
    // The picture added for the user, if any.
    engine::Node* getPicture() const { return picture_; }

private:
    UserHolder() = default;

    // The cell's widget tree (the layout holds it) and the picture this holder added to it.
    engine::ui::Widget* root_ = nullptr;
    engine::Node* picture_ = nullptr;
};

// The friends' ranking strip of the pre-game screen and the end popups, on its layout node's cells
// (tags 1 to 5): the leader, a window of three further entries paged by a horizontal swipe, and the
// invitation. The owner forwards its frame update.
class LeaderBoard : public engine::Ref {
public:
    static constexpr int kCells = 5;
    static constexpr int kFirstTag = 1;
    // Touches starting at this height or above (in the parent's space) never page.
    static constexpr float kTouchHeight = 150.0f;
    // A swipe longer than this share of the parent's width pages.
    static constexpr float kSwipeShare = 0.05f;

    static LeaderBoard* createWithUI(engine::Node* node);
    ~LeaderBoard() override;
    bool initWithUI(engine::Node* node);

    // Reloads the entries of the loaded level and draws the first page.
    void updateUsers();
    void drawFriends(int page);
    void update(float dt);
    void setVisible(bool visible);
    void clearOldData();
    UserHolder* createUserHolder(int tag);

    engine::Node* getNode() const { return node_; }
    int getPage() const { return page_; }
    const std::vector<UserData*>& getEntries() const { return entries_; }
    UserHolder* getCell(int index) const { return cells_.at(index).get(); }

private:
    LeaderBoard() = default;

    bool onTouchBegan(engine::Touch* touch);

    // The strip's node in the layout (the layout holds it).
    engine::Node* node_ = nullptr;
    engine::Size parentSize_;
    // The data manager's friend records (it owns them).
    std::vector<UserData*> entries_;
    int page_ = 0;
    std::array<engine::RefPtr<UserHolder>, kCells> cells_;
    bool touching_ = false;
    engine::Vec2 start_;
    engine::Vec2 current_;
    gameUtils::CustomListeners listeners_;
};
