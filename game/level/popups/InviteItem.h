#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/level/popups/FriendPicture.h"

class UserData;

// One selectable friend cell of the ask and invite grids: the friend's picture and short name, a
// check mark, and a background that tells an invited or already asked friend from one still to
// choose. In invite mode it selects friends to invite, in request mode friends to ask; the selections
// are the data manager's. Every change of selection is announced, so the popup can enable its
// buttons.
class InviteItem : public engine::Ref {
public:
    static constexpr const char* kRefreshSend = "refreshSendButton";
    static constexpr const char* kRefreshSelect = "refreshSelectButton";
    // The most friends one request or invite dialog takes.
    static constexpr size_t kMaxSelected = 50;

    static InviteItem* createWithUI(engine::Node* cell, bool inviteMode);
    // False (logged) when the cell lacks one of its widgets.
    bool initWithUI(engine::Node* cell, bool inviteMode);

    // Shows the friend; none leaves the cell as it is (its list has hidden it).
    void setData(UserData* user);
    UserData* getData() const { return user_; }
    void setSelected(bool selected);
    void setVisible(bool visible, bool deselect);
    bool isSelected() const { return selected_; }
    bool isInviteMode() const { return invite_; }
    engine::Node* getCell() const { return cell_.get(); }
    engine::ui::Widget* getTouchArea() const { return touch_; }
    const FriendPicture& getPicture() const { return picture_; }
    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    // Invited (invite mode) or already asked (request mode).
    bool isSent() const;

    engine::RefPtr<engine::Node> cell_;
    // The cell's widgets (the cell holds them).
    engine::ui::Widget* touch_ = nullptr;
    engine::ui::Widget* name_ = nullptr;
    engine::ui::Widget* frame_ = nullptr;
    engine::ui::Widget* check_ = nullptr;
    engine::ui::Widget* brownBg_ = nullptr;
    engine::ui::Widget* yellowBg_ = nullptr;
    engine::ui::Widget* greyBg_ = nullptr;
    FriendPicture picture_;
    bool invite_ = false;
    bool selected_ = false;
    // The data manager's record (it outlives the popups that show it).
    UserData* user_ = nullptr;
};
