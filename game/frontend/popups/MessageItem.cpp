/*
 * Binds one row of the message list to one message and answers it when its button is tapped.
 * setData keeps a copy of the message and redraws the row, with kindOf supplying the pictures,
 * button title and reply for its type. A tap goes through current, which finds the live message
 * again by that copy, because the list may have changed since the row was drawn. A request is then
 * answered through FBManager, while a gift is accepted by removing the message, syncing and
 * telling the listeners.
 */
#include "game/frontend/popups/MessageItem.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/Inbox.h"
#include "game/data/UserData.h"
#include "game/data/msgItem.h"
#include "game/services/FBManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

namespace {

using managers::DataManager;

// setData hides everything in these three arrays before it shows the widgets of the new kind. An
// icon, background or arrow added to kindOf must be added here too, or it would stay on a reused
// row.
constexpr std::array<const char*, 3> kIcons{"roadBlockIcon", "boltIcon", "hearthIcon"};
constexpr std::array<const char*, 3> kBackgrounds{"blueBg", "yellowBg", "redBg"};
constexpr std::array<const char*, 2> kArrows{"arrowL", "arrowR"};
constexpr std::array<const char*, 12> kWidgets{
    "greenBtn", "userName_label", "inboxMssg_label", "inboxMssg2_label", "acceptBtn_title", "userHolder",
    "check",    "greyBg",         "roadBlockIcon",   "boltIcon",         "hearthIcon",      "arrowL"};

DataManager* data() {
    return DataManager::getInstance();
}

}  // namespace

// A request's kind carries the type to send back, so ASK_LIFE is answered with GIVE_LIFE; a gift
// has -1, and onClick tells the two apart by that sign. The three roadblock requests look alike
// but need separate entries for their different answers, while their gifts share one. The entries
// are static, so the pointer stays valid. An unknown type gives null.
const MessageItem::Kind* MessageItem::kindOf(int type) {
    static const Kind life{"hearthIcon", "redBg", "arrowR", "MESSAGE_ITEM_SEND", DataManager::GIVE_LIFE};
    static const Kind booster{"boltIcon", "yellowBg", "arrowR", "MESSAGE_ITEM_SEND",
                              DataManager::GIVE_BOOSTER};
    static const Kind roadblock1{"roadBlockIcon", "blueBg", "arrowR", "MESSAGE_ITEM_SEND",
                                 DataManager::GIVE_ROADBLOCK_1};
    static const Kind roadblock2{"roadBlockIcon", "blueBg", "arrowR", "MESSAGE_ITEM_SEND",
                                 DataManager::GIVE_ROADBLOCK_2};
    static const Kind roadblock3{"roadBlockIcon", "blueBg", "arrowR", "MESSAGE_ITEM_SEND",
                                 DataManager::GIVE_ROADBLOCK_3};
    static const Kind lifeGift{"hearthIcon", "redBg", "arrowL", "MESSAGE_ITEM_ACCEPT", -1};
    static const Kind boosterGift{"boltIcon", "yellowBg", "arrowL", "MESSAGE_ITEM_ACCEPT", -1};
    static const Kind roadblockGift{"roadBlockIcon", "blueBg", "arrowL", "MESSAGE_ITEM_ACCEPT", -1};
    switch (type) {
        case DataManager::ASK_LIFE:
            return &life;
        case DataManager::ASK_BOOSTER:
            return &booster;
        case DataManager::ASK_ROADBLOCK_1:
            return &roadblock1;
        case DataManager::ASK_ROADBLOCK_2:
            return &roadblock2;
        case DataManager::ASK_ROADBLOCK_3:
            return &roadblock3;
        case DataManager::GIVE_LIFE:
            return &lifeGift;
        case DataManager::GIVE_BOOSTER:
            return &boosterGift;
        case DataManager::GIVE_ROADBLOCK_1:
        case DataManager::GIVE_ROADBLOCK_2:
        case DataManager::GIVE_ROADBLOCK_3:
            return &roadblockGift;
        default:
            return nullptr;
    }
}

// The new item starts with one reference: it is released on failure and handed to the autorelease
// pool on success, so a caller who keeps the item must retain it.
MessageItem* MessageItem::createWithUI(engine::Node* row) {
    auto* item = new MessageItem();
    if (!item->initWithUI(row)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

MessageItem::~MessageItem() {
    // The pictures the row was given go with it.
    picture_.clear();
}

bool MessageItem::initWithUI(engine::Node* row) {
    if (!row) {
        engine::log("MessageItem: no row");
        return false;
    }
    row_ = row;
    for (const char* name : kWidgets) {
        // Checked once here so that setData can use these widgets without testing each for null.
        if (!part(name)) {
            engine::log("MessageItem: the row has no widget '%s'", name);
            return false;
        }
    }
    button_ = part("greenBtn");
    LayoutParts::onTouch(button_, this, &MessageItem::onClick);
    // Hidden once for good, as setData only switches the backgrounds in kBackgrounds.
    part("greyBg")->setVisible(false);
    return true;
}

engine::ui::Widget* MessageItem::part(const char* name) const {
    return LayoutParts::find(row_.get(), name);
}

void MessageItem::setVisible(bool visible) {
    row_->setVisible(visible);
}

void MessageItem::setData(managers::msgItem* message, int index) {
    index_ = index;
    setVisible(true);
    if (!message) {
        // With nothing held, current returns null and a tap has no effect.
        held_.reset();
        return;
    }
    // A copy, not the pointer: its id and sender must outlast changes to the list so that current
    // can search by them.
    held_ = *message;

    UserData* sender = data()->getFriendByFBId(message->from);
    const std::string name =
        sender ? gameUtils::StringUtils::shortenName(sender->getName(), kNameWhole, kNameCut) : "";
    LayoutParts::setText(part("userName_label"), name);
    if (sender) {
        picture_.show(row_.get(), part("userHolder"), sender);
    } else {
        // The sender may not be among the known friends. The name is then empty and the picture is
        // cleared, or a reused row would show the previous sender's face.
        picture_.clear();
    }

    std::string text = message->text;
    if (text == kStuckText) {
        // Removing the marker can leave a space at either end, hence the trim: a text like "Stuck
        // at [X]" would become "Stuck at".
        text = gameUtils::StringUtils::trim(
            gameUtils::StringUtils::replaceString(LocalizedString::getString("STUCK_MSG"), "[X]", ""));
    }
    LayoutParts::setText(row_.get(), "inboxMssg_label", text, kTextWidth);
    if (auto* second = LayoutParts::find<engine::ui::TextBMFont>(row_.get(), "inboxMssg2_label")) {
        LocalizedString::adjustsLabelToFitWidth(second, kTextWidth, false);
        second->setVisible(false);
    }

    // Nothing of an earlier message's kind stays on the row.
    for (const auto* group : {&kIcons, &kBackgrounds})
        for (const char* widget : *group)
            part(widget)->setVisible(false);
    for (const char* widget : kArrows)
        part(widget)->setVisible(false);
    const Kind* kind = kindOf(message->type);
    if (kind) {
        part(kind->icon)->setVisible(true);
        part(kind->background)->setVisible(true);
        part(kind->arrow)->setVisible(true);
        LayoutParts::setText(row_.get(), "acceptBtn_title", LocalizedString::getString(kind->title),
                             kTitleWidth);
    } else {
        LayoutParts::setText(part("acceptBtn_title"), "");
    }

    part("check")->setVisible(false);
    engine::ui::Widget* title = part("acceptBtn_title");
    // A finished message shows the check mark in place of the button, and an accepted or idle one
    // keeps the button but greyed out. Any other status enables it again, undoing an earlier
    // disable on this row, but only for a known kind.
    switch (message->status) {
        case DataManager::MSG_DONE:
            button_->setVisible(false);
            title->setVisible(false);
            part("check")->setVisible(true);
            break;
        case DataManager::MSG_ACCEPTED:
        case DataManager::MSG_IDLE:
            button_->setVisible(true);
            title->setVisible(true);
            disable();
            break;
        default:
            button_->setVisible(true);
            title->setVisible(true);
            button_->setEnabled(kind != nullptr);
            button_->setBright(kind != nullptr);
            break;
    }
}

void MessageItem::disable() {
    button_->setEnabled(false);
    button_->setBright(false);
}

// The index is only a first guess. If the row holds the message at 4 and the one at 1 is removed,
// the message moves to 3; the id or sender at 4 no longer matches and the search corrects index_.
// onClick depends on this, as it passes index_ on to sendRequest and removeMessageAt.
managers::msgItem* MessageItem::current() {
    if (!held_) return nullptr;
    managers::msgItem* message = data()->getMessageAt(index_);
    if (!message || message->id != held_->id || message->from != held_->from) {
        // The list changed under the row: the message is found again.
        index_ = data()->getInbox().find(held_->id, held_->from);
        message = data()->getMessageAt(index_);
    }
    return message;
}

void MessageItem::onClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    managers::msgItem* message = current();
    if (!message) return;
    gameUtils::SoundUtils::playClickEffect();
    const Kind* kind = kindOf(message->type);
    if (!kind) return;
    // The message is not removed on this path; only the button is disabled, so that a second tap
    // does not send the answer twice.
    if (kind->answer >= 0) {
        managers::FBManager::getInstance()->sendRequest(message->from, kind->answer, index_);
        disable();
        return;
    }
    UserData* me = data()->getMe();
    // A life gift is kept while the player's lives are full, so it can still be accepted later.
    if (message->type == DataManager::GIVE_LIFE && me->getLives() >= me->getMaxLives()) {
        data()->showMaxLives();
        return;
    }
    // Without the backend the gift stays open: an acceptance it never hears of would be lost.
    if (!managers::FBManager::getInstance()->isPIOConnected()) {
        const std::string error = LocalizedString::getString("ERROR_PLAYERIO");
        engine::MessageBox(error.c_str(), error.c_str());
        return;
    }
    // The type is read before the removal, since message points at the list's entry and must not
    // be used after it.
    if (message->type == DataManager::GIVE_BOOSTER) me->resetRetry();
    data()->removeMessageAt(index_);
    data()->sync();
    const auto& names = managers::GameManager::getInstance()->names;
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    // Comes before the events, so that a listener which gives this row a new message through
    // setData has the last word on the button.
    disable();
    events->dispatchCustomEvent(names.updateMessagesMap);
    events->dispatchCustomEvent(names.changeMessagesMap);
}
