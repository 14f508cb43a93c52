/*
 * Prints a popup through the functions of its page, and builds such a page for a popup that has
 * its own layout. The popup is looked up on every call, and its text and buttons may be asked for
 * only while it is shown.
 */
#include "desktop/PopupPrinter.h"

#include <ostream>

#include "desktop/StartScreens.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "game/ui/ModalLayoutPopup.h"

namespace moxiban::desktop {

void PopupPrinter::print(std::ostream& out) const {
    out << "popup: " << page_.name;
    const std::string text = page_.text();
    // Without text the colon is left out too, giving just "popup: NAME".
    if (!text.empty()) out << ": " << text;
    out << "\n  " << buttonList(buttons()) << "\n";
}

namespace {

std::string buttonName(const std::string& widgetName) {
    if (widgetName == "closeXBtn") return "close";
    if (widgetName == "nextBtn") return "next";
    // Three widgets share one name, so a popup should list no more than one of them.
    if (widgetName == "greenBtn" || widgetName == "continue_btn" || widgetName == "playBtn")
        return "continue";
    if (widgetName == "refillBtn") return "refill";
    if (widgetName == "askBtn") return "ask";
    return widgetName;
}

}  // namespace

std::unique_ptr<ScreenPrinter> layoutPopup(const std::string& name, std::function<ModalLayoutPopup*()> find,
                                           std::vector<std::pair<std::string, std::string>> rows,
                                           std::function<std::string()> extra) {
    return std::make_unique<PopupPrinter>(PopupPage{
        name, [find]() { return find() && find()->isShown(); },
        [find, extra]() {
            // The default is an empty function, and calling that would throw, so it is tested
            // first.
            return StartScreens::joined(StartScreens::visibleTexts(find()->getLayout())) +
                   (extra ? extra() : "");
        },
        [find, rows]() {
            std::vector<ScreenButton> shown;
            for (const auto& [widgetName, meaning] : rows) {
                engine::Node* widget = engine::ui::Helper::seekWidgetByName(find()->getLayout(), widgetName);
                // Only a missing widget is dropped; a hidden one stays listed.
                if (widget) shown.push_back({buttonName(widgetName), meaning, widget});
            }
            return shown;
        }});
}

}  // namespace moxiban::desktop
