// The JSON layout reader (scene and widget files).

#include "FuzzSupport.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutReader.h"

// Parses the input in memory as a layout named fuzz.json and, only when a root node comes back,
// looks up its GUI component before the frame ends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    engine::Node* root =
        engine::ui::LayoutReader::createNodeFromJsonString(moxiban::fuzz::text(data, size), "fuzz.json");
    if (root) engine::ui::LayoutReader::getGUIComponent(root);
    moxiban::fuzz::endFrame();
    return 0;
}
