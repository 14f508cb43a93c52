/*
 * Searches a node tree for the first widget that fits a name or tag. Both lookups hand a test to
 * seek and log a miss themselves, once, after the whole tree has been walked.
 */
#include "engine/ui/Helper.h"

#include <functional>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {

Widget* seek(Node* node, const std::function<bool(const Widget*)>& matches) {
    Widget* widget = node->asWidget();
    // A node that is no widget is not tested, but its children are still searched.
    if (widget && matches(widget)) return widget;
    // Each child's subtree is finished before the next child is tried, so among duplicates the
    // first in that order wins.
    for (Node* child : node->getChildren()) {
        if (Widget* found = seek(child, matches)) return found;
    }
    return nullptr;
}

}  // namespace

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    if (!root) {
        log("Helper::seekWidgetByName: no root to look for '%s' in", name.c_str());
        return nullptr;
    }
    Widget* found = seek(root, [&name](const Widget* widget) { return widget->getName() == name; });
    if (!found)
        log("Helper::seekWidgetByName: no widget '%s' under '%s'", name.c_str(), root->getName().c_str());
    return found;
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    if (!root) {
        log("Helper::seekWidgetByTag: no root to look for tag %d in", tag);
        return nullptr;
    }
    Widget* found = seek(root, [tag](const Widget* widget) { return widget->getTag() == tag; });
    if (!found)
        log("Helper::seekWidgetByTag: no widget with tag %d under '%s'", tag, root->getName().c_str());
    return found;
}

}  // namespace engine::ui
