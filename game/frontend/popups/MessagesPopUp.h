#pragma once

#include <array>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/frontend/popups/MapPopup.h"
#include "game/frontend/popups/MessageItem.h"

// The inbox: gifts and requests between friends, seven rows at a time, paged one row per vertical
// drag. A row answers or accepts its message; accept-all takes every gift that fits and answers the
// open requests in one dialog. Without a social session its invite button logs in instead, and an
// empty inbox says why it is empty.
class MessagesPopUp : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/messageInbox_popUp.json";
    // The layout's parts.
    static constexpr std::array<int, 7> kRows{10954, 10955, 10956, 10957, 10959, 10960, 10961};
    static constexpr int TAG_CLOSE = 10952;
    static constexpr int TAG_TITLE = 10953;
    static constexpr int TAG_ALL = 10988;
    static constexpr int TAG_EMPTY = 10989;
    static constexpr int TAG_INVITE = 11004;
    static constexpr int kShownRows = 7;
    // A drag longer than this share of the popup's height moves the rows.
    static constexpr float kDragShare = 0.05f;
    // The most requests one accept-all answers.
    static constexpr int kMaxRequests = 50;
    static constexpr float kTitleWidth = 652.0f;
    static constexpr float kAllWidth = 520.0f;
    static constexpr float kLineWidth = 480.0f;

    static MessagesPopUp* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<MessagesPopUp>(layout, parent, "closeXBtn");
    }
    // False (logged) when the layout lacks a row or a button.
    bool initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton);
    ~MessagesPopUp() override;

    void show();
    void hidden() override;
    void setData();
    void setDescriptionText();
    // The owner's frame step: the drags.
    void update(float dt) override;
    void onClickAll(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickInvite(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // The invite button back from a log-in.
    void enableBtn();

    int getOffset() const { return offset_; }
    MessageItem* getRow(size_t index) const { return rows_[index].get(); }
    engine::ui::Widget* getAllButton() const { return all_; }
    engine::ui::Widget* getInviteButton() const { return invite_; }
    bool isConnecting() const { return connecting_; }

private:
    using ModalLayoutPopup::show;

    void setInvite(const char* title, bool enabled);
    // Offline: waits for the connection to log in.
    void waitForConnection();

    std::array<engine::RefPtr<MessageItem>, kRows.size()> rows_;
    // The layout's (it holds them).
    engine::ui::Widget* all_ = nullptr;
    engine::ui::Widget* invite_ = nullptr;
    engine::Node* empty_ = nullptr;
    float height_ = 0.0f;
    int offset_ = 0;
    bool connecting_ = false;
    bool touching_ = false;
    engine::Vec2 start_;
    engine::Vec2 current_;
    gameUtils::CustomListeners listeners_;
    // The wait for a connection, while one runs.
    gameUtils::CustomListeners connection_;
};
