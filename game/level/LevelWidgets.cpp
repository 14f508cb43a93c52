#include "game/level/LevelWidgets.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"

engine::Node* LevelWidgets::load(const std::string& file) {
    if (engine::Node* root = engine::ui::LayoutReader::widgetFromJsonFile(file)) return root;
    return engine::Node::create();
}

void LevelWidgets::setText(engine::Node* holder, int tag, const std::string& text) {
    engine::Node* label = holder ? holder->getChildByTag(tag) : nullptr;
    if (!label) {
        engine::log("LevelWidgets: no label at tag %d for \"%s\"", tag, text.c_str());
        return;
    }
    setText(label, text);
}

void LevelWidgets::setText(engine::Node* label, const std::string& text) {
    if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(label)) {
        bitmap->setString(text);
    } else if (auto* plain = dynamic_cast<engine::ui::Text*>(label)) {
        plain->setString(text);
    } else if (auto* engineLabel = dynamic_cast<engine::Label*>(label)) {
        engineLabel->setString(text);
    } else {
        engine::log("LevelWidgets: \"%s\" is not a text; \"%s\" not shown",
                    label ? label->getName().c_str() : "", text.c_str());
    }
}

std::string LevelWidgets::getText(engine::Node* holder, int tag) {
    engine::Node* label = holder ? holder->getChildByTag(tag) : nullptr;
    if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(label)) return bitmap->getString();
    if (auto* plain = dynamic_cast<engine::ui::Text*>(label)) return plain->getString();
    if (auto* engineLabel = dynamic_cast<engine::Label*>(label)) return engineLabel->getString();
    return "";
}

engine::Node* LevelWidgets::find(engine::Node* root, const std::string& name) {
    return root ? engine::ui::Helper::seekWidgetByName(root, name) : nullptr;
}
