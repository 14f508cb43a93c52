/*
 * Loads widget layouts and reaches their parts by tag or name without making callers check every
 * step. A failed load gives an empty node, a failed look-up gives null, and the text helpers
 * accept null. Copies come from models read once per full path and kept for the whole process, so
 * repeated requests skip the file.
 */
#include "game/ui/LayoutParts.h"

#include <algorithm>
#include <unordered_map>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/utils/LocalizedString.h"

engine::Node* LayoutParts::load(const std::string& file) {
    if (engine::Node* widget = engine::ui::LayoutReader::widgetFromJsonFile(file)) return widget;
    // The reader logged why; an empty node keeps the callers going.
    engine::Node* placeholder = engine::Node::create();
    // The name makes later misses traceable: looking for part 5 in this node logs that there is no
    // part 5 under the missing file's name.
    placeholder->setName(file);
    return placeholder;
}

namespace {

// Whether a copy of the tree is the whole tree: widgets only.
bool copiesWhole(engine::Node* node) {
    // A single plain node at any depth makes the whole tree fail, while a widget without children
    // passes, since all_of is true for an empty range.
    if (!dynamic_cast<engine::ui::Widget*>(node)) return false;
    return std::all_of(node->getChildren().begin(), node->getChildren().end(),
                       [](engine::Node* child) { return copiesWhole(child); });
}

}  // namespace

engine::Node* LayoutParts::copy(const std::string& file) {
    // Read layouts by full path, so that a change of search paths reads the other file. Kept for the
    // process (never destroyed: the models outlive every scene).
    static auto* models = new std::unordered_map<std::string, engine::RefPtr<engine::ui::Widget>>();
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
    auto found = models->find(path);
    if (found == models->end()) {
        engine::Node* loaded = load(file);
        // The placeholder of a failed load is not a widget, so it is never stored and the next
        // call tries the file again. An empty path is not stored either, because different
        // unresolved files would share that key.
        if (path.empty() || !copiesWhole(loaded)) return loaded;
        // The cast holds because copiesWhole has just shown the root to be a widget. The map's
        // RefPtr keeps the model alive after its autorelease.
        found = models->emplace(path, static_cast<engine::ui::Widget*>(loaded)).first;
    }
    // Even the first caller gets a clone, so changes made to it cannot show up in later copies.
    return found->second->clone();
}

engine::Node* LayoutParts::child(engine::Node* parent, int tag) {
    if (!parent) {
        engine::log("LayoutParts: no layout to look for part %d in", tag);
        return nullptr;
    }
    engine::Node* found = parent->getChildByTag(tag);
    if (!found) engine::log("LayoutParts: no part %d under '%s'", tag, parent->getName().c_str());
    return found;
}

engine::Node* LayoutParts::child(engine::Node* parent, int tag, int inner) {
    engine::Node* outer = child(parent, tag);
    // Stops at a missing outer part, so that one miss is logged once and not again for the inner
    // look-up.
    return outer ? child(outer, inner) : nullptr;
}

void LayoutParts::setVisible(engine::Node* parent, int tag, bool visible) {
    if (engine::Node* part = child(parent, tag)) part->setVisible(visible);
}

engine::ui::TextBMFont* LayoutParts::setText(engine::Node* root, const std::string& name,
                                             const std::string& text, float width, bool scaled) {
    auto* label = find<engine::ui::TextBMFont>(root, name);
    if (!label) return nullptr;
    label->setString(text);
    // Fitted after the text is set, because the label's width depends on its text; a width of 0
    // skips the fitting.
    if (width > 0.0f) LocalizedString::adjustsLabelToFitWidth(label, width, scaled);
    return label;
}

void LayoutParts::setText(engine::Node* label, const std::string& text) {
    if (auto* widget = dynamic_cast<engine::ui::Text*>(label)) {
        widget->setString(text);
    } else if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(label)) {
        bitmap->setString(text);
    } else if (auto* plain = dynamic_cast<engine::Label*>(label)) {
        plain->setString(text);
    }
}

std::string LayoutParts::getText(engine::Node* label) {
    // A null label passes through all three casts as null and answers an empty text, which
    // getTextAt relies on when the holder or the child is missing.
    if (auto* widget = dynamic_cast<engine::ui::Text*>(label)) return widget->getString();
    if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(label)) return bitmap->getString();
    if (auto* plain = dynamic_cast<engine::Label*>(label)) return plain->getString();
    return "";
}

void LayoutParts::setTextAt(engine::Node* holder, int tag, const std::string& text) {
    // Looks the child up directly rather than through child(), so that a miss gives one log line
    // that includes the text that could not be shown.
    engine::Node* label = holder ? holder->getChildByTag(tag) : nullptr;
    if (!label) {
        engine::log("LayoutParts: no label at tag %d for \"%s\"", tag, text.c_str());
        return;
    }
    setText(label, text);
}

std::string LayoutParts::getTextAt(engine::Node* holder, int tag) {
    return getText(holder ? holder->getChildByTag(tag) : nullptr);
}
