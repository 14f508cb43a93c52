#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace vavir::utils {

class StringUtils {
public:
    static std::string join(const std::vector<std::string>& texts, const std::string& separator);
    static std::string join(const std::list<std::string>& texts, const std::string& separator);
    static std::string toString(int value);
    static std::string toString(int64_t value);
    static std::string toString(float value);
    static std::string toString(double value);
    // "1" or "0".
    static std::string toString(bool value);
    // The pieces between the separators, in order, always with the piece after the last one
    // ("a,b," gives "a", "b", ""). An empty separator answers the whole text.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
};

}  // namespace vavir::utils
