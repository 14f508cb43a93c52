// The XML property-list reader (settings store, strings files, sprite sheets, particle effects).

#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/platform/Plist.h"

namespace {

std::string written(const engine::Value& root) {
    if (root.getType() == engine::Value::Type::MAP) return engine::plist::serialize(root.asValueMap());
    return engine::plist::serialize(root.asValueVector());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    const engine::Value root = engine::plist::parse(reinterpret_cast<const char*>(data), size, "fuzz.plist");
    if (root.isNull()) return 0;
    // What was read is written back as the settings store does; that document must read again and
    // write out unchanged, or a saved file would drift from one run to the next.
    const std::string first = written(root);
    const engine::Value again = engine::plist::parse(first.data(), first.size(), "fuzz.plist (written)");
    if (again.isNull() || written(again) != first) std::abort();
    return 0;
}
