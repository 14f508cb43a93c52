/*
 * Presents one intro, named by an id such as "obstacle_7", and leads on to the level's pre-game
 * screen. showTitle, showText and showIcon each parse the id themselves and reset their own part
 * of the layout, so one popup can serve many intros. show sets none of this, so the caller must
 * run those three and setLevel as well. showText also records whether the intro is a booster, and
 * onClickClose relies on that flag and on level_ when Next is pressed.
 */
#include "game/frontend/popups/LevelIntroPopup.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <utility>
#include <vector>

#include "engine/ui/TextBMFont.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/SceneFactory.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

namespace {

// Each of these words serves three times: as the first part of an intro id, as a key of the text
// table and as the start of the icon widgets' names. Changing one breaks all three matches.
constexpr const char* kObstacle = "obstacle";
constexpr const char* kBooster = "booster";
constexpr const char* kGameMode = "gameMode";

// The name and the lines of each intro; what is not listed shows empty.
const std::map<std::pair<std::string, int>, std::vector<const char*>>& introTexts() {
    // The first key is the name and the rest are the lines, at most three. Obstacles 7 and 8 have
    // the same texts, just as they share an icon.
    static const std::map<std::pair<std::string, int>, std::vector<const char*>> texts = {
        {{kObstacle, 1}, {"OBSTACLE_FOODBOX_NAME", "OBSTACLE_FOODBOX_LINE1", "OBSTACLE_FOODBOX_LINE2"}},
        {{kObstacle, 2},
         {"OBSTACLE_PACKED_NAME", "OBSTACLE_PACKED_LINE1", "OBSTACLE_PACKED_LINE2", "OBSTACLE_PACKED_LINE3"}},
        {{kObstacle, 3}, {"OBSTACLE_FOODTRAY_NAME", "OBSTACLE_FOODTRAY_LINE1", "OBSTACLE_FOODTRAY_LINE2"}},
        {{kObstacle, 4}, {"OBSTACLE_DICE_NAME", "OBSTACLE_DICE_LINE1", "OBSTACLE_DICE_LINE2"}},
        {{kObstacle, 6},
         {"OBSTACLE_ROTTEN_NAME", "OBSTACLE_ROTTEN_LINE1", "OBSTACLE_ROTTEN_LINE2", "OBSTACLE_ROTTEN_LINE3"}},
        {{kObstacle, 7},
         {"OBSTACLE_BASKET_NAME", "OBSTACLE_BASKET_LINE1", "OBSTACLE_BASKET_LINE2", "OBSTACLE_BASKET_LINE3"}},
        {{kObstacle, 8},
         {"OBSTACLE_BASKET_NAME", "OBSTACLE_BASKET_LINE1", "OBSTACLE_BASKET_LINE2", "OBSTACLE_BASKET_LINE3"}},
        {{kBooster, 5000},
         {"DOUBLE_CASH_NAME", "DOUBLE_CASH_LINE1", "DOUBLE_CASH_LINE2", "DOUBLE_CASH_LINE3"}},
        {{kBooster, 5001}, {"MOOD_RESET_NAME", "MOOD_RESET_LINE1", "MOOD_RESET_LINE2", "MOOD_RESET_LINE3"}},
        {{kBooster, 5002}, {"SPECIAL_MIX_NAME", "SPECIAL_MIX_LINE1", "SPECIAL_MIX_LINE2"}},
        {{kBooster, 5003}, {"POWERPLAY_NAME", "POWERPLAY_LINE1", "POWERPLAY_LINE2", "POWERPLAY_LINE3"}},
        {{kGameMode, 1}, {"MILKSHAKE_NAME", "MILKSHAKE_LINE1", "MILKSHAKE_LINE2", "MILKSHAKE_LINE3"}},
    };
    return texts;
}

// Shows the group's icon of the index alone.
void showGroup(engine::Node* group, const std::string& kind, int icons, int index) {
    if (!group) return;
    group->setVisible(true);
    // Hides the other icons too, since an earlier intro may have left one visible. Widgets are
    // named from the kind and a number from 1, such as "obstacle_5"; an index outside the range
    // leaves the group visible with none of its icons.
    for (int i = 1; i <= icons; ++i) {
        if (auto* icon = LayoutParts::find(group, kind + "_" + std::to_string(i)))
            icon->setVisible(i == index);
    }
}

}  // namespace

// Splits at the first underscore and takes the rest as a whole number: "booster_5003" gives
// "booster" and 5003. Refused are an empty kind, an empty number, characters after the digits as
// in "obstacle_7x", and a number too large for an int. The kind itself is not checked, so callers
// must cope with an unknown one.
std::optional<LevelIntroPopup::Intro> LevelIntroPopup::parseId(const std::string& id) {
    const size_t cut = id.find('_');
    if (cut == std::string::npos || cut == 0 || cut + 1 >= id.size()) return std::nullopt;
    Intro intro;
    intro.kind = id.substr(0, cut);
    const char* first = id.data() + cut + 1;
    const char* last = id.data() + id.size();
    const auto [end, error] = std::from_chars(first, last, intro.number);
    if (error != std::errc() || end != last) return std::nullopt;
    return intro;
}

// Boosters count from 5000, so 5000 becomes icon 1 and 5003 becomes icon 4. Obstacles keep their
// number, except that 7 and 8 both use icon 5.
int LevelIntroPopup::convertIditem(int number, bool booster) {
    if (booster) return number - 4999;
    if (number == 7 || number == 8) return 5;
    return number;
}

// A layout without the next button is still accepted, but then nothing here closes the popup:
// createWithUI passes an empty close button name, so MapPopup binds none.
bool LevelIntroPopup::initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton) {
    if (!MapPopup::initWithUI(layout, parent, closeButton)) return false;
    engine::Node* next = LayoutParts::child(layout, TAG_NEXT);
    if (auto* button = next ? LayoutParts::find(next, "nextBtn") : nullptr)
        LayoutParts::onTouch(button, this, &LevelIntroPopup::onClickClose);
    if (next) LayoutParts::setText(next, "next_title", LocalizedString::getString("NEXT_BUTTON"));
    return true;
}

void LevelIntroPopup::showTitle(const std::string& id) {
    const std::optional<Intro> intro = parseId(id);
    engine::Node* titles = LayoutParts::child(getLayout(), TAG_TITLES);
    engine::Node* fresh = titles ? LayoutParts::child(titles, TAG_TITLE_NEW) : nullptr;
    engine::Node* booster = titles ? LayoutParts::child(titles, TAG_TITLE_BOOSTER) : nullptr;
    // Both titles are hidden before the id is looked at, so an id that cannot be parsed, or one of
    // an unknown kind, shows no title rather than the previous one.
    if (fresh) fresh->setVisible(false);
    if (booster) {
        booster->setVisible(false);
        LayoutParts::setText(booster, "booster_title", LocalizedString::getString("OBSTACLE_NEW_TITLE1"));
        LayoutParts::setText(booster, "unlocked_title", LocalizedString::getString("OBSTACLE_NEW_TITLE2"));
    }
    if (!intro) return;
    if (intro->kind == kBooster) {
        if (booster) booster->setVisible(true);
        return;
    }
    if (!fresh) return;
    if (intro->kind == kObstacle) {
        LayoutParts::setText(fresh, "newObstacle_title", LocalizedString::getString("OBSTACLE_NEW_TITLE"),
                             475.0f);
        fresh->setVisible(true);
    } else if (intro->kind == kGameMode) {
        LayoutParts::setText(fresh, "newObstacle_title", LocalizedString::getString("GAMEMODE_NEW_TITLE"),
                             475.0f);
        fresh->setVisible(true);
    }
}

// Must run before Next can be pressed, as onClickClose reads the flag set here.
void LevelIntroPopup::showText(const std::string& id) {
    const std::optional<Intro> intro = parseId(id);
    std::vector<const char*> keys;
    // Of the intro shown now only: a booster shown before must not keep an obstacle from being marked.
    boosterIntro_ = intro && intro->kind == kBooster;
    if (intro) {
        const auto found = introTexts().find({intro->kind, intro->number});
        if (found != introTexts().end()) keys = found->second;
    }
    auto text = [&keys](size_t index) {
        // Index 0 is the name and 1 to 3 are the lines. A missing entry gives an empty string,
        // which clears what an earlier intro wrote: obstacle 1 has two lines, so its third label
        // is emptied.
        return index < keys.size() ? LocalizedString::getString(keys[index]) : std::string();
    };
    if (engine::Node* name = LayoutParts::child(getLayout(), TAG_NAME))
        LayoutParts::setText(name, "newItem_title", text(0), 440.0f);
    engine::Node* lines = LayoutParts::child(getLayout(), TAG_LINES);
    if (!lines) return;
    static constexpr std::array<const char*, 3> kLines = {"newItem1_description", "newItem2_description",
                                                          "newItem3_description_0"};
    std::vector<engine::ui::TextBMFont*> labels;
    for (size_t i = 0; i < kLines.size(); ++i) {
        if (auto* label = LayoutParts::find<engine::ui::TextBMFont>(lines, kLines[i])) {
            // An earlier, longer text may have left the label shrunk, so each fit starts from full
            // size.
            label->setScale(1.0f);
            label->setString(text(i + 1));
            LocalizedString::adjustsLabelToFitWidth(label, 520.0f, false);
            labels.push_back(label);
        }
    }
    if (labels.empty()) return;
    // Lines of one text read alike: all take the smallest scale.
    const float smallest = (*std::min_element(labels.begin(), labels.end(), [](const auto* a, const auto* b) {
                               return a->getScale() < b->getScale();
                           }))->getScale();
    for (auto* label : labels)
        label->setScale(smallest);
}

void LevelIntroPopup::showIcon(const std::string& id) {
    engine::Node* layout = getLayout();
    // At most one group is shown again below, so all four are hidden first, whatever the id.
    for (int tag : {TAG_OBSTACLE_ICONS, TAG_BOOSTER_ICONS, TAG_POWER_PLAY_ICONS, TAG_MODE_ICONS}) {
        if (engine::Node* group = LayoutParts::child(layout, tag)) group->setVisible(false);
    }
    const std::optional<Intro> intro = parseId(id);
    if (!intro) return;
    if (intro->kind == kObstacle) {
        showGroup(LayoutParts::child(layout, TAG_OBSTACLE_ICONS), kObstacle, 6,
                  convertIditem(intro->number, false));
    } else if (intro->kind == kBooster && intro->number == 5003) {
        // Booster 5003 converts to icon 4, but the ordinary booster group is searched only up to
        // 3. It needs its own group, where icons 1 to 3 are hidden.
        showGroup(LayoutParts::child(layout, TAG_POWER_PLAY_ICONS), kBooster, 4,
                  convertIditem(intro->number, true));
    } else if (intro->kind == kBooster) {
        showGroup(LayoutParts::child(layout, TAG_BOOSTER_ICONS), kBooster, 3,
                  convertIditem(intro->number, true));
    } else if (intro->kind == kGameMode) {
        showGroup(LayoutParts::child(layout, TAG_MODE_ICONS), kGameMode, 1, intro->number);
    }
}

void LevelIntroPopup::show() {
    ModalLayoutPopup::show("");
    managers::EventManager::getInstance()->showInter("IAP Store");
}

// The check for being shown makes a second tap do nothing once the first has hidden the popup.
void LevelIntroPopup::onClickClose(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || !isShown()) return;
    gameUtils::SoundUtils::playClickEffect();
    if (!boosterIntro_) {
        // The intro is marked under the id that the game settings associate with the level, which
        // need not be the level's own number.
        const int owner = GameXMLReader::getInstance()->getLevelIntroIdAssociated(level_);
        managers::DataManager::getInstance()->getMe()->setLevelIntro(owner, true, true);
    }
    // Read afresh: a level played before in this process may have changed its records.
    LevelXMLReader::getInstance()->level = -1;
    // The level is loaded before the pre-game scene is made, so that scene finds the new level's
    // data in the shared reader.
    LevelXMLReader::getInstance()->load(level_);
    SceneFactory::replaceWithPreGame();
    hidden();
}
