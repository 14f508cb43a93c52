/*
 * Fills the objective text and mode icons of a popup from the level held by `LevelXMLReader`,
 * which must therefore be loaded before `setDescription` is called. `initWithUI` looks up the
 * labels and icons once and fails if a required one is missing, so the setters use them unchecked;
 * the two labels from the other nodes are optional and tested at each use. The won popup's variant
 * reuses the two text lines for the earned money.
 */
#include "game/level/widgets/Description.h"

#include <algorithm>
#include <string>

#include "engine/ui/Helper.h"
#include "engine/ui/TextBMFont.h"
#include "game/content/LevelXMLReader.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/StringUtils.h"

namespace {

using gameUtils::StringUtils;

// Looks for "obj_1" to "obj_4" under the tagged child and stores them in slots 0 to 3. It stops at
// the first one missing, with the earlier slots already filled, so the group is usable only on
// true.
bool findGroup(engine::Node* icons, int tag, std::array<engine::ui::Widget*, 4>& group) {
    engine::Node* holder = LayoutParts::child(icons, tag);
    for (size_t i = 0; i < group.size(); ++i) {
        group[i] = LayoutParts::find(holder, "obj_" + std::to_string(i + 1));
        if (!group[i]) return false;
    }
    return true;
}

// A node's optional label: no node, or one without it, is fine.
engine::ui::TextBMFont* optionalLabel(engine::Node* node) {
    if (!node) return nullptr;
    return dynamic_cast<engine::ui::TextBMFont*>(
        engine::ui::Helper::seekWidgetByName(node, "starPrice_label"));
}

}  // namespace

Description* Description::createWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3) {
    return initOrNull(new Description(), node1, node2, node3);
}

PostGameDescription* PostGameDescription::createWithUI(engine::Node* node1, engine::Node* node2,
                                                       engine::Node* node3) {
    return initOrNull(new PostGameDescription(), node1, node2, node3);
}

bool Description::initWithUI(engine::Node* node1, engine::Node* node2, engine::Node* node3) {
    line1_ = LayoutParts::find<engine::ui::TextBMFont>(node1, "preGame_description");
    line2_ = LayoutParts::find<engine::ui::TextBMFont>(node1, "preGame2_description");
    if (!line1_ || !line2_) return false;
    engine::Node* icons = LayoutParts::child(node1, kIconsTag);
    if (!findGroup(icons, kIcons1Tag, icons1_) || !findGroup(icons, kIcons2Tag, icons2_)) return false;
    objective_ = optionalLabel(node2);
    boosters_ = optionalLabel(node3);
    return true;
}

engine::ui::Widget* Description::getIcon(int group, int index) const {
    // Icons count from 1 as in the layout names, so index 3 is slot 2. An index outside 1 to 4
    // makes `at` throw, and a group other than 1 means the second.
    return (group == 1 ? icons1_ : icons2_).at(index - 1);
}

// Hides the whole group before showing one, so repeated calls never leave two icons up. Index 0
// shows none; an index above 4 isn't checked.
void Description::showIcon(const std::array<engine::ui::Widget*, 4>& group, int index) {
    for (auto* icon : group)
        icon->setVisible(false);
    if (index >= 1) group[index - 1]->setVisible(true);
}

void Description::setGameIcon1(int mode) {
    showIcon(icons1_, mode == -1 ? 0 : 3);
}

void Description::setGameIcon2(int mode) {
    // Mode 0 gives "obj_1" and mode 1 gives "obj_4"; 0 as the index hides the group.
    showIcon(icons2_, mode == 0 ? 1 : mode == 1 ? 4 : 0);
}

void Description::setDescription(int goal, int moves) {
    const auto* level = LevelXMLReader::getInstance();
    // Ends in a space because it may be joined to the moves text below.
    const std::string money =
        LocalizedString::getString("PREGAME_POPUP_GET_MONEY", "[X]", StringUtils::formatIntToMoney(goal)) +
        " " + LocalizedString::getString("PREGAME_POPUP_IN_LESS") + " ";
    const std::string inMoves =
        LocalizedString::getString("PREGAME_POPUP_THAN") + " " +
        LocalizedString::getString("PREGAME_POPUP_MOVES", "[X]", std::to_string(moves));
    // Without a customer target the money and the moves take a line each. With one, they share the
    // first line and the second is left for the customers.
    if (level->mustServe == 0) {
        line1_->setString(money);
        line2_->setString(inMoves);
    } else {
        // Translations may bring spaces of their own, so a doubled space at a join is reduced to
        // one.
        line1_->setString(StringUtils::replaceString(money + inMoves, "  ", " "));
        std::string serve;
        // With five customers, a target of 3 reads "at least 3", while 5 or more takes the "serve
        // all" text, whose wording depends on the game mode.
        if (level->mustServe < static_cast<int>(level->customers.size())) {
            serve = LocalizedString::getString("PREGAME_POPUP_SERVE_AT_LEAST", "[X]",
                                               std::to_string(level->mustServe)) +
                    " " + LocalizedString::getString("PREGAME_POPUP_CUSTOMERS_ORDERS");
        } else {
            serve = level->gameMode == 1 ? LocalizedString::getString("PREGAME_POPUP_SERVE_ALL_MILKSHAKES")
                                         : LocalizedString::getString("PREGAME_POPUP_SERVE_ALL_CUSTOMER");
        }
        line2_->setString(serve);
    }
    if (objective_) objective_->setString(LocalizedString::getString("PREGAME_POPUP_OBJECTIVE"));
    if (boosters_) {
        boosters_->setString(LocalizedString::getString("PREGAME_POPUP_SELECT_BOOSTERS"));
        LocalizedString::adjustsLabelToFitWidth(boosters_, kBoostersWidth, false);
    }
    line1_->setScale(1.0f);
    // Each line is fitted by itself first, and the results are then evened out; sharing before
    // fitting would leave the lines at different sizes.
    LocalizedString::adjustsLabelToFitWidth(line1_, kLineWidth, true);
    LocalizedString::adjustsLabelToFitWidth(line2_, kLineWidth, true);
    shareScale();
}

void Description::shareScale() {
    // If one line needed 0.8 to fit and the other stayed at 1.0, both end at 0.8, which still fits
    // the width.
    const float scale = std::min(line1_->getScale(), line2_->getScale());
    line1_->setScale(scale);
    line2_->setScale(scale);
}

void PostGameDescription::setFinalDescription(int earned, int goal) {
    const std::string earnedText = StringUtils::formatIntToMoney(earned);
    const std::string amount = LocalizedString::getString("SIMBOL_MONEY", "[X]", earnedText) + " " +
                               LocalizedString::getString("POST_GAME_DESCRIPTION_OUT_OF") + " " +
                               LocalizedString::getString("SIMBOL_MONEY", "[X]", std::to_string(goal));
    // Takes the "$[X]" placeholder out of the earned text to leave only its words, because the
    // amount goes on the other line.
    const std::string caption = StringUtils::trim(
        StringUtils::replaceString(LocalizedString::getString("POST_GAME_DESCRIPTION_EARNED"), "$[X]", ""));
    bool captionEmpty = caption.empty();
    // Strictly above the goal, the single earned sentence says it all. Earning exactly the goal,
    // such as 500 of 500, still takes the "out of" form below.
    if (earned > goal) {
        line1_->setString(LocalizedString::getString("POST_GAME_DESCRIPTION_EARNED", "[X]", earnedText));
        line2_->setString("");
        captionEmpty = true;
    } else if (LocalizedString::getSystemLang() == "es") {
        // Spanish puts the words before the amount, so the two lines trade places.
        line1_->setString(caption);
        line2_->setString(amount);
    } else {
        line1_->setString(amount);
        line2_->setString(caption);
    }
    // Fits the first line only when the goal was passed or the caption has no words; with a
    // caption present, neither line is rescaled here.
    if (captionEmpty) LocalizedString::adjustsLabelToFitWidth(line1_, kEarnedWidth, true);
}
