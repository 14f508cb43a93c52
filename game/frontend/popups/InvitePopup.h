#pragma once

#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/level/popups/InviteItem.h"
#include "game/ui/ModalLayoutPopup.h"

namespace engine::ui {
class CheckBox;
}

// Invites friends who do not play yet: a grid of twelve, paged two at a time by a vertical swipe, a
// select-all box (up to the dialog's 50) and a send button that opens the social network's invite
// dialog. It shares its layout with the ask popup.
class InvitePopup : public ModalLayoutPopup {
public:
    static constexpr const char* kLayout = "publish/invite_popUp.json";
    // The layout's parts.
    static constexpr int TAG_INVITE_PANEL = 11030;
    static constexpr int TAG_ASK_PANEL = 11031;
    static constexpr int TAG_LIST = 10997;
    static constexpr int TAG_SPARE_CELL = 11010;
    static constexpr int TAG_TITLE = 10994;
    static constexpr int TAG_TEXT = 10995;
    static constexpr int TAG_SEND = 10007;
    static constexpr int TAG_SELECT_ALL = 11011;
    static constexpr std::array<int, 12> kCells{10996, 10998, 10999, 11000, 11001, 11002,
                                                11003, 11004, 11006, 11005, 11008, 11007};
    static constexpr size_t kCellCount = 12;
    static constexpr float kSwipeShare = 0.05f;
    // Swipes are tracked only when they start in this part of the popup.
    static constexpr float kSwipeLeft = 40.0f;
    static constexpr float kSwipeRight = 600.0f;
    static constexpr float kSwipeBottom = 200.0f;
    static constexpr float kSwipeTop = 700.0f;
    static constexpr float kTitleWidth = 440.0f;
    static constexpr float kSelectAllWidth = 195.0f;

    static InvitePopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return createWithLayout<InvitePopup>(layout, parent);
    }
    // False (logged) when the layout lacks a cell or a button.
    bool initWithUI(engine::Node* layout, engine::Node* parent);
    ~InvitePopup() override;

    // With `keepInputOff`, hiding leaves the player's input off (the caller gives it back).
    void show(bool keepInputOff);
    void hidden() override;
    void setData();
    void update(float dt) override;
    void enableBtn();
    void enableSelectBtn();
    void onClickSelectAll(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickSend(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    int getFirst() const { return first_; }
    InviteItem* getCell(size_t index) const { return cells_[index].get(); }
    engine::ui::CheckBox* getSelectAllBox() const { return box_; }
    engine::ui::Widget* getSendButton() const { return send_; }

private:
    using ModalLayoutPopup::show;

    std::array<engine::RefPtr<InviteItem>, kCellCount> cells_;
    // The layout's (it holds them).
    engine::ui::Widget* send_ = nullptr;
    engine::ui::Widget* selectAll_ = nullptr;
    engine::ui::CheckBox* box_ = nullptr;
    int first_ = 0;
    bool keepInputOff_ = false;
    bool tracking_ = false;
    engine::Vec2 start_;
    engine::Vec2 current_;
    gameUtils::CustomListeners listeners_;
};
