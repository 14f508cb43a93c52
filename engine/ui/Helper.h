#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

class Widget;

// Lookups in widget trees.
class Helper {
public:
    // The first widget with the name or tag, depth first from `root` (which counts itself), through
    // every node below it: a scene node's "GUIComponent" and a scroll view's inner container
    // included. A miss is logged and answers null.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
};

}  // namespace engine::ui
