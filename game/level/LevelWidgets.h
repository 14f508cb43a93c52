#pragma once

#include <string>

namespace engine {
class Node;
}

// The counter's look-ups in the widget layouts it loads, over the board's content services.
class LevelWidgets {
public:
    // The layout's root widget, or an empty node when the layout is missing (the reader has logged
    // it), so that callers go on with a placeholder.
    static engine::Node* load(const std::string& file);
    // Writes the text into the label at child tag `tag` of `holder` (a text, a bitmap-font text or a
    // label); a missing label is logged.
    static void setText(engine::Node* holder, int tag, const std::string& text);
    // The same on the label itself.
    static void setText(engine::Node* label, const std::string& text);
    // The text of the label at child tag `tag`, or "" when there is none.
    static std::string getText(engine::Node* holder, int tag);
    // The widget of that name below `root` (depth first), or null; a miss is logged.
    static engine::Node* find(engine::Node* root, const std::string& name);
};
