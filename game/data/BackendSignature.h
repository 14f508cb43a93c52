#pragma once

#include <cstdint>
#include <string>

// The signature the backend client asks for each request: the XXH32 hash of the request's bytes,
// seeded with the session value XOR the seed key, XOR the hash key, in unsigned decimal after the
// prefix. The keys and the prefix are settings of the build shared with the backend; they are never
// logged, and neither is the signed text.
class BackendSignature {
public:
    struct Keys {
        uint32_t seedKey = 0;
        uint32_t hashKey = 0;
        std::string prefix;
    };

    // The build's keys.
    static Keys buildKeys();
    // The keys in use (the build's until set; tests fix their own).
    static const Keys& keys();
    static void setKeys(const Keys& keys);
    static void resetKeys();

    static std::string sign(const std::string& text, int32_t sessionValue, const Keys& keys);
};
