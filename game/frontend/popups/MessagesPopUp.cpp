/*
 * Shows a window of the data manager's message list in seven fixed rows, where `offset_` is the
 * list index of the first row. `setData` is the redraw that showing the popup, a drag and the
 * message update event come down to, and it also brings `offset_` back into range. The touch
 * callbacks just record points and a flag; `update` turns them into paging on the next frame. The
 * invite button moves between inviting, connecting and offline through taps and the social and
 * network events, and `connecting_` outlives a close, so a popup shown again during a log-in still
 * says so.
 */
#include "game/frontend/popups/MessagesPopUp.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextBMFont.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/services/FBManager.h"
#include "game/services/facebook/Session.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/InetUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

using managers::DataManager;

DataManager* data() {
    return DataManager::getInstance();
}
managers::FBManager* social() {
    return managers::FBManager::getInstance();
}
const managers::GameEventNames& names() {
    return managers::GameManager::getInstance()->names;
}

void dispatch(const std::string& name) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

// A session that is opening or open logs in when the connection comes.
bool sessionCanLogIn() {
    using vavir::facebook::Session;
    Session* session = Session::getActiveSession();
    const int state = session ? session->getState() : 0;
    return state == Session::CREATED_TOKEN_LOADED || state == Session::OPENING || state == Session::OPENED ||
           state == Session::OPENED_TOKEN_UPDATED;
}

}  // namespace

MessagesPopUp::~MessagesPopUp() = default;

// The base comes first because `setDescriptionText` and `setInvite` write through `getLayout()`. A
// missing row, button or empty panel ends the set-up with false before a touch handler or listener
// of this class is added, so the later methods use those pointers without checks.
bool MessagesPopUp::initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton) {
    if (!MapPopup::initWithUI(layout, parent, closeButton)) return false;
    height_ = layout->getContentSize().height;
    for (size_t i = 0; i < kRows.size(); ++i) {
        rows_[i] = MessageItem::createWithUI(LayoutParts::child(layout, kRows[i]));
        if (!rows_[i]) return false;
    }
    engine::Node* allPanel = LayoutParts::child(layout, TAG_ALL);
    engine::Node* invitePanel = LayoutParts::child(layout, TAG_INVITE);
    empty_ = LayoutParts::child(layout, TAG_EMPTY);
    all_ = allPanel ? LayoutParts::find(allPanel, "acceptSend_btn") : nullptr;
    invite_ = invitePanel ? LayoutParts::find(invitePanel, "mssgInviteBtn") : nullptr;
    if (!all_ || !invite_ || !empty_) {
        engine::log("MessagesPopUp: the layout lacks its accept-all or invite button or its empty panel");
        return false;
    }
    setDescriptionText();
    LayoutParts::setText(layout, "messages_title", LocalizedString::getString("MESSAGE_POPUP_TITLE"),
                         kTitleWidth);
    LayoutParts::setText(layout, "acceptSend_title", LocalizedString::getString("MESSAGE_POPUP_ACCEPT_SEND"),
                         kAllWidth);
    LayoutParts::setText(layout, "mssgInviteBtn_title",
                         LocalizedString::getString("MESSAGE_POPUP_INVITE_FRIENDS"));
    LayoutParts::onTouch(all_, this, &MessagesPopUp::onClickAll);
    LayoutParts::onTouch(invite_, this, &MessagesPopUp::onClickInvite);

    // The touches are not swallowed: the same finger can press a row's button and be followed here
    // for a drag.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (!isShown()) return false;
        // Both points start equal, so the drag measures zero until the finger moves, whatever an
        // earlier touch left behind.
        start_ = current_ = touch->getLocation();
        touching_ = true;
        return true;
    };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { current_ = touch->getLocation(); };
    auto stop = [this](engine::Touch*, engine::Event*) { touching_ = false; };
    touches->onTouchEnded = stop;
    touches->onTouchCancelled = stop;
    listeners_.add(touches, -1);

    // Registered once: the popup is shown many times.
    auto onParent = [this, parent](const std::string& name,
                                   const std::function<void(engine::EventCustom*)>& heard) {
        // With a parent the log-in listeners hang on it and not on the layout, so the end of a
        // log-in is heard while the popup is closed and `connecting_` does not stay set.
        if (parent) {
            listeners_.addWithNode(parent, name, heard);
        } else {
            listeners_.add(name, heard);
        }
    };
    onParent(social()->fbStatusChanged, [this](engine::EventCustom*) { enableBtn(); });
    onParent(social()->fbConnectionTimeOut, [this](engine::EventCustom*) {
        setInvite("LIVE_POPUP_BTN_ASK_FRIEND_CONNECT", true);
        connecting_ = false;
    });
    // A closed popup skips the redraw; `show` makes it anyway. Accept-all raises this same event,
    // which is how its button and the rows come up to date afterwards.
    listeners_.add(names().updateMessagesMap, [this](engine::EventCustom*) {
        if (isShown()) setData();
    });
    // Heard only while the layout is on the screen; the key goes no further.
    listeners_.addWithNode(layout, names().backButton, [this](engine::EventCustom* event) {
        event->stopPropagation();
        gameUtils::SoundUtils::playClickEffect();
        hidden();
    });
    return true;
}

void MessagesPopUp::setInvite(const char* title, bool enabled) {
    LayoutParts::setText(getLayout(), "mssgInviteBtn_title", LocalizedString::getString(title));
    invite_->setEnabled(enabled);
    invite_->setBright(enabled);
}

void MessagesPopUp::enableBtn() {
    setInvite("MESSAGE_POPUP_INVITE_FRIENDS", true);
    connecting_ = false;
}

// Done messages are removed before `setData`, so the counts and row indices belong to the
// shortened list. `offset_` is kept from the last showing and clamped there. Without a session the
// button first gets its title by `connecting_`, then is switched off if there is no network,
// whichever title it has.
void MessagesPopUp::show() {
    if (isShown()) return;
    ModalLayoutPopup::show("");
    if (social()->isLoggedIn()) {
        setInvite("MESSAGE_POPUP_INVITE_FRIENDS", true);
    } else {
        setInvite(connecting_ ? "LIVE_POPUP_BTN_ASK_FRIEND_CONNECTING" : "LIVE_POPUP_BTN_ASK_FRIEND_CONNECT",
                  !connecting_);
        if (!gameUtils::InetUtils::getInstance()->hasInet()) {
            invite_->setEnabled(false);
            invite_->setBright(false);
            waitForConnection();
        }
    }
    touching_ = false;
    data()->removeDoneMessages();
    setData();
}

// Clearing first leaves one listener however often the popup is shown offline.
void MessagesPopUp::waitForConnection() {
    connection_.clear();
    connection_.add(gameUtils::InetUtils::STATUS_CHANGE, [this](engine::EventCustom*) {
        // Once per wait.
        if (connection_.empty() || !isShown() || invite_->isEnabled() || connecting_) return;
        // A session that can go on by itself logs in without a tap; otherwise the player gets the
        // button back and decides.
        if (sessionCanLogIn()) {
            social()->fbLogin();
            setInvite("LIVE_POPUP_BTN_ASK_FRIEND_CONNECTING", false);
            connecting_ = true;
        } else {
            invite_->setEnabled(true);
            invite_->setBright(true);
        }
    });
}

// Dropping the touch keeps an unfinished drag from paging the next showing. The wait for the
// network ends here too, while `listeners_` stays for the popup's whole life.
void MessagesPopUp::hidden() {
    if (!isShown()) return;
    touching_ = false;
    connection_.clear();
    MapPopup::hidden();
}

// With a session just the middle line has text; without one all three do. The smallest scale among
// the labels found, at most 1, goes to each of them: 1.0, 0.8 and 0.9 become 0.8 three times. A
// label the layout lacks is passed over.
void MessagesPopUp::setDescriptionText() {
    const bool session = social()->isLoggedIn();
    const std::string lines[3] = {
        session ? "" : LocalizedString::getString("MESSAGE_POPUP_NO_FB_LINE1"),
        LocalizedString::getString(session ? "MESSAGE_POPUP_NO_MSG_AVAILABLE" : "MESSAGE_POPUP_NO_FB_LINE2"),
        session ? "" : LocalizedString::getString("MESSAGE_POPUP_NO_FB_LINE3")};
    std::vector<engine::ui::TextBMFont*> labels;
    float scale = 1.0f;
    for (int i = 0; i < 3; ++i) {
        engine::ui::TextBMFont* label = LayoutParts::setText(
            getLayout(), "mssgNotAvailable_description_" + std::to_string(i), lines[i], kLineWidth);
        if (!label) continue;
        labels.push_back(label);
        scale = std::min(scale, label->getScale());
    }
    // The three lines read as one text: one size.
    for (engine::ui::TextBMFont* label : labels)
        label->setScale(scale);
}

// Rows are hidden first, so those beyond the end of a short list stay hidden.
void MessagesPopUp::setData() {
    for (auto& row : rows_)
        row->setVisible(false);
    const int n = data()->getMessageCount();
    setDescriptionText();
    empty_->setVisible(n == 0);
    const bool open = data()->getMessageCountMap() > 0;
    all_->setEnabled(open);
    all_->setBright(open);
    // A short list is handled apart because `std::clamp` needs its upper bound at or above the
    // lower, and `n - kShownRows` would be negative. With 9 messages the offset ends at 2 and the
    // rows show 2 to 8; when one goes, 2 becomes 1 and the last row stays filled.
    offset_ = n <= kShownRows ? 0 : std::clamp(offset_, 0, n - kShownRows);
    for (int k = 0; k < std::min(n, kShownRows); ++k)
        rows_[static_cast<size_t>(k)]->setData(data()->getMessageAt(offset_ + k), offset_ + k);
}

// A drag pages once: clearing `touching_` means the finger must lift and touch again for another
// row. With a height of 1000 the threshold is 50, so going from y 500 to 440 gives 60 and moves an
// offset of 3 to 2. The step the other way has no upper check here, since `setData` clamps it.
void MessagesPopUp::update(float /*dt*/) {
    if (!isShown() || !touching_) return;
    const float d = start_.y - current_.y;
    if (d > kDragShare * height_) {
        touching_ = false;
        offset_ = std::max(0, offset_ - 1);
    } else if (d < -kDragShare * height_) {
        touching_ = false;
        ++offset_;
    } else {
        return;
    }
    setData();
}

void MessagesPopUp::onClickAll(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    gameUtils::SoundUtils::playClickEffect();
    if (!social()->isConnectedToFBAndPIO()) {
        gameUtils::InetUtils::getInstance()->showNoConnectionMessage();
        return;
    }
    all_->setEnabled(false);
    all_->setBright(false);

    UserData* me = data()->getMe();
    // The lives are read once and the gifts taken are counted beside them, so a gift is not
    // counted twice. With 3 of 5 lives two life gifts fit; the third finds 3 + 2 at the limit and
    // is left in the list, and the full-lives notice shows once for the whole run.
    const int lives = me->getLives();
    int livesTaken = 0;
    bool accepted = false;
    bool fullShown = false;
    // The requests one dialog answers: all of the first kind taken (another kind waits for the next
    // accept-all), at most as many as a dialog takes.
    std::vector<managers::FBManager::Answer> answers;
    int answerType = -1;
    const int count = data()->getMessageCount();
    for (int i = 0; i < count; ++i) {
        managers::msgItem* message = data()->getMessageAt(i);
        if (!message || message->status != DataManager::MSG_NEW) continue;
        const MessageItem::Kind* kind = MessageItem::kindOf(message->type);
        if (!kind) continue;
        if (kind->answer >= 0) {
            if (static_cast<int>(answers.size()) >= kMaxRequests) continue;
            // The first open request fixes the kind. With answers of kind 1, 2 and 1 in the list,
            // the first and third are collected and the second keeps its status.
            if (answerType >= 0 && kind->answer != answerType) continue;
            answerType = kind->answer;
            answers.push_back({message->from, i});
            continue;
        }
        if (message->type == DataManager::GIVE_LIFE) {
            if (lives + livesTaken >= me->getMaxLives()) {
                if (!fullShown) data()->showMaxLives();
                fullShown = true;
                continue;
            }
        }
        if (message->type == DataManager::GIVE_BOOSTER) me->resetRetry();
        // The loop relies on the message staying in its slot after this call: `message` is read
        // again below, `count` is not refreshed, and the indices already in `answers` must still
        // fit.
        data()->removeMessageAt(i);
        // A gift counts as taken by the status it ends with, not by the attempt.
        if (message->status != DataManager::MSG_ACCEPTED) continue;
        if (message->type == DataManager::GIVE_LIFE) ++livesTaken;
        accepted = true;
    }
    // One save and one round of events follow the whole loop, so listeners do not redraw or change
    // the list in the middle of it. The requests go out last, after the gifts are saved.
    if (accepted) {
        data()->sync();
        dispatch(names().updateMessagesMap);
        dispatch(names().changeMessagesMap);
    }
    if (!answers.empty()) {
        social()->sendRequests(answers, answerType);
        data()->sync();
    }
}

void MessagesPopUp::onClickInvite(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    gameUtils::SoundUtils::playClickEffect();
    if (social()->isLoggedIn()) {
        dispatch(names().openInvite);
        return;
    }
    social()->fbLogin();
    setInvite("LIVE_POPUP_BTN_ASK_FRIEND_CONNECTING", false);
    connecting_ = true;
}
