/*
 * Offers three ways past a roadblock: the tutorial, the purchase of a pass and the help of
 * friends. The tutorial and the purchase both end by closing the popup and building the map again;
 * asking friends hands over to another popup through an event. `show` refreshes texts, button and
 * helper frames and resets what belongs to one showing, then `update` looks for the tutorial on
 * the next frame and steps it. `connecting_` is kept across showings, so the ask button can tell a
 * log-in under way from none.
 */
#include "game/frontend/popups/RoadblockPopUp.h"

#include <string>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/level/tutorial/TutorialScripts.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/services/IAPManager.h"
#include "game/services/TransactionInfo.h"
#include "game/services/facebook/PhotoLoader.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/SceneFactory.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

UserData* me() {
    return managers::DataManager::getInstance()->getMe();
}

}  // namespace

// The frame step and listeners go first, as they call into this object. The pictures are children
// of the layout's container, so releasing the references here would not take them off it.
RoadblockPopUp::~RoadblockPopUp() {
    unscheduleUpdate();
    listeners_.clear();
    for (const auto& picture : pictures_)
        picture->removeFromParent();
}

bool RoadblockPopUp::initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton) {
    if (!MapPopup::initWithUI(layout, parent, closeButton)) return false;
    askButton_ = LayoutParts::find(LayoutParts::child(layout, TAG_ASK), "askBtn");
    auto* buy = LayoutParts::find(LayoutParts::child(layout, TAG_BUY), "refillBtn");
    if (!askButton_ || !buy) return false;
    LayoutParts::onTouch(askButton_, this, &RoadblockPopUp::onClickAsk);
    LayoutParts::onTouch(buy, this, &RoadblockPopUp::onClickAdd);
    // Heard on the popup, which stays on the map once placed, so a log-in that ends while the popup
    // is closed still gives the button back.
    listeners_.addWithNode(this, managers::FBManager::getInstance()->loginConnectionEnd,
                           [this](engine::EventCustom*) { onLoginEnd(); });
    listeners_.addWithNode(this, managers::IAPManager::getInstance()->iap_on_purchased,
                           [this](engine::EventCustom* event) { onPurchased(event); });
    closeOnBackKey([this] { hidden(); });
    // The frame step also runs before the first showing, but finds nothing to do:
    // `tutorialChecked_` starts true and there is no tutorial.
    scheduleUpdate();
    return true;
}

void RoadblockPopUp::show() {
    if (isShown()) return;
    ModalLayoutPopup::show("");
    engine::Node* layout = getLayout();
    LayoutParts::setText(LayoutParts::child(layout, TAG_TITLE), "roadBlock_title",
                         LocalizedString::getString("ROADBLOCK_POPUP_TITLE"));
    engine::Node* description = LayoutParts::child(layout, TAG_DESCRIPTION);
    LayoutParts::setText(description, "roadBlock1_description",
                         LocalizedString::getString("ROADBLOCK_POPUP_DES1"));
    LayoutParts::setText(description, "roadBlock_description2",
                         LocalizedString::getString("ROADBLOCK_POPUP_DES2"));

    // A session wins over `connecting_`, so a flag left from an earlier log-in cannot keep the
    // button disabled once the player is logged in.
    if (managers::FBManager::getInstance()->isLoggedIn()) {
        setAskTitle("LIVE_POPUP_BTN_ASK_FRIEND_IDLE", true);
    } else if (connecting_) {
        setAskTitle("LIVE_POPUP_BTN_ASK_FRIEND_CONNECTING", false);
    } else {
        setAskTitle("LIVE_POPUP_BTN_ASK_FRIEND_CONNECT", true);
    }

    engine::Node* buy = LayoutParts::child(layout, TAG_BUY);
    auto* store = managers::IAPManager::getInstance();
    LayoutParts::setText(buy, "refillNow_title", LocalizedString::getString("ROADBLOCK_POPUP_UNLOCK_NOW"));
    LayoutParts::setText(buy, "price_label",
                         store->getFormattedPrice(store->itemPassRoadblock, kPriceFallback));
    LayoutParts::setText(buy, "refillNow2_title", "");

    setHolders();
    managers::EventManager::getInstance()->showInter("IAP Store");
    // A purchase begun in an earlier showing no longer counts as this one's, so its completion
    // does not close the popup now.
    buying_ = false;
    // The tutorial waits for the next `update`, when this showing is fully set up.
    tutorialChecked_ = false;
}

void RoadblockPopUp::setAskTitle(const std::string& key, bool enabled) {
    LayoutParts::setText(LayoutParts::child(getLayout(), TAG_ASK), "askFriends_title",
                         LocalizedString::getString(key), kAskTitleWidth);
    askButton_->setEnabled(enabled);
    askButton_->setBright(enabled);
}

// Built from nothing each time: the old pictures leave the container first, or a second showing
// would lay new ones over them.
void RoadblockPopUp::setHolders() {
    for (const auto& picture : pictures_)
        picture->removeFromParent();
    pictures_.clear();
    engine::Node* container = LayoutParts::child(getLayout(), TAG_HELPERS);
    if (!container) return;
    std::vector<engine::ui::Widget*> gold;
    std::vector<engine::ui::Widget*> blue;
    // Both lists get an entry per frame, null where the layout lacks one, so index n means the
    // same frame in `gold`, `blue` and `kHelperFrames`.
    for (int tag : kHelperFrames) {
        engine::Node* frame = container->getChildByTag(tag);
        gold.push_back(frame ? LayoutParts::find(frame, "userFrame_gold") : nullptr);
        blue.push_back(frame ? LayoutParts::find(frame, "userFrame_blue") : nullptr);
        if (gold.back()) gold.back()->setVisible(false);
        if (blue.back()) blue.back()->setVisible(true);
    }

    std::vector<std::string> helpers;
    for (const std::string& id :
         gameUtils::StringUtils::split(me()->getRBFriends(me()->getRoadblock()), ',')) {
        // Empty pieces of the comma-separated list are dropped so that they do not use up a frame.
        if (!id.empty()) helpers.push_back(id);
    }
    auto* photos = vavir::facebook::PhotoLoader::getInstance();
    // Helper n belongs to frame n, and nobody moves up. If the second of three helpers has no
    // picture, frames one and three turn gold and the middle one stays blue. Helpers beyond the
    // last frame are not shown.
    for (size_t n = 0; n < helpers.size() && n < gold.size(); ++n) {
        const UserData* helper = managers::DataManager::getInstance()->getFriendByFBId(helpers[n]);
        engine::Node* frame = container->getChildByTag(kHelperFrames[n]);
        // Without the friend or the picture the frame stays blue.
        if (!helper || !frame || !gold[n] || !photos->isPhotoExist(helpers[n])) continue;
        engine::Texture2D* texture = helper->getTexture();
        // The sizes are divisors below, so a texture without pixels is passed over.
        if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) continue;
        engine::RefPtr<engine::Sprite> picture = engine::Sprite::createWithTexture(texture);
        const engine::Size size = gold[n]->getContentSize();
        picture->setAnchorPoint(engine::Vec2::ZERO);
        // The picture is a sibling of the frame, not its child, so it is placed in the container's
        // coordinates, starting from the frame's position.
        picture->setPosition(frame->getPosition() + engine::Vec2(kPictureInset, kPictureInset));
        // The inset is taken off both sides: a frame 140 wide leaves 100, and a texture of 50
        // pixels gets scale 2. Width and height scale apart, so a picture that is not of the
        // frame's shape is stretched to fill it.
        picture->setScaleX((size.width - 2 * kPictureInset) / static_cast<float>(texture->getPixelsWide()));
        picture->setScaleY((size.height - 2 * kPictureInset) / static_cast<float>(texture->getPixelsHigh()));
        container->addChild(picture.get(), gold[n]->getLocalZOrder() + 1);
        pictures_.push_back(picture);
        gold[n]->setVisible(true);
        if (blue[n]) blue[n]->setVisible(false);
    }
}

// True means the tutorial has the popup, and `onClickAsk` then goes no further. False lets the tap
// through, either because a roadblock has been opened or because the tutorial could not be
// created.
bool RoadblockPopUp::checkUnlockRoadblock() {
    if (me()->getRoadblock() > 0) return false;
    // One tutorial at a time: a second tap while it runs only says it runs.
    if (tutorial_) return true;
    tutorial_ = ScriptedTutorial::create(kTutorial);
    if (!tutorial_) return false;
    tutorial_->setParent(this);
    tutorial_->setZOrder(kTutorialZ);
    tutorial_->start();
    return true;
}

void RoadblockPopUp::update(float dt) {
    if (!tutorialChecked_) {
        checkUnlockRoadblock();
        tutorialChecked_ = true;
    }
    if (!tutorial_) return;
    if (!tutorial_->isFinished()) {
        tutorial_->update(dt);
        return;
    }
    // Dropped before the rest, so the next frame does not find a finished tutorial and open
    // another roadblock.
    tutorial_.reset();
    UserData* player = me();
    // The tutorial starts at roadblock 0, so this makes it 1, and `openedRoadblock` becomes 1 as
    // well. Both must be set before the map is made, since the new map reads them as it opens.
    player->setRoadblock(player->getRoadblock() + 1, true, true);
    // The next map plays the opening of this roadblock.
    managers::GameManager::getInstance()->openedRoadblock = player->getRoadblock();
    hidden();
    SceneFactory::replaceWithMap();
}

// The tutorial is asked first, so during it a tap neither opens the ask popup nor starts a log-in.
void RoadblockPopUp::onClickAsk(engine::Ref* /*sender*/, TouchType type) {
    if (type != TouchType::ENDED || !isShown()) return;
    gameUtils::SoundUtils::playClickEffect();
    if (checkUnlockRoadblock()) return;
    auto* social = managers::FBManager::getInstance();
    if (social->isLoggedIn()) {
        hidden();
        // Listeners receive a pointer to this local string. It is gone once the block ends, so one
        // that needs the mode later has to copy it.
        std::string mode = "roadblock";
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            managers::GameManager::getInstance()->names.openAsk, &mode);
        return;
    }
    social->fbLogin();
    connecting_ = true;
    setAskTitle("LIVE_POPUP_BTN_ASK_FRIEND_CONNECTING", false);
}

// Success gives the button back whoever began the log-in. A failure matters just when
// `connecting_` says one was awaited here; otherwise the title is left alone.
void RoadblockPopUp::onLoginEnd() {
    if (managers::FBManager::getInstance()->isLoggedIn()) {
        connecting_ = false;
        setAskTitle("LIVE_POPUP_BTN_ASK_FRIEND_IDLE", true);
    } else if (connecting_) {
        // A log-in that failed leaves the button to try again.
        connecting_ = false;
        setAskTitle("LIVE_POPUP_BTN_ASK_FRIEND_CONNECT", true);
    }
}

void RoadblockPopUp::onClickAdd(engine::Ref* /*sender*/, TouchType type) {
    if (type != TouchType::ENDED || !isShown()) return;
    gameUtils::SoundUtils::playClickEffect();
    // Set before the store is called, so a purchase that completes inside `buy` is already
    // recognised by `onPurchased`.
    buying_ = true;
    auto* store = managers::IAPManager::getInstance();
    store->buy(store->itemPassRoadblock);
}

// The store announces other products and purchases begun elsewhere too. The popup reacts when it
// is shown, asked for a purchase in this showing, and the product is the pass. The roadblock
// number is not touched here, just the map is made again.
void RoadblockPopUp::onPurchased(engine::EventCustom* event) {
    const auto* info = static_cast<const managers::TransactionInfo*>(event->getUserData());
    // The store has granted the pass already (its listener comes first).
    if (!isShown() || !buying_ || !info ||
        info->productName != managers::IAPManager::getInstance()->itemPassRoadblock)
        return;
    buying_ = false;
    hidden();
    SceneFactory::replaceWithMap();
}
