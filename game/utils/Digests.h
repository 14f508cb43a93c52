#pragma once

#include <cstddef>
#include <string>

namespace gameUtils {

// Lower-case hex digests of bytes (libcrypto): the content checks and the cache names that cannot be
// taken from an id as it is. An empty text when the digest cannot be made.
class Digests {
public:
    static std::string md5Hex(const void* bytes, size_t size);
    static std::string sha256Hex(const void* bytes, size_t size);
};

}  // namespace gameUtils
