// The game's JSON utilities (service answers and stored data).

#include <cstdlib>

#include "FuzzSupport.h"
#include "game/bridge/values/JsonUtils.h"

using vavir::utils::JsonUtils;

namespace {

// The text written from the value of `text`; aborts when `text` does not read.
std::string rewritten(const std::string& text) {
    bool ok = false;
    const engine::Value value = JsonUtils::parse(text, ok);
    if (!ok) std::abort();
    return JsonUtils::toJsonString(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    const std::string text = moxiban::fuzz::text(data, size);
    engine::ValueMap map;
    JsonUtils::parse(text, map);
    bool ok = false;
    const engine::Value value = JsonUtils::parse(text, ok);
    if (!ok) return 0;
    // What was read is written as the game stores it; that text must read again, and after one
    // round (wide integers and whole doubles come back as text) write out unchanged.
    const std::string second = rewritten(JsonUtils::toJsonString(value));
    if (rewritten(second) != second) std::abort();
    return 0;
}
