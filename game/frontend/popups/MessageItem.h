#pragma once

#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/data/msgItem.h"
#include "game/level/popups/FriendPicture.h"

// One row of the inbox: the sender's picture and short name, the message, an icon, background and
// arrow by the message's kind, and a button that answers a request or accepts a gift (by the
// message's status: open, waiting, or done with a check mark).
class MessageItem : public engine::Ref {
public:
    static constexpr float kTextWidth = 224.0f;
    static constexpr float kTitleWidth = 126.0f;
    // The request a stuck friend's message carries as its text.
    static constexpr const char* kStuckText = "send a booster!";
    // A name up to this many characters is shown whole, else cut to the other.
    static constexpr size_t kNameWhole = 16;
    static constexpr size_t kNameCut = 13;

    // How a kind of message looks and is answered.
    struct Kind {
        const char* icon;
        const char* background;
        const char* arrow;
        const char* title;
        // The gift that answers a request; -1 for a gift.
        int answer;
    };
    // Null for a kind the game does not know.
    static const Kind* kindOf(int type);
    static bool isRequest(int type) { return kindOf(type) && kindOf(type)->answer >= 0; }
    static bool isGift(int type) { return kindOf(type) && kindOf(type)->answer < 0; }

    static MessageItem* createWithUI(engine::Node* row);
    // False (logged) when the row lacks one of its widgets.
    bool initWithUI(engine::Node* row);
    ~MessageItem() override;

    // Shows the message held at `index` of the data manager's list.
    void setData(managers::msgItem* message, int index);
    void setVisible(bool visible);
    void onClick(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::Node* getRow() const { return row_.get(); }
    engine::ui::Widget* getButton() const { return button_; }
    int getIndex() const { return index_; }
    const FriendPicture& getPicture() const { return picture_; }

private:
    engine::ui::Widget* part(const char* name) const;
    void disable();

    engine::RefPtr<engine::Node> row_;
    // The row's widgets (the row holds them).
    engine::ui::Widget* button_ = nullptr;
    FriendPicture picture_;
    // The message at the row's index, found again by id and sender when the list moved; null when
    // it is gone.
    managers::msgItem* current();

    // A copy of the message shown (the list may change before a tap).
    std::optional<managers::msgItem> held_;
    int index_ = -1;
};
