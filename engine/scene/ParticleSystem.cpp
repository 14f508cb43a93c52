/*
 * Models a particle effect purely as timing: no particles are created, only the clocks that decide
 * when emission ends and when the last particle would be gone. A plist descriptor, read through a
 * cache shared by all effects, supplies the emission duration and the longest particle life.
 * Entering the scene schedules `update`, which first counts emission time and then, once inactive,
 * the time since the stop. When that second clock reaches the particle life the effect is finished
 * and, if asked to, removes itself from its parent.
 */
#include "engine/scene/ParticleSystem.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Timing.h"

namespace engine {
namespace {

// The number under `key`; a missing key answers `fallback`, anything but a finite number is logged
// and answers `fallback` too.
double readNumber(const ValueMap& dict, const char* key, double fallback, const std::string& file) {
    auto found = dict.find(key);
    if (found == dict.end()) return fallback;
    switch (found->second.getType()) {
        case Value::Type::INTEGER:
        case Value::Type::UNSIGNED:
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            if (std::isfinite(found->second.asDouble())) return found->second.asDouble();
            break;
        default:
            break;
    }
    log("ParticleSystem '%s': \"%s\" must be a number; %g used", file.c_str(), key, fallback);
    return fallback;
}

// A particle's life in seconds, from a key that must not be negative.
float readLife(const ValueMap& dict, const char* key, const std::string& file) {
    double seconds = readNumber(dict, key, 0.0, file);
    if (seconds < 0.0) {
        log("ParticleSystem '%s': \"%s\" is negative; 0 used", file.c_str(), key);
        return 0.0f;
    }
    return static_cast<float>(seconds);
}

// Descriptors by full path, kept while the files and search paths stay as they were: an effect made
// for every new tile reads its descriptor once. Missing and empty ones are not kept (each use logs).
const ValueMap& descriptor(const std::string& plistFile) {
    static std::uint64_t generation = 0;
    static std::unordered_map<std::string, std::shared_ptr<const ValueMap>> descriptors;
    static const ValueMap none;
    FileUtils* files = FileUtils::getInstance();
    if (generation != files->getCacheGeneration()) {
        descriptors.clear();
        generation = files->getCacheGeneration();
    }
    const std::string path = files->fullPathForFilename(plistFile);
    auto found = descriptors.find(path);
    if (found != descriptors.end()) return *found->second;
    auto read = std::make_shared<const ValueMap>(files->getValueMapFromFile(plistFile));
    if (read->empty()) return none;
    // The map is held by pointer, so the returned reference survives later insertions but not the
    // clearing above; callers copy out what they need at once.
    return *descriptors.emplace(path, std::move(read)).first->second;
}

template <typename T>
T* createFromFile(const std::string& plistFile) {
    auto* system = new T();
    if (!system->initWithFile(plistFile)) {
        // A new object starts with one reference, so this release frees it when init fails.
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createFromFile<ParticleSystem>(plistFile);
}

void ParticleSystem::preload(const std::string& plistFile) {
    descriptor(plistFile);
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return createFromFile<ParticleSystemQuad>(plistFile);
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    if (!Node::init()) return false;
    file_ = plistFile;
    const ValueMap& dict = descriptor(plistFile);
    if (dict.empty()) {
        log("ParticleSystem: no descriptor '%s'; an empty effect is used", plistFile.c_str());
        duration_ = 0.0f;
        life_ = 0.0f;
        return true;
    }
    // `readNumber` is silent about a missing key, so its absence is logged here.
    if (!dict.count("duration")) log("ParticleSystem '%s': no \"duration\"; 0 used", plistFile.c_str());
    double duration = readNumber(dict, "duration", 0.0, plistFile);
    duration_ = duration < 0.0 ? DURATION_INFINITY : static_cast<float>(duration);
    // The longest life a particle can have: a lifespan of 0.5 with a variance of 0.25 gives 0.75
    // seconds.
    life_ =
        readLife(dict, "particleLifespan", plistFile) + readLife(dict, "particleLifespanVariance", plistFile);
    return true;
}

void ParticleSystem::setDuration(float duration) {
    if (!std::isfinite(duration)) {
        log("ParticleSystem '%s': duration must be finite; kept %g", file_.c_str(),
            static_cast<double>(duration_));
        return;
    }
    // Any negative value means endless emission, so -5 is stored as DURATION_INFINITY.
    duration_ = duration < 0.0f ? DURATION_INFINITY : duration;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.0;
    sinceStop_ = 0.0;
}

void ParticleSystem::stopSystem() {
    // A repeated stop must not restart the wait for the last particles.
    if (!active_) return;
    active_ = false;
    sinceStop_ = 0.0;
}

bool ParticleSystem::isFinished() const {
    return !active_ && timeReached(sinceStop_, life_);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    if (active_) {
        elapsed_ += dt;
        if (duration_ >= 0.0f && timeReached(elapsed_, duration_)) {
            active_ = false;
            // The overshoot counts towards the particles' life: with a duration of 1.0, a frame
            // taking `elapsed_` from 0.95 to 1.05 starts this clock at 0.05. The lower bound keeps
            // it from going negative.
            sinceStop_ = std::max(0.0, elapsed_ - duration_);
        }
    } else {
        sinceStop_ += dt;
    }
    // Checked in the same frame as the stop, so an effect with zero life need not wait for another
    // update.
    if (autoRemoveOnFinish_ && isFinished() && getParent()) {
        // The parent may hold the last reference.
        RefPtr<ParticleSystem> keepAlive(this);
        // The node may be destroyed when `keepAlive` goes out of scope, so no member may be
        // touched after this block.
        removeFromParentAndCleanup(true);
    }
}

}  // namespace engine
