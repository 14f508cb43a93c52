/*
 * One popup serves two notices. show() picks the form, swaps the holders, fills in that form's
 * texts and remembers the choice in storage_. The continue button reads storage_ to decide whether
 * only a flag is cleared or the game's settings and map are also reloaded. Either way it ends by
 * announcing a map refresh.
 */
#include "game/frontend/popups/DownloadPopup.h"

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextBMFont.h"
#include "game/content/GameXMLReader.h"
#include "game/content/MapXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/services/DownloadManager.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

// The panel is required because all later lookups start from it. The button and its title are
// optional, and each use of them is guarded.
bool DownloadPopup::initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton) {
    if (!MapPopup::initWithUI(layout, parent, closeButton)) return false;
    panel_ = LayoutParts::child(layout, TAG_PANEL);
    if (!panel_) {
        engine::log("DownloadPopup: the layout has no part %d", TAG_PANEL);
        return false;
    }
    continue_ = LayoutParts::find(panel_, "greenBtn");
    if (continue_) {
        LayoutParts::onTouch(continue_, this, &DownloadPopup::onClickContinue);
        // The title gets 1001, one above the button's 1000, so the button does not cover its own
        // caption.
        continue_->setLocalZOrder(kButtonZ);
    }
    if (auto* title = LayoutParts::setText(panel_, "continueBtn_title",
                                           LocalizedString::getString("DOWNLOAD_BTN_CONTINUE")))
        title->setLocalZOrder(kButtonTitleZ);
    return true;
}

void DownloadPopup::setTexts(const char* name, const char* key) {
    LayoutParts::setText(panel_, name, LocalizedString::getString(key));
}

// A call while the popup is open is dropped, including its argument, so storage_ keeps matching
// the form on screen.
void DownloadPopup::show(bool storage) {
    if (isShown()) return;
    storage_ = storage;
    // onClickContinue() disables the button, so it has to be enabled again for the next opening.
    if (continue_) continue_->setEnabled(true);
    // The other form's holder is hidden explicitly, since an earlier opening may have left it
    // visible.
    if (auto* holder =
            LayoutParts::find(panel_, storage ? "downloadContent_holder" : "storageContent_holder"))
        holder->setVisible(false);
    if (auto* holder =
            LayoutParts::find(panel_, storage ? "storageContent_holder" : "downloadContent_holder"))
        holder->setVisible(true);
    if (storage) {
        setTexts("storageSpace1_title", "STORAGE_TITLE_1");
        setTexts("storageSpace2_title", "STORAGE_TITLE_2");
        // For i = 3 the widget "storage3_description" gets the text of "STORAGE_DESC_3".
        for (int i = 1; i <= 6; ++i) {
            const std::string n = std::to_string(i);
            // The joined strings are temporaries that live until the call returns, so setTexts()
            // may use the pointers but must not keep them.
            setTexts(("storage" + n + "_description").c_str(), ("STORAGE_DESC_" + n).c_str());
        }
    } else {
        setTexts("download1_title", "DOWNLOAD_TITLE_1");
        setTexts("download2_title", "DOWNLOAD_TITLE_2");
        // This form has three descriptions where the storage form has six, named by the same
        // pattern.
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            setTexts(("download" + n + "_description").c_str(), ("DOWNLOAD_DESC_" + n).c_str());
        }
    }
    ModalLayoutPopup::show(storage ? "storage" : "download");
}

// The order of the steps matters: the flag is cleared, the new content is loaded, the data manager
// refreshes its copies, and only then is the event sent. As the event ends this popup, no member
// may be used after it.
void DownloadPopup::onClickContinue(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    // Disabled at once, so a second tap cannot start the reload again.
    if (continue_) continue_->setEnabled(false);
    managers::EventManager::getInstance()->triggerUIInteraction("Continue", "Continue", "Button", "Map");
    gameUtils::SoundUtils::playClickEffect();
    auto* downloads = managers::DownloadManager::getInstance();
    if (storage_) {
        // Too little space means no new files to read, so the readers keep what they have.
        downloads->setNotEnoughSpace(false);
    } else {
        downloads->setNewContentReady(false);
        // The installed copies stand first in the search paths, so these reads take the new content.
        auto* settings = GameXMLReader::getInstance();
        auto* map = MapXMLReader::getInstance();
        // Both readers drop their old contents before either loads again, so neither mixes old
        // entries with new ones.
        settings->dispose();
        map->dispose();
        settings->load("game.xml");
        map->load(MapXMLReader::kFileName);
        // The data manager keeps its own copies of the level count and the roadblocks.
        managers::DataManager::getInstance()->refreshGameSettings();
    }
    // The map rebuilds itself, which ends this popup.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        managers::GameManager::getInstance()->names.refreshMap);
}
