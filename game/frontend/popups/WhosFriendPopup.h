#pragma once

#include <array>

#include "engine/ui/Widget.h"
#include "game/frontend/popups/MapPopup.h"

// The friends who stand at one level of the map (their frontier is that level): up to twelve cells,
// each with the friend's short name and picture. Its close button takes it away.
class WhosFriendPopup : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/whosPlaying_popUp.json";
    static constexpr int TAG_TEXTS = 10008;
    static constexpr int TAG_CLOSE = 10013;
    static constexpr int TAG_CELLS = 10014;
    static constexpr int kCells = 12;
    // The cells' tags inside the cells' part, in the order they fill.
    static constexpr std::array<int, kCells> kCellTags = {10003, 10015, 10016, 10017, 10018, 10019,
                                                          10020, 10021, 10022, 10023, 10024, 10025};
    static constexpr float kPictureInset = 23.0f;
    static constexpr float kPictureMargin = 45.0f;
    // The tag of a friend's picture inside its frame.
    static constexpr int kPictureTag = 7301;

    static WhosFriendPopup* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<WhosFriendPopup>(layout, parent, "");
    }
    bool initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton);

    void show(int level);
    void onClickContinue(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    int getLevel() const { return level_; }
    // The cells shown now.
    int getFilledCells() const { return filled_; }
    // The cell at 0 to 11 (null when the layout lacks it).
    engine::Node* getCell(int index) const { return cells_[static_cast<size_t>(index)]; }

private:
    using ModalLayoutPopup::show;

    // Borrowed: parts of the layout, which the popup holds.
    std::array<engine::Node*, kCells> cells_{};
    int level_ = 0;
    int filled_ = 0;
};
