#pragma once

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
}
namespace engine::ui {
class TextBMFont;
}

// The one place for look-ups in the widget layouts the board, the counter, the heads-up display and
// the popups are built from: loading a layout, parts by tag, widgets by name (depth first, so a
// part's "GUIComponent" is searched too) and the texts of their labels. A miss is logged and
// answers null, so that `initWithUI` can refuse a layout that lacks a part instead of failing later.
class LayoutParts {
public:
    // The layout's root widget (autoreleased), or an empty node named after the file when the layout
    // is missing (the reader has logged it), so that callers go on with a placeholder.
    static engine::Node* load(const std::string& file);
    // The same as `load`, made faster for a layout shown many times (an order's icons, a money
    // text): the layout is read once per path and each call answers a copy of it. A layout with
    // parts that are no widgets (which a copy would lose) is read again each time.
    static engine::Node* copy(const std::string& file);

    // The direct child of `parent` with the tag.
    static engine::Node* child(engine::Node* parent, int tag);
    // The child at `tag`, then its child at `inner`.
    static engine::Node* child(engine::Node* parent, int tag, int inner);

    template <typename T = engine::ui::Widget>
    static T* find(engine::Node* root, const std::string& name) {
        engine::ui::Widget* widget = engine::ui::Helper::seekWidgetByName(root, name);
        if (!widget) return nullptr;
        auto* typed = dynamic_cast<T*>(widget);
        if (!typed) engine::log("LayoutParts: widget '%s' is not of the expected kind", name.c_str());
        return typed;
    }

    // Every touch phase of the widget goes to the target's handler (which acts on the phases it wants).
    template <typename T>
    static void onTouch(engine::ui::Widget* widget, T* target,
                        void (T::*handler)(engine::Ref*, engine::ui::Widget::TouchEventType)) {
        widget->addTouchEventListener(
            [target, handler](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
                (target->*handler)(sender, type);
            });
    }

    // Shows or hides the child at `tag` (a missing one is logged).
    static void setVisible(engine::Node* parent, int tag, bool visible);

    // The text of a label of any kind (a text, a bitmap-font text or a label); other nodes are left
    // alone and answer "".
    static void setText(engine::Node* label, const std::string& text);
    static std::string getText(engine::Node* label);
    // The same on the label at child tag `tag` of `holder`; a missing label is logged when written
    // and answers "" when read.
    static void setTextAt(engine::Node* holder, int tag, const std::string& text);
    static std::string getTextAt(engine::Node* holder, int tag);

    // The bitmap-font label of the name shows the text; with a width it is fitted to it (times its
    // scale when `scaled`). Null when the label is missing.
    static engine::ui::TextBMFont* setText(engine::Node* root, const std::string& name,
                                           const std::string& text, float width = 0.0f, bool scaled = false);
};

// Keeps a part an owner made in the owner's pointer; false when it was not made.
template <typename T, typename Made>
bool keep(engine::RefPtr<T>& slot, Made* made) {
    slot = made;
    return static_cast<bool>(slot);
}

// The `createWithUI` of the level's widgets: runs `initWithUI` on a new object and hands it out
// autoreleased, or frees it and answers null when `initWithUI` refuses.
template <typename T, typename... Args>
T* initOrNull(T* object, Args&&... args) {
    if (!object->initWithUI(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}
