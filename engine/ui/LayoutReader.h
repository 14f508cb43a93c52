#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Widget;

// Builds node and widget trees from layout files (JSON, schema in assets/README.md, "Layouts").
//
// A scene file is a tree of nodes, usually plain nodes with integer tags; any node may carry a
// widget tree under "GUIComponent", which becomes the node's first child, so that `getChildByTag`
// on the node and `Helper::seekWidgetByName` reach into it. A widget file is a tree whose root is
// a widget. Both are the same schema; the loaders differ only in what they answer.
//
// Every call reads the file again and builds a new, independent tree (autoreleased). A missing or
// unreadable file, or one that is not a layout, is logged with its name and answers null; a bad
// entry inside is logged and skipped (an unknown type is built as a plain node).
class LayoutReader {
public:
    // Layouts nested deeper than this are cut there (logged).
    static constexpr int kMaxDepth = 64;

    static Node* createNodeWithSceneFile(const std::string& file);
    // Null also when the root is not a widget.
    static Widget* widgetFromJsonFile(const std::string& file);
    // The same from JSON text; `source` names it in log lines.
    static Node* createNodeFromJsonString(const std::string& json, const std::string& source);

    // The widget tree a scene node carries as its "GUIComponent", or null.
    static Widget* getGUIComponent(Node* node);
};

}  // namespace engine::ui
