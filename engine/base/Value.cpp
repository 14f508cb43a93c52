/*
 * Implements a tagged variant: the type tag says whether the union, the text or one of three
 * heap-held containers carries the content. The rule behind it all is that a container tag comes
 * with a non-null pointer of that kind, which constructors, copies, moves and reset keep up and
 * equality relies on. Numeric reads convert by tag and fall back to zero, while the non-const
 * container accessors go through reset and change the value itself. The dump walks nested
 * containers recursively through the const accessors.
 */
#include "engine/base/Value.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace engine {
namespace {

// The const accessors return references, so a value of another kind needs something lasting to
// refer to; these shared empties serve that purpose.
const ValueVector emptyVector;
const ValueMap emptyMap;
const ValueMapIntKey emptyIntKeyMap;

// Outside input can hold any number: out of range it stops at the nearest int, NaN reads 0.
int saturatedInt(double v) {
    // NaN has to be caught first: it fails both range comparisons below and would reach the cast,
    // whose result is undefined for it.
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// Seven significant digits hide the noise of a float widened to double: 0.1f prints as 0.1, where
// fifteen digits would show 0.100000001490116.
std::string formatFloating(double v) {
    std::ostringstream out;
    out.precision(7);
    out << v;
    return out.str();
}

// Fifteen digits keep nearly all of a double yet drop its rounding tail: 0.1 + 0.2 prints as 0.3.
// The text may therefore not read back as the identical double.
std::string formatDouble(double v) {
    std::ostringstream out;
    out.precision(15);
    out << v;
    return out.str();
}

// Declared ahead because describeMap and describe call each other for nested content.
void describe(const Value& v, std::ostringstream& out, int depth);

template <typename Map>
void describeMap(const Map& map, std::ostringstream& out, int depth) {
    // Two spaces a level. The opening brace follows the key on its line, so only the entries and
    // the closing brace need the indent.
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out << "{\n";
    for (const auto& [key, item] : map) {
        out << indent << "  " << key << ": ";
        describe(item, out, depth + 1);
        out << "\n";
    }
    out << indent << "}";
}

// The value is taken as const, so the calls below pick the const accessors and a dump cannot
// convert what it prints.
void describe(const Value& v, std::ostringstream& out, int depth) {
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    switch (v.getType()) {
        case Value::Type::VECTOR:
            out << "[\n";
            for (const auto& item : v.asValueVector()) {
                out << indent << "  ";
                describe(item, out, depth + 1);
                out << "\n";
            }
            out << indent << "]";
            break;
        case Value::Type::MAP:
            describeMap(v.asValueMap(), out, depth);
            break;
        case Value::Type::INT_KEY_MAP:
            describeMap(v.asIntKeyMap(), out, depth);
            break;
        case Value::Type::NONE:
            out << "null";
            break;
        default:
            out << v.asString();
            break;
    }
}

}  // namespace

const Value Value::Null;

Value::Value() = default;
Value::Value(unsigned char v) : type_(Type::BYTE) {
    scalar_.byteVal = v;
}
Value::Value(int v) : type_(Type::INTEGER) {
    scalar_.intVal = v;
}
Value::Value(unsigned int v) : type_(Type::UNSIGNED) {
    scalar_.unsignedVal = v;
}
Value::Value(float v) : type_(Type::FLOAT) {
    scalar_.floatVal = v;
}
Value::Value(double v) : type_(Type::DOUBLE) {
    scalar_.doubleVal = v;
}
Value::Value(bool v) : type_(Type::BOOLEAN) {
    scalar_.boolVal = v;
}
// A null pointer becomes empty text, since building a std::string from null is undefined. The tag
// is still STRING, so isNull answers false.
Value::Value(const char* v) : type_(Type::STRING), text_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::STRING), text_(std::move(v)) {}
Value::Value(const ValueVector& v) : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(v)) {}
Value::Value(ValueVector&& v) : type_(Type::VECTOR), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(const ValueMap& v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(v)) {}
Value::Value(ValueMap&& v) : type_(Type::MAP), map_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(const ValueMapIntKey& v)
    : type_(Type::INT_KEY_MAP), intKeyMap_(std::make_unique<ValueMapIntKey>(v)) {}
Value::Value(ValueMapIntKey&& v)
    : type_(Type::INT_KEY_MAP), intKeyMap_(std::make_unique<ValueMapIntKey>(std::move(v))) {}

Value::Value(const Value& other) {
    copyFrom(other);
}

Value::Value(Value&& other) noexcept
    : type_(other.type_),
      scalar_(other.scalar_),
      text_(std::move(other.text_)),
      vector_(std::move(other.vector_)),
      map_(std::move(other.map_)),
      intKeyMap_(std::move(other.intKeyMap_)) {
    // The containers have moved away, so the source must not keep its container tag: comparing two
    // such values would dereference a null pointer.
    other.type_ = Type::NONE;
}

Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is complete before this value changes. A failed allocation thus leaves it as it
        // was, and the source may be an element of this value's own list, which the move then
        // destroys.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        type_ = other.type_;
        scalar_ = other.scalar_;
        text_ = std::move(other.text_);
        vector_ = std::move(other.vector_);
        map_ = std::move(other.map_);
        intKeyMap_ = std::move(other.intKeyMap_);
        other.type_ = Type::NONE;
    }
    return *this;
}

void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    scalar_ = other.scalar_;
    text_ = other.text_;
    // Containers are cloned, not shared, and their elements are copied the same way, so a copy
    // costs as much as the whole tree below it.
    vector_ = other.vector_ ? std::make_unique<ValueVector>(*other.vector_) : nullptr;
    map_ = other.map_ ? std::make_unique<ValueMap>(*other.map_) : nullptr;
    intKeyMap_ = other.intKeyMap_ ? std::make_unique<ValueMapIntKey>(*other.intKeyMap_) : nullptr;
}

void Value::reset(Type type) {
    // A value already of the kind keeps its content, which is what lets repeated calls of
    // asValueVector() append to one list. Any other kind loses everything it held.
    if (type_ == type) return;
    text_.clear();
    vector_.reset();
    map_.reset();
    intKeyMap_.reset();
    scalar_ = {};
    type_ = type;
    if (type == Type::VECTOR) vector_ = std::make_unique<ValueVector>();
    if (type == Type::MAP) map_ = std::make_unique<ValueMap>();
    if (type == Type::INT_KEY_MAP) intKeyMap_ = std::make_unique<ValueMapIntKey>();
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place: Value(1), Value(1u) and Value(1.0) all differ from one another.
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::NONE:
            return true;
        case Type::BYTE:
            return scalar_.byteVal == other.scalar_.byteVal;
        case Type::INTEGER:
            return scalar_.intVal == other.scalar_.intVal;
        case Type::UNSIGNED:
            return scalar_.unsignedVal == other.scalar_.unsignedVal;
        case Type::FLOAT:
            return scalar_.floatVal == other.scalar_.floatVal;
        case Type::DOUBLE:
            return scalar_.doubleVal == other.scalar_.doubleVal;
        case Type::BOOLEAN:
            return scalar_.boolVal == other.scalar_.boolVal;
        case Type::STRING:
            return text_ == other.text_;
        case Type::VECTOR:
            return *vector_ == *other.vector_;
        case Type::MAP:
            return *map_ == *other.map_;
        case Type::INT_KEY_MAP:
            return *intKeyMap_ == *other.intKeyMap_;
    }
    return false;
}

// Goes through int and keeps the low eight bits, so 300 reads as 44 and -1 as 255.
unsigned char Value::asByte() const {
    return static_cast<unsigned char>(asInt());
}

int Value::asInt() const {
    switch (type_) {
        case Type::BYTE:
            return scalar_.byteVal;
        case Type::INTEGER:
            return scalar_.intVal;
        case Type::UNSIGNED:
            // Large unsigned values wrap here instead of saturating as floating ones do:
            // 4294967295 reads as -1.
            return static_cast<int>(scalar_.unsignedVal);
        case Type::FLOAT:
            return saturatedInt(scalar_.floatVal);
        case Type::DOUBLE:
            return saturatedInt(scalar_.doubleVal);
        case Type::BOOLEAN:
            return scalar_.boolVal ? 1 : 0;
        case Type::STRING:
            // Parsed as long long first, so that the clamp sees the real size: "3000000000" gives
            // 2147483647 rather than a wrapped number.
            return static_cast<int>(std::clamp<long long>(std::strtoll(text_.c_str(), nullptr, 10),
                                                          std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
        default:
            return 0;
    }
}

unsigned int Value::asUnsignedInt() const {
    if (type_ == Type::UNSIGNED) return scalar_.unsignedVal;
    // Parsed as unsigned directly, so "3000000000" keeps its value, which asInt would cap at
    // 2147483647.
    if (type_ == Type::STRING) return static_cast<unsigned int>(std::strtoul(text_.c_str(), nullptr, 10));
    // Signed and floating kinds pass through int: -1 becomes 4294967295, and a double of
    // 3000000000 stops at 2147483647.
    return static_cast<unsigned int>(asInt());
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (type_) {
        case Type::BYTE:
            return scalar_.byteVal;
        case Type::INTEGER:
            return scalar_.intVal;
        case Type::UNSIGNED:
            return scalar_.unsignedVal;
        case Type::FLOAT:
            return scalar_.floatVal;
        case Type::DOUBLE:
            return scalar_.doubleVal;
        case Type::BOOLEAN:
            return scalar_.boolVal ? 1.0 : 0.0;
        case Type::STRING:
            // Unlike asInt, this reads fractions and exponents: "1.5e2" is 150 here and 1 there.
            return std::strtod(text_.c_str(), nullptr);
        default:
            return 0.0;
    }
}

bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN:
            return scalar_.boolVal;
        case Type::STRING:
            // The texts are compared exactly, so "0.0" and "False" count as true.
            return !(text_.empty() || text_ == "0" || text_ == "false");
        case Type::FLOAT:
            return scalar_.floatVal != 0.0f;
        case Type::DOUBLE:
            return scalar_.doubleVal != 0.0;
        case Type::NONE:
        case Type::VECTOR:
        case Type::MAP:
        case Type::INT_KEY_MAP:
            return false;
        default:
            return asInt() != 0;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::BYTE:
            return std::to_string(scalar_.byteVal);
        case Type::INTEGER:
            return std::to_string(scalar_.intVal);
        case Type::UNSIGNED:
            return std::to_string(scalar_.unsignedVal);
        case Type::FLOAT:
            return formatFloating(scalar_.floatVal);
        case Type::DOUBLE:
            return formatDouble(scalar_.doubleVal);
        case Type::BOOLEAN:
            return scalar_.boolVal ? "true" : "false";
        case Type::STRING:
            return text_;
        default:
            return "";
    }
}

// Overload choice follows the constness of the object, not the intent: even a mere read through a
// non-const Value lands here and discards a scalar, text or map. Read through a const reference to
// leave the value alone.
ValueVector& Value::asValueVector() {
    reset(Type::VECTOR);
    return *vector_;
}

const ValueVector& Value::asValueVector() const {
    // Tests the pointer rather than the tag; the pointer is null for every other kind, so both
    // questions have one answer.
    return vector_ ? *vector_ : emptyVector;
}

ValueMap& Value::asValueMap() {
    reset(Type::MAP);
    return *map_;
}

const ValueMap& Value::asValueMap() const {
    return map_ ? *map_ : emptyMap;
}

ValueMapIntKey& Value::asIntKeyMap() {
    reset(Type::INT_KEY_MAP);
    return *intKeyMap_;
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    return intKeyMap_ ? *intKeyMap_ : emptyIntKeyMap;
}

std::string Value::getDescription() const {
    std::ostringstream out;
    describe(*this, out, 0);
    return out.str();
}

}  // namespace engine
