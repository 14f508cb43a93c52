/*
 * Fills twelve cells with friends to invite and turns taps and swipes into a selection and a list
 * position. initWithUI binds the layout's widgets once; each show then resets the title texts, the
 * select-all box and the swipe state before setData fills the cells from DataManager's list,
 * starting at first_. The touch callbacks only record positions, and update later compares them
 * and moves first_. The chosen friends are kept in DataManager, not here: select-all changes them
 * there, enableBtn reads them back, and the send button has FBManager send the invites before the
 * popup hides.
 */
#include "game/frontend/popups/InvitePopup.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/LayoutReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/Session.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

managers::DataManager* data() {
    return managers::DataManager::getInstance();
}

}  // namespace

InvitePopup::~InvitePopup() = default;

bool InvitePopup::initWithUI(engine::Node* layout, engine::Node* parent) {
    if (!ModalLayoutPopup::initWithUI(layout, parent)) return false;
    useBackdrop();
    engine::Node* panel = LayoutParts::child(layout, TAG_INVITE_PANEL);
    engine::Node* list = panel ? LayoutParts::child(panel, TAG_LIST) : nullptr;
    if (!list) return false;
    for (size_t i = 0; i < kCellCount; ++i) {
        // Friends fill the cells in the order of kCells, which is not the order of the tag
        // numbers: 11006 comes before 11005, and 11008 before 11007. Sorting that array would move
        // friends about the grid.
        cells_[i] = InviteItem::createWithUI(LayoutParts::child(list, kCells[i]), true);
        if (!cells_[i]) return false;
    }
    engine::Node* sendPanel = LayoutParts::child(panel, TAG_SEND);
    engine::Node* selectPanel = LayoutParts::child(panel, TAG_SELECT_ALL);
    send_ = sendPanel ? LayoutParts::find(sendPanel, "greenBtn") : nullptr;
    selectAll_ = selectPanel ? engine::ui::LayoutReader::getGUIComponent(selectPanel) : nullptr;
    box_ = selectPanel ? LayoutParts::find<engine::ui::CheckBox>(selectPanel, "CheckBox_2") : nullptr;
    engine::ui::Widget* close = LayoutParts::find(layout, "closeXBtn");
    if (!send_ || !selectAll_ || !box_ || !close) {
        engine::log("InvitePopup: the layout lacks its send, select-all or close button");
        return false;
    }
    // The box only displays the state. The select-all widget takes the tap, so the box must not
    // toggle itself as well.
    box_->setTouchEnabled(false);
    selectAll_->setTouchEnabled(true);
    LayoutParts::onTouch(send_, this, &InvitePopup::onClickSend);
    LayoutParts::onTouch(selectAll_, this, &InvitePopup::onClickSelectAll);
    LayoutParts::onTouch(close, this, &InvitePopup::onClickClose);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
        // The start area is tested in the popup's own coordinates, but the swipe is measured
        // between two touch locations, so both ends must stay in the same space.
        start_ = current_ = touch->getLocation();
        tracking_ =
            isShown() && at.x > kSwipeLeft && at.x < kSwipeRight && at.y > kSwipeBottom && at.y < kSwipeTop;
        // Claimed even outside the swipe area, as tracking_ alone decides whether the movement
        // counts. Touches are not swallowed, so the buttons still receive them.
        return true;
    };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { current_ = touch->getLocation(); };
    auto stop = [this](engine::Touch*, engine::Event*) { tracking_ = false; };
    touches->onTouchEnded = stop;
    touches->onTouchCancelled = stop;
    listeners_.add(touches, -1);
    listeners_.add(InviteItem::kRefreshSend, [this](engine::EventCustom*) { enableBtn(); });
    listeners_.add(InviteItem::kRefreshSelect, [this](engine::EventCustom*) { enableSelectBtn(); });
    listeners_.addWithNode(layout, managers::GameManager::getInstance()->names.backButton,
                           [this](engine::EventCustom* event) {
                               event->stopPropagation();
                               gameUtils::SoundUtils::playClickEffect();
                               hidden();
                           });
    return true;
}

void InvitePopup::show(bool keepInputOff) {
    if (isShown()) return;
    keepInputOff_ = keepInputOff;
    ModalLayoutPopup::show("");
    data()->removeFriendsSelected();
    engine::Node* layout = getLayout();
    // The ask popup uses the same layout and may have left its panel visible.
    LayoutParts::setVisible(layout, TAG_ASK_PANEL, false);
    engine::Node* panel = LayoutParts::child(layout, TAG_INVITE_PANEL);
    LayoutParts::setText(panel, "inviteFriends_title", LocalizedString::getString("INVITE_TITLE"),
                         kTitleWidth);
    LayoutParts::setText(panel, "selectFriends_description", LocalizedString::getString("INVITE_DES"));
    LayoutParts::setText(panel, "send_title", LocalizedString::getString("INVITE_SEND"));
    LayoutParts::setText(panel, "sellectAll_title", LocalizedString::getString("INVITE_SELECT_ALL"),
                         kSelectAllWidth);
    // This cell's tag is not in kCells, so setData never hides it.
    if (engine::Node* spare = LayoutParts::child(LayoutParts::child(panel, TAG_LIST), TAG_SPARE_CELL))
        spare->setVisible(false);
    box_->setSelected(false);
    tracking_ = false;
    enableBtn();
    // first_ is kept from the last showing; setData pulls it back if the list has become shorter.
    setData();
    auto* session = vavir::facebook::Session::getActiveSession();
    if (managers::FBManager::getInstance()->isLoggedIn() && session &&
        !session->hasPermission("user_friends"))
        session->requestReadPermissions({"user_friends"});
}

void InvitePopup::hidden() {
    if (!isShown()) return;
    tracking_ = false;
    ModalLayoutPopup::hidden();
    // Must follow the base's hidden, which turns the input back on.
    if (keepInputOff_) managers::GameManager::getInstance()->inputEnabled = false;
}

void InvitePopup::setData() {
    for (auto& cell : cells_)
        cell->setVisible(false, false);
    const std::vector<UserData*>& friends = data()->getInvitableFriends();
    const int n = static_cast<int>(friends.size());
    const int cells = static_cast<int>(kCellCount);
    // Keeps first_ even and the last position well filled. Up to 10 friends always start at 0.
    // With 20 friends and first_ at 12, only 8 would remain, so first_ goes back to 10; with 21 it
    // stays at 12, showing 9. Swiping past the end therefore needs no check in update.
    if (n < cells - 1) {
        first_ = 0;
    } else if (n - first_ < cells - 2) {
        first_ = n % 2 != 0 ? n - cells + 3 : n - cells + 2;
    }
    for (int i = 0; i < n && i < cells; ++i) {
        InviteItem* cell = cells_[static_cast<size_t>(i)].get();
        // The first cell past the end gets null and the later ones stay hidden. With 20 friends
        // and first_ at 10, cells 0 to 9 show friends and cell 10 gets null.
        if (first_ + i >= n) {
            cell->setData(nullptr);
            break;
        }
        cell->setData(friends[static_cast<size_t>(first_ + i)]);
    }
}

// One swipe moves the list by one step of two friends, because tracking_ is cleared once the
// distance is reached and the finger must be lifted to start again. On a layout 1000 high the
// distance is over 50. A move towards smaller y goes back, the opposite one goes forward.
void InvitePopup::update(float /*dt*/) {
    if (!isShown() || !tracking_) return;
    const float d = start_.y - current_.y;
    const float h = getLayout()->getContentSize().height;
    if (d > kSwipeShare * h) {
        tracking_ = false;
        if (first_ > 0) first_ -= 2;
    } else if (d < -kSwipeShare * h) {
        tracking_ = false;
        first_ += 2;
    } else {
        return;
    }
    setData();
}

void InvitePopup::enableBtn() {
    const bool any = !data()->getFriendsToInvite().empty();
    send_->setEnabled(any);
    send_->setBright(any);
}

// Only the tick is dropped and the chosen friends stay, so the next tap on select-all adds to them
// instead of clearing them.
void InvitePopup::enableSelectBtn() {
    box_->setSelected(false);
}

void InvitePopup::onClickSelectAll(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    const std::vector<UserData*>& friends = data()->getInvitableFriends();
    if (box_->isSelected()) {
        box_->setSelected(false);
        for (UserData* user : friends)
            data()->removeFriendToInvite(user);
        for (auto& cell : cells_)
            cell->setSelected(false);
    } else {
        box_->setSelected(true);
        // Friends picked one by one count towards the limit. With 48 chosen and a limit of 50, two
        // more are added and the loop stops.
        size_t chosen = data()->getFriendsToInvite().size();
        for (UserData* user : friends) {
            if (chosen >= InviteItem::kMaxSelected) break;
            if (user->isSelected()) continue;
            data()->addFriendToInvite(user);
            ++chosen;
            for (auto& cell : cells_) {
                // Most of the list may be off the grid, so a cell is updated only if it holds this
                // friend; a cell may also hold none.
                if (cell->getData() && cell->getData()->getId() == user->getId()) cell->setSelected(true);
            }
        }
    }
    enableBtn();
}

void InvitePopup::onClickSend(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    gameUtils::SoundUtils::playClickEffect();
    managers::FBManager::getInstance()->sendAllInvite();
    hidden();
}

void InvitePopup::onClickClose(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    gameUtils::SoundUtils::playClickEffect();
    hidden();
}
