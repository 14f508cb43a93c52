/*
 * Draws the friends' ranking for the current level as a strip of cells and turns its pages on a
 * swipe. The board fetches the entries once, then `drawFriends` makes a new holder for each cell
 * and sets it as a user or an invitation. The touch callbacks only record positions; `update`
 * compares them each frame and redraws when the drag is long enough. Rank is taken from an entry's
 * place in the list, so the list has to arrive best score first.
 */
#include "game/level/widgets/LeaderBoard.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/LayoutReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

namespace {

// The labels used for other players; the current user's pair, with a 2 in the name, is switched
// separately in `setAsUser`.
constexpr const char* kUserWidgets[] = {"friendPosition", "userName_label", "userScore_label"};
constexpr const char* kInviteWidgets[] = {"inviteBtn", "invite_label", "inviteFrame"};
constexpr const char* kFrames[] = {"crown",       "goldFrame",        "silverFrame",
                                   "cooperFrame", "goldFrame_orange", "goldFrameOff"};
const engine::Vec2 kPictureAt{29.0f, 76.0f};

}  // namespace

// A cell.

UserHolder* UserHolder::createWithUI(engine::Node* cell) {
    return initOrNull(new UserHolder(), cell);
}

bool UserHolder::initWithUI(engine::Node* cell) {
    if (!cell) return false;
    root_ = engine::ui::LayoutReader::getGUIComponent(cell);
    if (!root_) return false;
    // Checks up front each widget the setters touch, since they use the result of `widget` without
    // a null test. A name added to a setter belongs in this list too.
    for (const char* name : {"friendPosition", "userName_label", "userScore_label", "userName2_label",
                             "userScore2_label", "inviteBtn", "invite_label", "inviteFrame", "crown",
                             "goldFrame", "silverFrame", "cooperFrame", "goldFrame_orange", "goldFrameOff"}) {
        if (!widget(name)) {
            engine::log("UserHolder: the cell has no '%s'", name);
            return false;
        }
    }
    LayoutParts::setText(root_, "invite_label", LocalizedString::getString("INVITE"));
    // A cell drawn again is bound again; the handler holds nothing of the holder, which the layout
    // may outlive.
    widget("inviteBtn")
        ->addTouchEventListener([](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onInviteClick(sender, type);
        });
    // A picture an earlier holder of this cell added goes with it.
    if (engine::Node* old = root_->getChildByName("friendPicture")) old->removeFromParent();
    return true;
}

engine::ui::Widget* UserHolder::widget(const char* name) const {
    return LayoutParts::find(root_, name);
}

// Resets what an invitation or another rank may have left visible, then shows the parts for this
// rank. The order matters: the general show and hide loops run first, and the lines after them
// make the exceptions.
void UserHolder::setAsUser(UserData* user, int rank) {
    for (const char* name : kInviteWidgets)
        widget(name)->setVisible(false);
    for (const char* name : kUserWidgets)
        widget(name)->setVisible(true);
    for (const char* name : kFrames)
        widget(name)->setVisible(false);
    // Shown for every user, whatever the rank, and also the reference for the picture's drawing
    // order below.
    widget("goldFrame_orange")->setVisible(true);
    if (rank == 1) {
        widget("crown")->setVisible(true);
        widget("goldFrame")->setVisible(true);
    } else {
        // Rank 2 is silver, rank 3 copper, and from rank 4 on the frame is "goldFrameOff".
        widget(rank == 2 ? "silverFrame" : rank == 3 ? "cooperFrame" : "goldFrameOff")->setVisible(true);
    }
    const std::string name = gameUtils::StringUtils::shortenName(user->getName());
    const std::string score = gameUtils::StringUtils::replaceString(
        LocalizedString::getString("SIMBOL_MONEY"), "[X]",
        gameUtils::StringUtils::convertInt(user->getScore(LevelXMLReader::getInstance()->level)));
    // The current user has a separate pair of labels. Both pairs get the text and exactly one is
    // visible, which also overrides the user labels shown above.
    const bool me = user->isMe();
    for (const char* label : {"userName_label", "userName2_label"})
        LayoutParts::setText(root_, label, name);
    for (const char* label : {"userScore_label", "userScore2_label"})
        LayoutParts::setText(root_, label, score);
    widget("userName_label")->setVisible(!me);
    widget("userScore_label")->setVisible(!me);
    widget("userName2_label")->setVisible(me);
    widget("userScore2_label")->setVisible(me);
    LayoutParts::setText(root_, "friendPosition", "#" + gameUtils::StringUtils::convertInt(rank));

    // A second call on the same holder would otherwise stack a new picture over the old one.
    if (picture_) picture_->removeFromParent();
    picture_ = nullptr;
    // A user without a texture keeps the bare frame.
    if (engine::Texture2D* texture = user->getTexture()) {
        engine::Sprite* picture = engine::Sprite::createWithTexture(texture);
        picture->setName("friendPicture");
        picture->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        picture->setPosition(kPictureAt);
        const float side = me ? 96.0f : 98.0f;
        // Width and height are scaled separately to fill the frame: a 200 by 100 texture gets 98 /
        // 200 = 0.49 across and 98 / 100 = 0.98 up. The lower bound of 1 keeps an empty texture
        // from dividing by zero.
        picture->setScaleX(side / std::max(texture->getPixelsWide(), 1));
        picture->setScaleY(98.0f / std::max(texture->getPixelsHigh(), 1));
        // One above the orange frame, so the picture isn't hidden behind it.
        root_->addChild(picture, widget("goldFrame_orange")->getLocalZOrder() + 1);
        picture_ = picture;
    }
}

// The reverse of `setAsUser`: hides both label pairs, the frames and the picture, so a cell can go
// from user to invitation.
void UserHolder::setAsInvite() {
    for (const char* name : kInviteWidgets)
        widget(name)->setVisible(true);
    for (const char* name :
         {"friendPosition", "userName_label", "userScore_label", "userName2_label", "userScore2_label"})
        widget(name)->setVisible(false);
    for (const char* name : kFrames)
        widget(name)->setVisible(false);
    if (picture_) picture_->removeFromParent();
    picture_ = nullptr;
}

void UserHolder::onInviteClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    managers::EventManager::getInstance()->triggerUIInteraction("Invite", "SendInvites", "Button", "PreGame");
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.openInvite);
}

// The strip.

LeaderBoard* LeaderBoard::createWithUI(engine::Node* node) {
    return initOrNull(new LeaderBoard(), node);
}

LeaderBoard::~LeaderBoard() {
    // The listeners' callbacks capture `this`, so they are dropped before the members they write
    // to are destroyed.
    listeners_.clear();
}

bool LeaderBoard::initWithUI(engine::Node* node) {
    if (!node) return false;
    node_ = node;
    // Measured once; the swipe distance in `update` is a share of this width and doesn't follow a
    // later resize.
    if (node->getParent()) parentSize_ = node->getParent()->getContentSize();
    // Draws the first page at once, so the level has to be known before the strip is made.
    updateUsers();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        current_ = touch->getLocation();
    };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { touching_ = false; };
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { touching_ = false; };
    listeners_.add(listener, -1);
    return true;
}

bool LeaderBoard::onTouchBegan(engine::Touch* touch) {
    engine::Node* space = node_->getParent() ? node_->getParent() : node_;
    // Refuses touches at or above the strip's height, measured in the parent's space, so they
    // aren't taken for swipes.
    if (space->convertToNodeSpace(touch->getLocation()).y >= kTouchHeight) return false;
    // Both points start equal, so the distance is zero until the finger moves and no old drag can
    // turn the page.
    start_ = current_ = touch->getLocation();
    touching_ = true;
    return true;
}

void LeaderBoard::clearOldData() {
    for (auto& cell : cells_)
        cell = nullptr;
    entries_.clear();
    page_ = 0;
}

UserHolder* LeaderBoard::createUserHolder(int tag) {
    UserHolder* holder = UserHolder::createWithUI(LayoutParts::child(node_, tag));
    // Tags run on from `kFirstTag`, so the first maps to slot 0. A null holder is stored as well
    // when the cell lacks a widget.
    cells_.at(static_cast<size_t>(tag - kFirstTag)) = holder;
    return holder;
}

void LeaderBoard::updateUsers() {
    clearOldData();
    entries_ = managers::DataManager::getInstance()->getFriendsInLevel(LevelXMLReader::getInstance()->level);
    drawFriends(0);
}

void LeaderBoard::drawFriends(int page) {
    const int n = static_cast<int>(entries_.size());
    page_ = page;
    // The window of three after the leader never runs past the last entry.
    if (n >= 4 && page_ >= n - 3) --page_;
    // Each correction steps back by one, which is enough because callers move one page at a time.
    // With six entries, page 3 falls back to 2, and cells 1 to 3 show entries 3 to 5. With two
    // entries, page 0 drops to -1 and is raised to 0 again.
    if (page_ + 2 >= n) --page_;
    if (page_ < 0) page_ = 0;
    for (int i = 0; i < kCells; ++i) {
        UserHolder* holder = createUserHolder(kFirstTag + i);
        if (!holder) continue;
        // The last cell is an invitation however many friends there are, and so are cells beyond
        // the entries.
        if (i >= n || i == kCells - 1) {
            holder->setAsInvite();
        } else if (i == 0) {
            // The leader stays in the first cell on every page; only the cells after it scroll.
            holder->setAsUser(entries_[0], 1);
        } else {
            const int index = std::min(page_ + i, n - 1);
            // The entry index counts from 0 and the rank from 1, so entry 3 is shown as "#4".
            holder->setAsUser(entries_[static_cast<size_t>(index)], index + 1);
        }
    }
}

void LeaderBoard::update(float /*dt*/) {
    if (!touching_) return;
    // Positive when the finger has moved left, which brings the next page; a move to the right
    // brings the previous one.
    const float d = start_.x - current_.x;
    const float threshold = kSwipeShare * parentSize_.width;
    if (d > threshold) {
        // Ends the swipe, so one drag turns one page; without this each further frame would turn
        // another until the finger lifts.
        touching_ = false;
        drawFriends(page_ + 1);
    } else if (d < -threshold) {
        touching_ = false;
        drawFriends(page_ - 1);
    }
}

void LeaderBoard::setVisible(bool visible) {
    node_->setVisible(visible);
}
