/*
 * Passes widget loading, look-ups and text access for the counter on to the board's content
 * services and the UI helper, and deals with null holders and roots on the way.
 */
#include "game/level/LevelWidgets.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "game/board/BoardContent.h"

engine::Node* LevelWidgets::load(const std::string& file) {
    return boardcontent::loadLayout(file);
}

void LevelWidgets::setText(engine::Node* holder, int tag, const std::string& text) {
    // A null holder and a missing tag both end as a null label, so one check and one log line
    // cover both.
    engine::Node* label = holder ? holder->getChildByTag(tag) : nullptr;
    if (!label) {
        engine::log("LevelWidgets: no label at tag %d for \"%s\"", tag, text.c_str());
        return;
    }
    setText(label, text);
}

void LevelWidgets::setText(engine::Node* label, const std::string& text) {
    boardcontent::setText(label, text);
}

std::string LevelWidgets::getText(engine::Node* holder, int tag) {
    return boardcontent::getText(holder ? holder->getChildByTag(tag) : nullptr);
}

engine::Node* LevelWidgets::find(engine::Node* root, const std::string& name) {
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}
