// The bitmap-font descriptor reader ("<font>.fnt.json").

#include "FuzzSupport.h"
#include "engine/ui/BitmapFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    moxiban::fuzz::writeFile("fonts/fuzz.fnt.json", data, size);
    // Every input uses the same file name, so a cached font would hide the new bytes.
    engine::ui::BitmapFont::purgeCache();
    // The text covers a line break and a two-byte UTF-8 character.
    engine::ui::BitmapFont::forFile("fonts/fuzz.fnt").measure("Hello,\nworld: 1234 \xc3\xa9");
    return 0;
}
