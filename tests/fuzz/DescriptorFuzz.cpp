// The content descriptor reader ("descriptor.xml"): the packaged copy through the search path and the
// downloaded one by full path, as the download manager reads them. Every name it keeps must be a plain
// relative path, since names become download paths.

#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/platform/FileUtils.h"
#include "game/content/ResourcesXMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    moxiban::fuzz::setUpEngine();
    moxiban::fuzz::writeFile("descriptor.xml", data, size);
    ResourcesXMLReader* reader = ResourcesXMLReader::getInstance();
    reader->loadXML(ResourcesXMLReader::kFileName, true);
    reader->loadXML(engine::FileUtils::getInstance()->fullPathForFilename("descriptor.xml"), false);
    for (const auto& list : {reader->getLocalResources(), reader->getRemoteResources()}) {
        for (const resource& file : list) {
            if (!ResourcesXMLReader::isSafeRelativePath(file.name) || file.bytes < 0) std::abort();
        }
    }
    return 0;
}
