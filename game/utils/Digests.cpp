/*
 * Hashes a block of bytes in one libcrypto call and spells the result in hex: 32 characters for
 * MD5, 64 for SHA-256. Callers must check for the empty text that marks a failure.
 */
#include "game/utils/Digests.h"

#include <openssl/evp.h>

namespace gameUtils {
namespace {

std::string hexDigest(const void* bytes, size_t size, const EVP_MD* kind) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(bytes, size, digest, &length, kind, nullptr)) return "";
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: 0xA3 gives 10, 'a', then 3, '3'.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

}  // namespace

std::string Digests::md5Hex(const void* bytes, size_t size) {
    return hexDigest(bytes, size, EVP_md5());
}

std::string Digests::sha256Hex(const void* bytes, size_t size) {
    return hexDigest(bytes, size, EVP_sha256());
}

}  // namespace gameUtils
