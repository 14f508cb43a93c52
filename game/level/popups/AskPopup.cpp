/*
 * Runs a friend picker with two paged grids and one send button. Touch callbacks just record where
 * a swipe started and where it is now; the frame step turns that record into a page move and
 * refills the grid through fill. The chosen friends live in the data manager, not here: show and
 * close clear them, enableBtn reads them to switch the send button, and onClickSend joins their
 * ids into one request. initWithUI must succeed first, since the later methods use the cells and
 * the send button without checking them.
 */
#include "game/level/popups/AskPopup.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"
#include "game/bridge/values/StringUtils.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/services/FBManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

managers::DataManager* data() {
    return managers::DataManager::getInstance();
}

}  // namespace

AskPopup::~AskPopup() = default;

bool AskPopup::initWithUI(engine::Node* layout, engine::Node* parent) {
    if (!ModalLayoutPopup::initWithUI(layout, parent)) return false;
    useBackdrop();
    engine::Node* panel = LayoutParts::child(layout, TAG_ASK_PANEL);
    // Both grids need their six cells before anything is wired, because fill touches all of them
    // on every refill.
    if (!panel || !makeList(lists_[0], TAG_PLAYING, kPlayingCells) ||
        !makeList(lists_[1], TAG_INVITABLE, kInvitableCells))
        return false;
    engine::Node* sendPanel = LayoutParts::child(panel, TAG_SEND);
    send_ = sendPanel ? LayoutParts::find(sendPanel, "greenBtn") : nullptr;
    engine::ui::Widget* closeButton = LayoutParts::find(layout, "closeXBtn");
    if (!send_ || !closeButton) {
        engine::log("AskPopup: the layout lacks its send or close button");
        return false;
    }
    LayoutParts::onTouch(send_, this, &AskPopup::onClickSend);
    LayoutParts::onTouch(closeButton, this, &AskPopup::onClickClose);

    // The upper grid's touches begin in the third quarter of the screen, the lower grid's in the second.
    halfHeight_ = engine::Director::getInstance()->getVisibleSize().height / 2.0f;
    // Heights grow upwards: with a visible height of 960 the half is 480, so the upper grid takes
    // swipes that begin between 480 and 720 and the lower one those between 240 and 480. The
    // bounds are exclusive, so a touch at exactly 480 moves neither grid.
    listenToTouches(0, halfHeight_, halfHeight_ * 1.5f);
    listenToTouches(1, halfHeight_ / 2.0f, halfHeight_);
    // A change in the selection arrives as this event, and the send button is set again from the
    // data manager's current list.
    listeners_.add(InviteItem::kRefreshSend, [this](engine::EventCustom*) { enableBtn(); });
    // Heard only while the layout is on the screen; the key goes no further.
    listeners_.addWithNode(layout, managers::GameManager::getInstance()->names.backButton,
                           [this](engine::EventCustom* event) {
                               event->stopPropagation();
                               gameUtils::SoundUtils::playClickEffect();
                               close();
                           });
    return true;
}

// Cells are stored in the order of the tag array, which is the order fill hands out friends, so
// reordering the tags reorders the grid. One cell that can't be made fails the list.
bool AskPopup::makeList(List& list, int tag, const std::array<int, kCells>& cells) {
    engine::Node* grid = LayoutParts::child(LayoutParts::child(getLayout(), TAG_ASK_PANEL), tag);
    if (!grid) return false;
    for (size_t i = 0; i < kCells; ++i) {
        list.cells[i] = InviteItem::createWithUI(LayoutParts::child(grid, cells[i]), false);
        if (!list.cells[i]) return false;
    }
    // step measures a swipe against this height. A grid without a GUI component gives its own
    // content height instead.
    engine::Node* area = engine::ui::LayoutReader::getGUIComponent(grid);
    list.height = (area ? area : grid)->getContentSize().height;
    return true;
}

void AskPopup::listenToTouches(int index, float low, float high) {
    auto* touches = engine::EventListenerTouchOneByOne::create();
    // The touch stays available to the cells and buttons under it, so a tap that begins in a grid
    // can still choose a friend.
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this, index, low, high](engine::Touch* touch, engine::Event*) {
        List& list = lists_[static_cast<size_t>(index)];
        const engine::Vec2 at = touch->getLocation();
        list.start = list.current = at;
        list.tracking = isShown() && at.y > low && at.y < high;
        // Returning true is what lets the move and end callbacks follow. Touches outside the band
        // are accepted too, but tracking stays false for them and step ignores the list.
        return true;
    };
    touches->onTouchMoved = [this, index](engine::Touch* touch, engine::Event*) {
        lists_[static_cast<size_t>(index)].current = touch->getLocation();
    };
    auto stop = [this, index](engine::Touch*, engine::Event*) {
        lists_[static_cast<size_t>(index)].tracking = false;
    };
    touches->onTouchEnded = stop;
    touches->onTouchCancelled = stop;
    listeners_.add(touches, -1);
}

void AskPopup::show(const std::string& mode) {
    if (isShown()) return;
    ModalLayoutPopup::show(mode);
    // This comes before enableBtn at the end of show, so the send button is judged on the emptied
    // selection and not on the one from last time.
    data()->removeFriendsSelected();
    engine::Node* layout = getLayout();
    LayoutParts::setVisible(layout, TAG_INVITE_PANEL, false);
    engine::Node* panel = LayoutParts::child(layout, TAG_ASK_PANEL);
    LayoutParts::setText(LayoutParts::child(panel, TAG_TITLE), "askFriends_title",
                         LocalizedString::getString("ASK_FRIEND_TITLE"), kTitleWidth, false);
    LayoutParts::setText(LayoutParts::child(panel, TAG_PLAYING, TAG_PLAYING_TEXT), "askFriend_description",
                         LocalizedString::getString("ASK_FRIEND_DES1"));
    LayoutParts::setText(LayoutParts::child(panel, TAG_INVITABLE, TAG_INVITABLE_TEXT),
                         "askFriend_description", LocalizedString::getString("FRIEND_NO_PLAYING"));
    // A swipe cut off by the last closing must not move the grid on the first frame. The first
    // index is kept, so a grid reopens on the row where it was left, unless fill pulls it back.
    for (List& list : lists_)
        list.tracking = false;
    setData1();
    setData2();
    enableBtn();
}

void AskPopup::hidden() {
    for (List& list : lists_)
        list.tracking = false;
    ModalLayoutPopup::hidden();
}

// Drops the selection as well as hiding the popup; hidden alone leaves the selection in place
// until the next show.
void AskPopup::close() {
    data()->removeFriendsSelected();
    hidden();
}

// Hides every cell, corrects the first index, then fills cells from it. Up to six friends always
// start at 0. With more, an index that leaves fewer than four friends to show is pulled back to an
// even one: 9 friends at index 8 go back to 6 and show three, 10 friends at index 8 go back to 6
// and show four. This is also the upper limit for step, which adds 2 without checking.
void AskPopup::fill(List& list, const std::vector<UserData*>& friends) {
    for (auto& cell : list.cells)
        cell->setVisible(false, false);
    const int n = static_cast<int>(friends.size());
    const int cells = static_cast<int>(kCells);
    if (n <= cells) {
        list.first = 0;
    } else if (n - list.first < cells - 2) {
        // Back to an even index that leaves the last row or two on the screen.
        list.first = n % 2 != 0 ? n - cells + 3 : n - cells + 2;
    }
    for (int i = 0; i < n && i < cells; ++i) {
        InviteItem* cell = list.cells[static_cast<size_t>(i)].get();
        // The first cell past the end gets null data and ends the loop; the cells after it stay
        // hidden from the reset above. With 9 friends from index 6 that is the fourth cell.
        if (list.first + i >= n) {
            cell->setData(nullptr);
            break;
        }
        cell->setData(friends[static_cast<size_t>(list.first + i)]);
    }
}

void AskPopup::setData1() {
    fill(lists_[0], data()->getFriendsWithoutMe());
}

void AskPopup::setData2() {
    fill(lists_[1], data()->getInvitableFriends());
}

void AskPopup::update(float /*dt*/) {
    if (!isShown()) return;
    step(lists_[0], 0);
    step(lists_[1], 1);
}

// Moves a grid by one row once the finger has gone further than 5% of its height: 20 units for a
// height of 400. A downward swipe makes d positive and goes back two friends, stopping at 0; an
// upward one goes forward two. Tracking ends with the move, so one touch moves one row however
// long it gets.
void AskPopup::step(List& list, int index) {
    if (!list.tracking) return;
    const float d = list.start.y - list.current.y;
    if (d > kSwipeShare * list.height) {
        list.tracking = false;
        if (list.first > 0) list.first -= 2;
    } else if (d < -kSwipeShare * list.height) {
        list.tracking = false;
        list.first += 2;
    } else {
        return;
    }
    if (index == 0) {
        setData1();
    } else {
        setData2();
    }
}

void AskPopup::enableBtn() {
    const bool any = !data()->getFriendsToRequest().empty();
    send_->setEnabled(any);
    send_->setBright(any);
}

// For a roadblock the type follows the player's own record: 0 or less asks for the first, 1 for
// the second, and 2 or more for the third.
int AskPopup::requestType() const {
    if (getMode() == "lifes") return managers::DataManager::ASK_LIFE;
    if (getMode() != "roadblock") return -1;
    const int opened = data()->getMe()->getRoadblock();
    if (opened <= 0) return managers::DataManager::ASK_ROADBLOCK_1;
    return opened == 1 ? managers::DataManager::ASK_ROADBLOCK_2 : managers::DataManager::ASK_ROADBLOCK_3;
}

void AskPopup::onClickSend(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    gameUtils::SoundUtils::playClickEffect();
    const int request = requestType();
    // A mode without a request type skips the sending, but the popup still closes below.
    if (request >= 0) {
        std::vector<std::string> ids;
        for (const UserData* chosen : data()->getFriendsToRequest())
            ids.push_back(chosen->getId());
        managers::FBManager::getInstance()->sendRequestWithCount(vavir::utils::StringUtils::join(ids, ","),
                                                                 request, static_cast<int>(ids.size()));
    }
    // Must come after the ids are collected, because close empties the selection they are read
    // from.
    close();
}

void AskPopup::onClickClose(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    gameUtils::SoundUtils::playClickEffect();
    close();
}
