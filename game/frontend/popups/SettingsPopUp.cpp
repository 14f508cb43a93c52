/*
 * Binds the settings layout's sliders and buttons to the volume store, the mail, store and game
 * services, and reports each use as a map option or interaction. initWithUI must succeed first,
 * since show and the slider handlers use both sliders without a null check. show then fills in
 * volumes and translated texts. Every tap and slider change is ignored unless the popup is shown
 * and the game manager's settingsEnabled is set. That flag is the real lock, while the two
 * activate and deactivate events, handled in onEvent, switch the widgets themselves.
 */
#include "game/frontend/popups/SettingsPopUp.h"

#include "engine/ui/TextBMFont.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/services/EventManager.h"
#include "game/services/FBManager.h"
#include "game/services/GCManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

using TouchType = engine::ui::Widget::TouchEventType;

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

void report(const std::string& option) {
    managers::EventManager::getInstance()->triggerOptions("mapOptions", option);
}

// The width as drawn in the parent's space: content size ignores the node's own scale, so 200 wide
// at scale 0.5 counts as 100.
float widthOf(const engine::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

}  // namespace

// The listeners' lambdas capture this but are attached to the layout node, so they are removed
// before the popup's members go away.
SettingsPopUp::~SettingsPopUp() {
    listeners_.clear();
}

// The sliders and the social button are required and their absence fails the setup; the other
// buttons are optional. A false return can leave some members already set, so a popup that failed
// here must not be shown.
bool SettingsPopUp::initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton) {
    if (!MapPopup::initWithUI(layout, parent, closeButton)) return false;
    effects_ = LayoutParts::find<engine::ui::Slider>(LayoutParts::child(layout, TAG_EFFECTS), "sliderObj");
    music_ = LayoutParts::find<engine::ui::Slider>(LayoutParts::child(layout, TAG_MUSIC), "sliderObj");
    if (!effects_ || !music_) return false;
    social_ = SettingsFBButton::createWithUI(LayoutParts::child(layout, TAG_SOCIAL));
    if (!social_) return false;
    buttons_ = {wire(TAG_CLOSE, "closeXBtn", &SettingsPopUp::onClickClose),
                wire(TAG_SUPPORT, "custSupport_btn", &SettingsPopUp::onClickSupport),
                wire(TAG_MORE_GAMES, "moreGames_btn", &SettingsPopUp::onClickMoreGames),
                wire(TAG_GAME_CENTER, "gameCenter_btn", &SettingsPopUp::onClickGCenter),
                wire(TAG_ACHIEVEMENTS, "achievements_btn", &SettingsPopUp::onClickGPlayAchievements),
                wire(TAG_LEADERBOARDS, "leaderboards_btn", &SettingsPopUp::onClickGPlayLeaderboards)};
    // wire gives null for a button the layout lacks. Those entries are dropped because onEvent
    // dereferences every element without a check.
    std::erase(buttons_, nullptr);
    effects_->addEventListener(
        [this](engine::Ref* sender, engine::ui::Slider::EventType type) { changeSliderFx(sender, type); });
    music_->addEventListener(
        [this](engine::Ref* sender, engine::ui::Slider::EventType type) { changeSliderMusic(sender, type); });
    const auto& names = game()->names;
    for (const std::string* name : {&names.deactivateExitSettingMap, &names.activateExitSettingMap})
        listeners_.addWithNode(layout, *name, [this](engine::EventCustom* event) { onEvent(event); });
    // The back key follows the same lock as the taps, so it cannot close the popup while
    // settingsEnabled is off. It calls close directly and therefore makes no click sound.
    closeOnBackKey([this] {
        if (game()->settingsEnabled) close();
    });
    return true;
}

engine::ui::Widget* SettingsPopUp::wire(int tag, const char* name,
                                        void (SettingsPopUp::*handler)(engine::Ref*, TouchType)) {
    engine::ui::Widget* button = LayoutParts::find(LayoutParts::child(getLayout(), tag), name);
    if (button) LayoutParts::onTouch(button, this, handler);
    return button;
}

// Returning early when already shown keeps a second call from reporting "show" twice or resetting
// the once-per-showing slider flags in the middle of a showing.
void SettingsPopUp::show() {
    if (isShown()) return;
    report("show");
    effectsReported_ = false;
    musicReported_ = false;
    ModalLayoutPopup::show("");
    auto* data = managers::DataManager::getInstance();
    // Volumes are stored as fractions and the sliders take whole percents. Adding 0.5 before the
    // cast rounds to the nearest: 0.756 becomes 76.1 and then 76, where a bare cast would give 75.
    effects_->setPercent(static_cast<int>(data->getEffectsVolume() * 100.0f + 0.5f));
    music_->setPercent(static_cast<int>(data->getMusicVolume() * 100.0f + 0.5f));

    engine::Node* layout = getLayout();
    auto text = [layout](int tag, const char* name, const char* key, float width = 0.0f) {
        LayoutParts::setText(LayoutParts::child(layout, tag), name, LocalizedString::getString(key), width);
    };
    text(TAG_EFFECTS_TITLE, "soundFx_title", "SETTINGS_POPUP_FX_TITLE");
    text(TAG_TITLE, "settingsTitle", "SETTINGS_TITLE");
    text(TAG_MUSIC_TITLE, "music_title", "SETTINGS_POPUP_MUSIC_TITLE");
    text(TAG_SUPPORT, "custSupport_title", "SETTINGS_POPUP_BTN_SUPPORT");
    text(TAG_MORE_GAMES, "moreGames_title", "SETTINGS_POPUP_BTN_MORE");
    text(TAG_GAME_CENTER, "gameCenter_title", "GAME_CENTER");
    text(TAG_ACHIEVEMENTS, "achievements_txt", "ACHIEVEMENTS", kServiceTextWidth);
    text(TAG_LEADERBOARDS, "leaderboards_txt", "LEADERBOARDS", kServiceTextWidth);
    // The button's parent is hidden rather than the button, so everything else under that parent
    // disappears with it. This is repeated at each showing.
    if (engine::ui::Widget* gameCenter =
            LayoutParts::find(LayoutParts::child(layout, TAG_GAME_CENTER), "gameCenter_btn");
        gameCenter && gameCenter->getParent())
        gameCenter->getParent()->setVisible(false);
    // Must come after the texts are set, because placeBeside measures the labels and their widths
    // change with the language.
    placeBeside(TAG_SUPPORT, "custSupport_btn", "custSupport_title", "custSup_icon");
    placeBeside(TAG_ACHIEVEMENTS, "achievements_btn", "achievements_txt", "googlePlay_icon");
    placeBeside(TAG_LEADERBOARDS, "leaderboards_btn", "leaderboards_txt", "google_icon");
    managers::EventManager::getInstance()->showInter("Settings");
}

// Works in one coordinate space and assumes centred anchors. With the button at x 100, an icon 40
// wide and a label 120 wide, the label goes to 120 and the icon to 120 - 60 - 20 = 40. Together
// they span 20 to 180, whose middle is 100. If a widget is missing, nothing is moved.
void SettingsPopUp::placeBeside(int tag, const char* button, const char* label, const char* icon) {
    engine::Node* part = LayoutParts::child(getLayout(), tag);
    engine::ui::Widget* base = LayoutParts::find(part, button);
    engine::ui::Widget* text = LayoutParts::find(part, label);
    engine::ui::Widget* picture = LayoutParts::find(part, icon);
    if (!base || !text || !picture) return;
    // Label and icon centred together on the button, the icon on the left.
    text->setPositionX(base->getPositionX() + widthOf(picture) / 2.0f);
    picture->setPositionX(text->getPositionX() - widthOf(text) / 2.0f - widthOf(picture) / 2.0f);
}

// Any name other than the activate event counts as disabling, which holds because initWithUI
// registers only these two.
void SettingsPopUp::onEvent(engine::EventCustom* event) {
    const bool enable = event->getEventName() == game()->names.activateExitSettingMap;
    for (engine::ui::Widget* button : buttons_) {
        button->setEnabled(enable);
        button->setBright(enable);
    }
    music_->setEnabled(enable);
}

// Has a side effect: a true result has already played the click. Callers therefore test isShown()
// first, so a hidden popup stays silent.
bool SettingsPopUp::acts(TouchType type) {
    if (type != TouchType::ENDED || !game()->settingsEnabled) return false;
    gameUtils::SoundUtils::playClickEffect();
    return true;
}

void SettingsPopUp::onClickClose(engine::Ref* /*sender*/, TouchType type) {
    if (isShown() && acts(type)) close();
}

// Shared by the close button and the back key, so both report "close" before the popup is hidden.
void SettingsPopUp::close() {
    report("close");
    hidden();
}

void SettingsPopUp::onClickSupport(engine::Ref* /*sender*/, TouchType type) {
    if (!isShown() || !acts(type)) return;
    auto* social = managers::FBManager::getInstance();
    managers::EventManager::getInstance()->sendMail(social->getUserId(), social->getUserName());
}

void SettingsPopUp::onClickMoreGames(engine::Ref* /*sender*/, TouchType type) {
    if (!isShown() || !acts(type)) return;
    managers::EventManager::getInstance()->triggerUIInteraction("More Games", "MoreGames", "Button", "Map");
    managers::EventManager::getInstance()->showMoreApps();
}

void SettingsPopUp::onClickGCenter(engine::Ref* /*sender*/, TouchType type) {
    if (!isShown() || !acts(type)) return;
    auto* services = managers::GCManager::getInstance();
    services->showLeaderBoard(services->getLeaderboardId());
}

void SettingsPopUp::onClickGPlayLeaderboards(engine::Ref* /*sender*/, TouchType type) {
    if (!isShown() || !acts(type)) return;
    auto* services = managers::GCManager::getInstance();
    services->showLeaderBoard(services->getLeaderboardId());
}

void SettingsPopUp::onClickGPlayAchievements(engine::Ref* /*sender*/, TouchType type) {
    if (!isShown() || !acts(type)) return;
    managers::GCManager::getInstance()->showAchievements();
}

// Dragging can raise many change events. Each one stores the new volume, 37 percent as 0.37, but
// only the first of a showing is reported. The store comes before the flag check so that later
// changes still take effect.
void SettingsPopUp::changeSliderFx(engine::Ref* /*sender*/, engine::ui::Slider::EventType type) {
    if (type != engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED || !isShown() ||
        !game()->settingsEnabled)
        return;
    managers::DataManager::getInstance()->setEffectsVolume(static_cast<float>(effects_->getPercent()) /
                                                           100.0f);
    if (effectsReported_) return;
    effectsReported_ = true;
    report("FXVolumeChange");
}

// Works like changeSliderFx with its own flag, so moving both sliders in one showing gives two
// reports, one for each.
void SettingsPopUp::changeSliderMusic(engine::Ref* /*sender*/, engine::ui::Slider::EventType type) {
    if (type != engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED || !isShown() ||
        !game()->settingsEnabled)
        return;
    managers::DataManager::getInstance()->setMusicVolume(static_cast<float>(music_->getPercent()) / 100.0f);
    if (musicReported_) return;
    musicReported_ = true;
    report("MusicVolumeChange");
}
