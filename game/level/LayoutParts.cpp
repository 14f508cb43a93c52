/*
 * Finds parts of a loaded layout by tag or name and changes them. A failed tag lookup is logged
 * and gives null, and the setters then change nothing.
 */
#include "game/level/LayoutParts.h"

#include "engine/scene/Node.h"
#include "engine/ui/TextBMFont.h"
#include "game/utils/LocalizedString.h"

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
    // A missing outer part ends the search here, so the gap is logged once and not again for the
    // inner tag.
    engine::Node* outer = child(parent, tag);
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
    // A width of zero or less, say 0, skips the fitting.
    if (width > 0.0f) LocalizedString::adjustsLabelToFitWidth(label, width, scaled);
    return label;
}
