#pragma once

#include <string>

namespace managers {

// One inbox message: the social request id ("0" for one made on the device), the sender's social id,
// the text shown, the kind and the status (the data manager's constants).
struct msgItem {
    std::string id;
    std::string from;
    std::string text;
    int type = 0;
    int status = 0;
};

}  // namespace managers
