/*
 * Signs a text with a seeded hash and holds the keys in one process-wide value, which starts from
 * the build's macros on first use. The signing itself does not read that value: the caller passes
 * the keys in.
 */
#include "game/data/BackendSignature.h"

#include <xxhash.h>

#ifndef MOXIBAN_SIGNATURE_SEED_KEY
#define MOXIBAN_SIGNATURE_SEED_KEY 0u
#endif
#ifndef MOXIBAN_SIGNATURE_HASH_KEY
#define MOXIBAN_SIGNATURE_HASH_KEY 0u
#endif
#ifndef MOXIBAN_SIGNATURE_PREFIX
#define MOXIBAN_SIGNATURE_PREFIX ""
#endif

namespace {

// A function-local static, so the keys are built before their first use whatever the order of
// static initialisation.
BackendSignature::Keys& current() {
    static BackendSignature::Keys keys = BackendSignature::buildKeys();
    return keys;
}

}  // namespace

BackendSignature::Keys BackendSignature::buildKeys() {
    return Keys{static_cast<uint32_t>(MOXIBAN_SIGNATURE_SEED_KEY),
                static_cast<uint32_t>(MOXIBAN_SIGNATURE_HASH_KEY), MOXIBAN_SIGNATURE_PREFIX};
}

const BackendSignature::Keys& BackendSignature::keys() {
    return current();
}

void BackendSignature::setKeys(const Keys& keys) {
    current() = keys;
}

void BackendSignature::resetKeys() {
    current() = buildKeys();
}

std::string BackendSignature::sign(const std::string& text, int32_t sessionValue, const Keys& keys) {
    // The cast keeps the bit pattern, so a session value of -1 enters the XOR as 0xFFFFFFFF.
    const uint32_t seed = static_cast<uint32_t>(sessionValue) ^ keys.seedKey;
    const uint32_t hash = static_cast<uint32_t>(XXH32(text.data(), text.size(), seed)) ^ keys.hashKey;
    return keys.prefix + std::to_string(hash);
}
