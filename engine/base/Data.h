/*
 * Owns a vector of bytes in which empty doubles as null, so an empty file and no data look alike.
 */
#pragma once

#include <string>
#include <vector>

namespace engine {

// A block of bytes read from a file or received over the network.
class Data {
public:
    static const Data Null;

    Data() = default;
    explicit Data(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
    Data(const void* bytes, size_t size)
        : bytes_(static_cast<const unsigned char*>(bytes), static_cast<const unsigned char*>(bytes) + size) {}

    // Valid until the block is cleared, assigned or destroyed.
    const unsigned char* getBytes() const { return bytes_.empty() ? nullptr : bytes_.data(); }
    size_t getSize() const { return bytes_.size(); }
    bool isNull() const { return bytes_.empty(); }
    // Copies by length, so zero bytes inside the data are kept.
    std::string asString() const { return std::string(bytes_.begin(), bytes_.end()); }
    const std::vector<unsigned char>& bytes() const { return bytes_; }
    void clear() { bytes_.clear(); }

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace engine
