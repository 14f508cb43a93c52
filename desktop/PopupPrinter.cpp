#include "desktop/PopupPrinter.h"

#include <ostream>

namespace moxiban::desktop {

void PopupPrinter::print(std::ostream& out) const {
    out << "popup: " << page_.name;
    const std::string text = page_.text();
    if (!text.empty()) out << ": " << text;
    out << "\n  " << buttonList(buttons()) << "\n";
}

}  // namespace moxiban::desktop
