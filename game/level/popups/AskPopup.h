#pragma once

#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/level/popups/InviteItem.h"
#include "game/ui/ModalLayoutPopup.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

// Asks friends for lives ("lifes") or for help with the next roadblock ("roadblock"): two paged grids
// of six cells, the friends who play above and the friends still to invite below, and one counted
// request to every friend chosen. A vertical swipe over a grid moves it by one row of two.
class AskPopup : public ModalLayoutPopup {
public:
    static constexpr const char* kLayout = "publish/invite_popUp.json";
    // The layout's parts.
    static constexpr int TAG_ASK_PANEL = 11031;
    static constexpr int TAG_INVITE_PANEL = 11030;
    static constexpr int TAG_PLAYING = 11101;
    static constexpr int TAG_PLAYING_TEXT = 11099;
    static constexpr int TAG_INVITABLE = 11158;
    static constexpr int TAG_INVITABLE_TEXT = 11165;
    static constexpr int TAG_TITLE = 11111;
    static constexpr int TAG_SEND = 11045;
    static constexpr int TAG_CLOSE = 10993;
    static constexpr std::array<int, 6> kPlayingCells{11103, 11104, 11105, 11106, 11157, 11156};
    static constexpr std::array<int, 6> kInvitableCells{11159, 11160, 11161, 11162, 11163, 11164};
    static constexpr size_t kCells = 6;
    // A swipe longer than this share of the grid's height moves it.
    static constexpr float kSwipeShare = 0.05f;
    static constexpr float kTitleWidth = 358.0f;

    static AskPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return createWithLayout<AskPopup>(layout, parent);
    }
    // False (logged) when the layout lacks a grid, a cell or a button.
    bool initWithUI(engine::Node* layout, engine::Node* parent);
    ~AskPopup() override;

    // Starts with nothing chosen.
    void show(const std::string& mode) override;
    void hidden() override;
    void setData1();
    void setData2();
    // The owner's frame step: the swipes.
    void update(float dt) override;
    void enableBtn();
    void onClickSend(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // The request type the send button asks with in this mode (-1 for a mode that sends nothing).
    int requestType() const;
    int getFirst1() const { return lists_[0].first; }
    int getFirst2() const { return lists_[1].first; }
    InviteItem* getCell(int list, size_t index) const { return lists_[list].cells[index].get(); }
    engine::ui::Widget* getSendButton() const { return send_; }

private:
    // One grid: its cells, the first friend shown (even), the swipe it tracks.
    struct List {
        std::array<engine::RefPtr<InviteItem>, kCells> cells;
        int first = 0;
        float height = 0.0f;
        engine::Vec2 start;
        engine::Vec2 current;
        bool tracking = false;
    };
    // The grid's cells show the friends from its first index (pulled back near the end).
    static void fill(List& list, const std::vector<UserData*>& friends);
    bool makeList(List& list, int tag, const std::array<int, kCells>& cells);
    void listenToTouches(int index, float low, float high);
    void step(List& list, int index);
    void close();

    std::array<List, 2> lists_;
    float halfHeight_ = 0.0f;
    // The layout's (it holds it).
    engine::ui::Widget* send_ = nullptr;
    gameUtils::CustomListeners listeners_;
};
