/*
 * Binds one grid cell to a friend and turns taps into changes of the data manager's selection.
 * initWithUI() finds the widgets once, setData() then paints the cell from the friend's flags for
 * the current mode, and onClick() toggles the choice, records it in the list of that mode and
 * dispatches two events. setSelected() changes only this cell and leaves the manager's list to its
 * caller.
 */
#include "game/level/popups/InviteItem.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

InviteItem* InviteItem::createWithUI(engine::Node* cell, bool inviteMode) {
    auto* item = new InviteItem();
    // A failed cell is released here; a good one is autoreleased, so the caller has to retain it
    // to keep it.
    if (!item->initWithUI(cell, inviteMode)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool InviteItem::initWithUI(engine::Node* cell, bool inviteMode) {
    if (!cell) {
        engine::log("InviteItem: no cell");
        return false;
    }
    cell_ = cell;
    invite_ = inviteMode;
    struct Part {
        const char* name;
        engine::ui::Widget** slot;
    };
    // A single missing widget fails the cell, which lets the other methods use these pointers
    // unchecked.
    for (const Part& part : {Part{"inviteFriendsSlot_holder", &touch_}, Part{"userName_holder", &name_},
                             Part{"userHolder", &frame_}, Part{"check", &check_}, Part{"brownBg", &brownBg_},
                             Part{"yellowBg", &yellowBg_}, Part{"greyBg", &greyBg_}}) {
        *part.slot = LayoutParts::find(cell, part.name);
        if (!*part.slot) {
            engine::log("InviteItem: the cell has no widget '%s'", part.name);
            return false;
        }
    }
    touch_->setTouchEnabled(true);
    LayoutParts::onTouch(touch_, this, &InviteItem::onClick);
    return true;
}

bool InviteItem::isSent() const {
    return user_ && (invite_ ? user_->isSended() : user_->isSendedRequest());
}

void InviteItem::setData(UserData* user) {
    // Stored even when null, so that taps and setSelected() on an empty cell stop at their user_
    // tests.
    user_ = user;
    if (!user) return;
    cell_->setVisible(true);
    yellowBg_->setVisible(false);
    const bool sent = isSent();
    const bool selected = invite_ ? user->isSelected() : user->isSelectedRequest();
    if (sent && invite_) {
        brownBg_->setVisible(false);
        greyBg_->setVisible(false);
        yellowBg_->setVisible(true);
    } else if (sent) {
        brownBg_->setVisible(false);
        greyBg_->setVisible(true);
    } else {
        brownBg_->setVisible(true);
        greyBg_->setVisible(false);
    }
    LayoutParts::setText(name_, gameUtils::StringUtils::shortenName(user->getName()));
    // A sent friend shows no check mark even if its selected flag is still set.
    selected_ = selected && !sent;
    check_->setVisible(selected_);
    picture_.show(cell_.get(), frame_, user);
}

void InviteItem::setSelected(bool selected) {
    // An asked friend stays unselectable in both grids.
    if (!user_ || user_->isSendedRequest()) return;
    selected_ = selected;
    check_->setVisible(selected);
}

void InviteItem::setVisible(bool visible, bool deselect) {
    cell_->setVisible(visible);
    if (deselect) setSelected(false);
}

void InviteItem::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !user_) return;
    if (!invite_ && user_->isSendedRequest()) return;
    auto* data = managers::DataManager::getInstance();
    // The cap is the dialog's: each mode counts its own selection.
    const size_t chosen = invite_ ? data->getFriendsToInvite().size() : data->getFriendsToRequest().size();
    // The cap stops only new choices: with 50 chosen, a tap on a fresh cell does nothing, while
    // one on a chosen cell still unselects it.
    if (!selected_ && chosen >= kMaxSelected) return;
    gameUtils::SoundUtils::playClickEffect();
    selected_ = !selected_;
    check_->setVisible(selected_);
    if (invite_ && selected_) {
        data->addFriendToInvite(user_);
    } else if (invite_) {
        data->removeFriendToInvite(user_);
    } else if (selected_) {
        data->addFriendToRequest(user_);
    } else {
        data->removeFriendToRequest(user_);
    }
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    // Sent after the list has changed, so listeners that count it see the new selection.
    events->dispatchCustomEvent(kRefreshSend);
    events->dispatchCustomEvent(kRefreshSelect);
}
