/*
 * Finds the title label in a layout and writes the title of the pre-game screen or the won popup
 * into it. The setters use the label directly, so they may run only after initWithUI has
 * succeeded.
 */
#include "game/level/widgets/Title.h"

#include "engine/ui/TextBMFont.h"
#include "game/content/LevelXMLReader.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"

Title* Title::createWithUI(engine::Node* node) {
    return initOrNull(new Title(), node);
}

PostGameTitle* PostGameTitle::createWithUI(engine::Node* node) {
    return initOrNull(new PostGameTitle(), node);
}

bool Title::initWithUI(engine::Node* node) {
    label_ = LayoutParts::find<engine::ui::TextBMFont>(node, "prePostGame_label");
    return label_ != nullptr;
}

void Title::setTitle(const std::string& text) {
    label_->setString(text);
}

// For level 12 the label shows the localized word, a space and "12".
void Title::setTitle() {
    setTitle(LocalizedString::getString("PREGAME_POPUP_TITLE_LEVEL") + " " +
             std::to_string(LevelXMLReader::getInstance()->level));
}

void PostGameTitle::setTitle() {
    setTitle(LocalizedString::getString("POST_GAME_TITLE_WIN"));
}
