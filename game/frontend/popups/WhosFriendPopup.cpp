/*
 * Binds the cells of the layout once in initWithUI, then refills them whenever show(level) runs:
 * the cells are hidden, and the friends the data manager returns for that level take them in order
 * until they run out. showPicture puts a friend's texture over the cell's frame under a fixed tag,
 * so the next filling can find and replace it. A show while the popup is up, or a close tap while
 * it is not, has no effect.
 */
#include "game/frontend/popups/WhosFriendPopup.h"

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/services/EventManager.h"
#include "game/services/facebook/PhotoLoader.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"
#include "game/utils/StringUtils.h"

namespace {

// The friend's picture over the frame, when it has been loaded: inset at the lower left and as large
// as the frame less the margin.
void showPicture(engine::Node* frame, const UserData& friendRecord) {
    // Cells are reused from one show to the next, so the old picture goes before the early returns
    // below. Otherwise a friend without a loaded photo would keep the face of the friend before.
    if (engine::Node* old = frame->getChildByTag(WhosFriendPopup::kPictureTag)) old->removeFromParent();
    if (!vavir::facebook::PhotoLoader::getInstance()->isPhotoExist(friendRecord.getId())) return;
    engine::Texture2D* texture = friendRecord.getTexture();
    // Both sizes are divisors in the scale below, so an empty texture must stop here.
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    engine::Sprite* picture = engine::Sprite::createWithTexture(texture);
    if (!picture) return;
    const engine::Size size = frame->getContentSize();
    picture->setAnchorPoint(engine::Vec2::ZERO);
    picture->setPosition(WhosFriendPopup::kPictureInset, WhosFriendPopup::kPictureInset);
    // Each axis is scaled on its own, so the picture fills the space whatever its shape: a frame
    // 245 wide and a texture 100 wide give (245 - 45) / 100 = 2.
    picture->setScaleX((size.width - WhosFriendPopup::kPictureMargin) /
                       static_cast<float>(texture->getPixelsWide()));
    picture->setScaleY((size.height - WhosFriendPopup::kPictureMargin) /
                       static_cast<float>(texture->getPixelsHigh()));
    frame->addChild(picture, 0, WhosFriendPopup::kPictureTag);
}

}  // namespace

bool WhosFriendPopup::initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton) {
    if (!MapPopup::initWithUI(layout, parent, closeButton)) return false;
    if (engine::Node* texts = LayoutParts::child(layout, TAG_TEXTS))
        LayoutParts::setText(texts, "whosPlaying_description",
                             LocalizedString::getString("WHOS_PLAYING_TITLE_DESC"));
    engine::Node* close = LayoutParts::child(layout, TAG_CLOSE);
    if (auto* button = close ? LayoutParts::find(close, "closeXBtn") : nullptr)
        LayoutParts::onTouch(button, this, &WhosFriendPopup::onClickContinue);
    engine::Node* cells = LayoutParts::child(layout, TAG_CELLS);
    // Without the cells' part the loop does not run and the entries stay null, which show() allows
    // for.
    for (size_t i = 0; cells && i < cells_.size(); ++i)
        cells_[i] = LayoutParts::child(cells, kCellTags[i]);
    return true;
}

void WhosFriendPopup::show(int level) {
    // Returning before level_ is set keeps getLevel() in step with the list on screen.
    if (isShown()) return;
    level_ = level;
    ModalLayoutPopup::show("");
    if (engine::Node* texts = LayoutParts::child(getLayout(), TAG_TEXTS))
        LayoutParts::setText(texts, "whosPlaying_title",
                             LocalizedString::getString("WHOS_PLAYING_TITLE") + " " + std::to_string(level));
    // An earlier show may have filled more cells: five friends, then two, would leave three stale
    // ones.
    for (engine::Node* cell : cells_) {
        if (cell) cell->setVisible(false);
    }
    filled_ = 0;
    for (UserData* user : managers::DataManager::getInstance()->getFriendsInLastLevel(level)) {
        if (filled_ == kCells) break;
        engine::Node* cell = cells_[static_cast<size_t>(filled_)];
        // The index moves on even when the layout lacks this cell, so its friend is left out and
        // the next friend gets the next cell.
        ++filled_;
        if (!cell) continue;
        cell->setVisible(true);
        LayoutParts::setText(cell, "userName_title", gameUtils::StringUtils::shortenName(user->getName()));
        if (engine::Node* frame = LayoutParts::find(cell, "userFrame_2")) showPicture(frame, *user);
    }
}

void WhosFriendPopup::onClickContinue(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    managers::EventManager::getInstance()->triggerUIInteraction("Exit", "Exit", "Button", "Map");
    gameUtils::SoundUtils::playClickEffect();
    hidden();
}
