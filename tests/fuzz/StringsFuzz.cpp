// The strings file look-up, fed through the search path as "localization/strings-en.plist".

#include <stdexcept>

#include "FuzzSupport.h"
#include "engine/platform/Plist.h"
#include "game/utils/LocalizedString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    moxiban::fuzz::writeFile("localization/strings-en.plist", data, size);
    LocalizedString::purge();
    // Every key the file holds, whatever its value, and one it lacks (development builds throw).
    const engine::Value root = engine::plist::parse(reinterpret_cast<const char*>(data), size, "fuzz.plist");
    if (root.getType() == engine::Value::Type::MAP) {
        for (const auto& entry : root.asValueMap())
            LocalizedString::getString(entry.first, "[X]", "7");
    }
    try {
        LocalizedString::getString("NO SUCH KEY");
    } catch (const std::runtime_error&) {
    }
    LocalizedString::purge();
    return 0;
}
