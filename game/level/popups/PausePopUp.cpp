/*
 * Connects the pause layout to the game's settings, lives and resume request. All parts are found
 * once in `initWithUI`, which fails if a needed one is missing, so the later methods use them
 * unchecked. `show` turns the game's input off and starts a fresh set of once-per-showing flags.
 * Closing only asks the game manager to resume; the popup goes away when `hidden` is called from
 * outside, which also turns input back on. In between, `setData` refreshes the lives from values
 * handed in.
 */
#include "game/level/popups/PausePopUp.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBMFont.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/level/popups/PauseGameOptionButton.h"
#include "game/level/widgets/Description.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

void reportOption(const char* option) {
    auto* analytics = managers::EventManager::getInstance();
    analytics->triggerOptions(analytics->names.ingameOptions, option);
}

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

PausePopUp* PausePopUp::createWithUI(engine::Node* root) {
    return initOrNull(new PausePopUp(), root);
}

PausePopUp::~PausePopUp() = default;

bool PausePopUp::initWithUI(engine::Node* root) {
    if (!Node::init() || !layout_.init(root, true)) return false;
    const auto* level = LevelXMLReader::getInstance();

    // The order must match the action constants, because the index is used as the type: 0 is
    // resume, 1 restart and 2 exit. `show` also picks the restart button by that index.
    const int tags[] = {kResumeTag, kRestartTag, kExitTag};
    for (int type = 0; type < 3; ++type) {
        options_[type] = PauseGameOptionButton::createWithUI(LayoutParts::child(root, tags[type]));
        if (!options_[type]) return false;
        options_[type]->setTypeAction(type, this);
    }

    engine::Node* titles = LayoutParts::child(root, kTitleTag);
    auto* levelTitle = LayoutParts::find<engine::ui::TextBMFont>(titles, "level_title");
    if (!LayoutParts::setText(titles, "paused_title", LocalizedString::getString("PAUSE_TITLE")) ||
        !levelTitle ||
        !LayoutParts::setText(LayoutParts::child(root, kEffectsTitleTag), "soundFx_title",
                              LocalizedString::getString("PAUSE_POPUP_FX_TITLE")) ||
        !LayoutParts::setText(LayoutParts::child(root, kMusicTitleTag), "music_title",
                              LocalizedString::getString("PAUSE_POPUP_MUSIC_TITLE")))
        return false;
    levelTitle->setString(LocalizedString::getString("PAUSE_POPUP_LEVEL_TITLE") + " " +
                          std::to_string(level->level));

    close_ = LayoutParts::find<engine::ui::Button>(LayoutParts::child(root, kCloseTag), "closeXBtn");
    if (!close_ || !initSliders(root) || !initLives(root)) return false;
    LayoutParts::onTouch(close_, this, &PausePopUp::onClose);

    description_ = Description::createWithUI(LayoutParts::child(root, kDescription1Tag),
                                             LayoutParts::child(root, kDescription2Tag), nullptr);
    if (!description_) return false;
    description_->setGameIcon1(level->gameMode);
    description_->setGameIcon2(level->gameMode);
    description_->setDescription(level->getStarGoal(0), level->moves);

    // The listener lives with the layout; it hears the back key only while the popup is shown.
    backKey_.addWithNode(root, game()->names.backButton, [this](engine::EventCustom* event) {
        // The key press is stopped even while the popup is disabled, so it goes no further during
        // closing.
        event->stopPropagation();
        // Passes the end-of-touch type because `onClose` ignores all others. `onClose` clears
        // `enabled_`, so a second press does nothing.
        if (enabled_) onClose(close_, engine::ui::Widget::TouchEventType::ENDED);
    });
    return true;
}

bool PausePopUp::initSliders(engine::Node* root) {
    effects_ = LayoutParts::find<engine::ui::Slider>(LayoutParts::child(root, kEffectsTag), "sliderObj");
    music_ = LayoutParts::find<engine::ui::Slider>(LayoutParts::child(root, kMusicTag), "sliderObj");
    if (!effects_ || !music_) return false;
    auto* data = managers::DataManager::getInstance();
    // The stored volume is a fraction and the slider works in whole percent, so 0.5 becomes 50.
    // Rounding keeps a product just under a whole number from being cut to the percent below.
    effects_->setPercent(static_cast<int>(std::lround(data->getEffectsVolume() * 100.0f)));
    music_->setPercent(static_cast<int>(std::lround(data->getMusicVolume() * 100.0f)));
    using Slider = engine::ui::Slider;
    // The slider is passed along with a flag for which volume it sets, so both share `onSlider`.
    effects_->addEventListener([this](engine::Ref*, Slider::EventType type) {
        if (type == Slider::EventType::ON_PERCENTAGE_CHANGED) onSlider(effects_, true);
    });
    music_->addEventListener([this](engine::Ref*, Slider::EventType type) {
        if (type == Slider::EventType::ON_PERCENTAGE_CHANGED) onSlider(music_, false);
    });
    return true;
}

bool PausePopUp::initLives(engine::Node* root) {
    engine::Node* box = LayoutParts::child(root, kLivesTag);
    livesAmount_ = LayoutParts::find<engine::ui::TextBMFont>(box, "livesAmount_label");
    livesIn_ = LayoutParts::find<engine::ui::TextBMFont>(box, "livesIn_label");
    livesButton_ = LayoutParts::find<engine::ui::Button>(box, "Button_1");
    // These are the parts that `setData` hides when the lives are full. The check below looks for
    // a null among them, which also covers `livesIn_`.
    livesExtras_ = {
        livesIn_, LayoutParts::find(box, "plusSign"), LayoutParts::find(box, "bg"),
        LayoutParts::setText(box, "moreLives_title", LocalizedString::getString("TOPBAR_MAP_MORE_IN"))};
    if (!livesAmount_ || !livesButton_ ||
        std::find(livesExtras_.begin(), livesExtras_.end(), nullptr) != livesExtras_.end())
        return false;
    LayoutParts::onTouch(livesButton_, this, &PausePopUp::onLivesClick);
    return true;
}

void PausePopUp::show() {
    if (shown_) return;
    // Input stays off until `hidden` runs, so each `show` needs its `hidden`.
    game()->inputEnabled = false;
    effectsReported_ = false;
    musicReported_ = false;
    resumeAsked_ = false;
    reportOption("show");
    // The restart button's hearts depend on `lifeTaken`, which may have changed since the popup
    // was built or last shown.
    options_[PauseGameOptionButton::kRestart]->setTypeAction(PauseGameOptionButton::kRestart, this);
    layout_.addTo(this);
    auto* ads = managers::EventManager::getInstance();
    ads->showInter(ads->names.pause);
    setEnabled(true);
    shown_ = true;
}

// Clears `shown_`, so that `setData` is ignored from here on and a later `show` can work again.
void PausePopUp::hidden() {
    shown_ = false;
    layout_.remove();
    game()->inputEnabled = true;
}

// `enabled_` mirrors the buttons' state for the back key, which doesn't pass through any button.
void PausePopUp::setEnabled(bool enabled) {
    enabled_ = enabled;
    for (const auto& option : options_)
        option->setEnabled(enabled);
    close_->setEnabled(enabled);
    livesButton_->setEnabled(enabled);
    effects_->setEnabled(enabled);
    music_->setEnabled(enabled);
}

void PausePopUp::setData(int lives, const std::string& timeText, bool /*full*/) {
    if (!shown_) return;
    // The life the first move took is still at stake: it is counted as the player's.
    const int shownLives = std::min(lives + (game()->lifeTaken ? 1 : 0), kMaxLives);
    // Labels are set only when their text changes: this runs every frame the popup shows.
    const std::string amount = std::to_string(shownLives);
    if (livesAmount_->getString() != amount) livesAmount_->setString(amount);
    // Judged on the corrected number: 4 lives plus the one at stake count as 5, so the timer and
    // plus sign are hidden, while 5 plus one is capped at 5. With 2 lives and none at stake, 2 is
    // shown along with the time.
    const bool full = shownLives >= kMaxLives;
    for (engine::Node* extra : livesExtras_)
        extra->setVisible(!full);
    // Full lives leave nothing to ask for, so the button stops taking touches.
    livesButton_->setTouchEnabled(!full);
    if (!full && livesIn_->getString() != timeText) livesIn_->setString(timeText);
}

// Nothing here runs on time; the changing labels are driven by `setData`.
void PausePopUp::update(float /*dt*/) {}

// Both the resume button and `onClose` end up here, and the flag lets just the first of them
// through until the next `show` clears it.
void PausePopUp::requestResume() {
    if (resumeAsked_) return;
    resumeAsked_ = true;
    game()->pauseGame(false);
}

void PausePopUp::onClose(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    // Everything is switched off before resuming is asked for, so no other option can be tapped
    // while the popup waits to be hidden.
    setEnabled(false);
    reportOption("close");
    gameUtils::SoundUtils::playClickEffect();
    requestResume();
}

void PausePopUp::onSlider(engine::ui::Slider* slider, bool effects) {
    auto* data = managers::DataManager::getInstance();
    // Turns whole percent back into the stored fraction, so 35 becomes 0.35.
    const float volume = static_cast<float>(slider->getPercent()) / 100.0f;
    // A reference, so setting it below marks the flag of the slider that moved. Dragging can bring
    // many changes, and just the first per slider and showing is reported, while each one sets the
    // volume.
    bool& reported = effects ? effectsReported_ : musicReported_;
    if (effects) {
        data->setEffectsVolume(volume);
    } else {
        data->setMusicVolume(volume);
    }
    if (!reported) reportOption(effects ? "FXChangeVolume" : "MusicChangeVolume");
    reported = true;
}

void PausePopUp::onLivesClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    // The event gets the address of this local, which is valid only until the function returns, so
    // a listener that needs the text later must copy it.
    std::string reason = "pause";
    dispatcher()->dispatchCustomEvent(game()->names.activateLivesMap, &reason);
}
