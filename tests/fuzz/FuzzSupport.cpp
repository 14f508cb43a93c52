/*
 * Gives the fuzz targets their engine, their input files and their rule checks. setUpEngine()
 * narrows the search path to the writable folder, where writeFile() puts its bytes, so a relative
 * name resolves to the current input.
 */
#include "FuzzSupport.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace moxiban::fuzz {

void setUpEngine() {
    static const bool ready = [] {
        engine::setLogSink([](const std::string&) {});
        auto* files = engine::FileUtils::getInstance();
        files->setSearchPaths({files->getWritablePath()});
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(engine::GLView::createWithFrameSize("fuzz", {640.0f, 960.0f}));
        director->runWithScene(engine::Scene::create());
        endFrame();
        return true;
    }();
    (void)ready;
}

void writeFile(const std::string& relative, const uint8_t* data, size_t size) {
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + relative;
    const size_t slash = path.find_last_of('/');
    files->createDirectory(path.substr(0, slash));
    // A plain write: the engine's atomic one syncs to disk, which would slow each input a hundredfold.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Earlier lookups of this name may be remembered, so they are dropped once the file has
    // changed.
    files->purgeCachedEntries();
}

std::string text(const uint8_t* data, size_t size) {
    // The explicit size keeps zero bytes inside the input.
    return std::string(reinterpret_cast<const char*>(data), size);
}

void endFrame() {
    // No frame loop runs between inputs, so autoreleased objects would pile up without this.
    engine::AutoreleasePool::getInstance().clear();
}

bool isPlainFileKey(const std::string& key, size_t maxLength) {
    if (key.empty() || key.size() > maxLength) return false;
    // Unsigned, since isalnum() is undefined for negative values.
    for (unsigned char c : key) {
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    }
    return true;
}

void check(bool holds, int line) {
    if (holds) return;
    std::fprintf(stderr, "rule broken at line %d\n", line);
    // An abort is what makes the fuzzer record the input as failing.
    std::abort();
}

}  // namespace moxiban::fuzz
