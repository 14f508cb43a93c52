/*
 * Opening the popup writes the id line and the localized titles and restarts the tap count. A
 * single touch listener serves all the hidden areas: it tests the touch against named widgets in
 * turn, the id line first, and claims it on a hit. The data wipe runs only from the callback of a
 * native question box, whose id is kept while the question is open.
 */
#include "game/frontend/popups/CreditsPopUp.h"

#include <algorithm>
#include <iterator>

#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/UserDefault.h"
#include "game/content/GameXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/services/FBManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/CommonUtils.h"
#include "game/utils/EnvironmentUtils.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

// The credits panel's titles and their texts.
constexpr const char* kTitles[][2] = {
    {"credits_title", "CREDITS_TITLE"},           {"directedBy_title", "CREDITS_DIRECTED_BY"},
    {"producer_title", "CREDITS_PRODUCER"},       {"artDirector_title", "CREDITS_ART_DIRECTOR"},
    {"gameDesign_title", "CREDITS_GAME_DESIGN"},  {"art_title", "CREDITS_ART"},
    {"programming_title", "CREDITS_PROGRAMMING"}, {"gameSound_title", "CREDITS_GAME_SOUND"},
    {"andMusic_title", "CREDITS_AND_MUSIC"},      {"svpGame_title", "CREDITS_SVP_GAME"},
    {"development_title", "CREDITS_DEVELOPMENT"}, {"producer2_title", "CREDITS_PRODUCER"},
};

// The touch lies on the widget, measured in its parent's space.
bool hits(engine::Node* root, const char* name, engine::Touch* touch) {
    // Searches by name at each touch, so a widget missing from the layout simply never counts as
    // hit.
    engine::ui::Widget* widget = LayoutParts::find(root, name);
    if (!widget || !widget->getParent() || !widget->isVisible()) return false;
    // A bounding box is expressed in the parent's coordinates, so the touch must be converted by
    // the parent and not by the widget itself.
    return widget->getBoundingBox().containsPoint(widget->getParent()->convertTouchToNodeSpace(touch));
}

}  // namespace

// The listener's callback and the box's callback both capture this popup, so neither may outlive
// it.
CreditsPopUp::~CreditsPopUp() {
    touches_.clear();
    // A question whose popup has gone is never answered.
    if (wipeBox_ != 0) engine::dismissMessageBox(wipeBox_);
}

bool CreditsPopUp::initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton) {
    if (!MapPopup::initWithUI(layout, parent, closeButton)) return false;
    engine::ui::Widget* logo = LayoutParts::find(layout, "pellbrookLogo");
    // The logo carries the listener for every touch area, the id line included, so the popup
    // cannot work without it.
    if (!logo) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch for which onTouchBegan() returns true goes no further; one for which it returns
    // false is passed on to other listeners.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBegan(touch); };
    // Heard on the logo, so only while the popup is shown.
    touches_.addWithNode(logo, listener);
    closeOnBackKey([this] { hidden(); });
    return true;
}

void CreditsPopUp::show() {
    if (isShown()) return;
    ModalLayoutPopup::show("");
    // The fifteen taps must therefore fall within one opening of the popup.
    taps_ = 0;
    auto* social = managers::FBManager::getInstance();
    // For a user id of 42 and version 1.3 the line reads "USER ID: 42 v1.3", or "FB ID: 42 v1.3"
    // when logged in to the social network.
    const std::string id = std::string(social->isLoggedIn() ? "FB ID: " : "USER ID: ") + social->getUserId() +
                           " v" + CommonUtils::getBundleVersion();
    LayoutParts::setText(getLayout(), "userID_description", id);
    engine::Node* panel = LayoutParts::child(getLayout(), TAG_PANEL);
    for (const auto& [name, key] : kTitles)
        LayoutParts::setText(panel, name, LocalizedString::getString(key));
}

// For example "" gives "en", "en" gives "es", and both "pt" and an unlisted "ja" give "".
std::string CreditsPopUp::nextLanguage(const std::string& stored) {
    const auto* found = std::find(std::begin(kLanguages), std::end(kLanguages), stored);
    // The not-found test must come first, since stepping on from the end of the array would be
    // invalid.
    if (found == std::end(kLanguages) || std::next(found) == std::end(kLanguages)) return kLanguages[0];
    return *std::next(found);
}

// Returns whether the touch was claimed. The order matters: the id line is tested before the check
// for development aids, so it works in every build.
bool CreditsPopUp::onTouchBegan(engine::Touch* touch) {
    if (!isShown()) return false;
    engine::Node* layout = getLayout();
    if (hits(layout, "userID_description", touch)) {
        // Equality lets only the fifteenth tap ask. Later taps go on counting without asking
        // again, so after a "no" the popup must be closed and reopened to start over.
        if (++taps_ == kWipeTaps) {
            gameUtils::SoundUtils::playClickEffect();
            askToWipe();
        }
        return true;
    }
    // The areas below need both this check at run time and the compile-time switch that follows.
    if (!gameUtils::EnvironmentUtils::getInstance()->hasDevelopmentAids()) return false;
#if MOXIBAN_DEV_AIDS
    if (hits(layout, "pellbrookLogo", touch)) {
        gameUtils::SoundUtils::playClickEffect();
        managers::DataManager::getInstance()->getMe()->addLife(true);
        hidden();
        return true;
    }
    if (hits(layout, "QuorvaneLogo", touch)) {
        gameUtils::SoundUtils::playClickEffect();
        auto* data = managers::DataManager::getInstance();
        data->unlockAllLevels();
        UserData* me = data->getMe();
        const int roadblocks = static_cast<int>(GameXMLReader::getInstance()->getRoadblocks().size());
        me->setRoadblock(me->getRoadblock() + roadblocks, true, true);
        hidden();
        return true;
    }
    // Each tap moves one language on. Unlike the logos, the title leaves the popup open, so it can
    // be tapped repeatedly.
    if (hits(layout, "credits_title", touch)) {
        LocalizedString::setStoredLang(
            nextLanguage(engine::UserDefault::getInstance()->getStringForKey("lang")));
        return true;
    }
#endif
    return false;
}

// At most one question is open at a time; a nonzero id means it still waits.
void CreditsPopUp::askToWipe() {
    if (wipeBox_ != 0) return;
    wipeBox_ = engine::MessageBoxConfirm(
        "Delete all your progress on this device, at the game's server and on the social network?",
        "Clear Data", [this](bool yes) {
            // Cleared for either answer and before the wipe starts, so nothing the wipe sets off
            // finds an answered box still marked as waiting.
            wipeBox_ = 0;
            if (yes) managers::DataManager::getInstance()->clear();
        });
}
