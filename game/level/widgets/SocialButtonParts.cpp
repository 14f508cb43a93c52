/*
 * Gathers the widgets of a social connect button from two layout nodes and a separately loaded
 * icon layout, then shows, hides and aligns them as a group. bind must return true before the
 * other two methods are used, since they don't check the pointers.
 */
#include "game/level/widgets/SocialButtonParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"

bool SocialButtonParts::bind(engine::Node* node1, engine::Node* node2) {
    if (!node1 || !node2) return false;
    auto* loading = engine::ui::LayoutReader::widgetFromJsonFile(kLoading);
    if (!loading) return false;
    // The loaded icons become a child of the first node, which keeps them alive; refresh points
    // into that tree.
    node1->addChild(loading);
    button = LayoutParts::find<engine::ui::Button>(node1, "fbConnectBtn");
    icon = LayoutParts::find(node1, "fbIcon");
    label =
        LayoutParts::setText(node1, "connect_label", LocalizedString::getString("PREGAME_FB_BUTTON_CONNECT"));
    description =
        LayoutParts::setText(node2, "fbConnect_description", LocalizedString::getString("FB_DESCRIPTION"));
    refresh = LayoutParts::find(loading, "refresh_icon");
    auto* check = LayoutParts::find(loading, "check_icon");
    auto* cross = LayoutParts::find(loading, "cross_icon");
    auto* logOutIcon = LayoutParts::find(node1, "fbIcon_logOut");
    auto* logOutLabel = LayoutParts::find(node1, "logOut_label");
    // One missing widget fails the whole bind, including the four that are only looked up to be
    // hidden.
    if (!button || !icon || !label || !description || !refresh || !check || !cross || !logOutIcon ||
        !logOutLabel)
        return false;
    for (engine::ui::Widget* hidden : {check, cross, logOutIcon, logOutLabel})
        hidden->setVisible(false);
    return true;
}

// Centres icon and label as a pair on the button, using scaled widths and assuming centred
// anchors. With the button at 200, an icon 40 wide and a label 100 wide, the label goes to 220 and
// the icon to 150. The pair then spans 130 to 270 with no gap. The label must be placed first, as
// the icon's position is taken from it.
void SocialButtonParts::fixPositions() {
    const float iconWidth = icon->getContentSize().width * icon->getScaleX();
    const float labelWidth = label->getContentSize().width * label->getScaleX();
    label->setPositionX(button->getPositionX() + iconWidth / 2);
    icon->setPositionX(label->getPositionX() - labelWidth / 2 - iconWidth / 2);
}

void SocialButtonParts::setVisible(bool visible) {
    for (engine::ui::Widget* widget : {static_cast<engine::ui::Widget*>(button), description, icon,
                                       static_cast<engine::ui::Widget*>(label)})
        widget->setVisible(visible);
    // Hiding the group also hides the loading icon, but showing it doesn't bring that icon back.
    if (!visible) refresh->setVisible(false);
}
