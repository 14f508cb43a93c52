/*
 * Creates the one shared holder of device texts on first use.
 */
#include "game/utils/DeviceUtils.h"

namespace gameUtils {

DeviceUtils* DeviceUtils::getInstance() {
    static DeviceUtils instance;
    return &instance;
}

}  // namespace gameUtils
