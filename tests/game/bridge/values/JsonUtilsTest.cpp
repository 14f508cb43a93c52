/*
 * Checks the conversion between JSON text and engine Values in both directions. Reading goes
 * through a rapidjson document that becomes a tree of Values, and success is reported apart from
 * the value, because null is also a valid answer. Writing gives compact text with sorted keys,
 * which lets the tests compare whole strings. Integers wider than 32 bits are kept as text, so
 * reading and writing back does not always give the same JSON.
 */
#include "game/bridge/values/JsonUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using vavir::utils::JsonUtils;
using Type = Value::Type;

struct ScalarCase {
    const char* json;
    Type type;
    const char* text;
};

TEST(JsonUtils, NumbersTextsAndNullConvertByKind) {
    // An integer takes the first kind that holds it: up to 2147483647 signed, up to 4294967295
    // unsigned, beyond that text. A fraction or exponent makes a number a double, so 2e3 is not an
    // integer.
    const ScalarCase cases[] = {
        {"5", Type::INTEGER, "5"},
        {"-2147483648", Type::INTEGER, "-2147483648"},
        {"3000000000", Type::UNSIGNED, "3000000000"},  // 32-bit unsigned
        {"5000000000", Type::STRING, "5000000000"},    // needs 64 bits
        {"-5000000000", Type::STRING, "-5000000000"},
        {"18446744073709551615", Type::STRING, "18446744073709551615"},
        {"1.5", Type::DOUBLE, "1.5"},
        {"2e3", Type::DOUBLE, "2000"},
        {"true", Type::BOOLEAN, "true"},
        {"\"x\\u00e9\\n\"", Type::STRING, "x\u00e9\n"},
        {"null", Type::NONE, ""},
    };
    for (const ScalarCase& c : cases) {
        bool ok = false;
        Value value = JsonUtils::parse(c.json, ok);
        EXPECT_TRUE(ok) << c.json;
        EXPECT_EQ(value.getType(), c.type) << c.json;
        EXPECT_EQ(value.asString(), c.text) << c.json;
    }
}

TEST(JsonUtils, ObjectsKeepEveryKeyAfterANull) {
    bool ok = false;
    Value value = JsonUtils::parse(R"({"a":null,"b":{"c":[1,{"d":2}]},"e":"f","a2":7})", ok);
    ASSERT_TRUE(ok);
    const ValueMap& map = value.asValueMap();
    // The null counts as an entry, so a, b, e and a2 make four.
    ASSERT_EQ(map.size(), 4u);
    EXPECT_TRUE(map.at("a").isNull());
    EXPECT_EQ(map.at("e").asString(), "f");
    EXPECT_EQ(map.at("a2").asInt(), 7);
    const ValueVector& list = map.at("b").asValueMap().at("c").asValueVector();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].asValueMap().at("d").asInt(), 2);

    // A repeated key keeps its last value.
    EXPECT_EQ(JsonUtils::parse(R"({"k":1,"k":2})", ok).asValueMap().at("k").asInt(), 2);
}

TEST(JsonUtils, ASyntaxErrorAnswersTheEmptyValue) {
    for (const char* text : {"{\"a\":", "", "[1,]", "{} {}", "NaN", "{'a':1}"}) {
        // Starts out true, so parse has to clear it on failure.
        bool ok = true;
        EXPECT_TRUE(JsonUtils::parse(text, ok).isNull()) << text;
        EXPECT_FALSE(ok) << text;
    }
    ValueMap map{{"kept", Value(1)}};
    // An array is valid JSON but cannot fill a map, so this overload reports failure.
    EXPECT_FALSE(JsonUtils::parse("[1,2]", map));
    EXPECT_TRUE(JsonUtils::parse(R"({"_t":3})", map));
    EXPECT_EQ(map.at("_t").asInt(), 3);
}

// Service answers come from outside: nesting beyond the limit is refused, not read until the stack
// runs out (values that deep could not be copied, written or freed either).
TEST(JsonUtils, NestingBeyondTheLimitIsRefused) {
    // nested(2) gives "[[]]". A depth of exactly limit is the deepest accepted, and limit + 1 the
    // first refused.
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const size_t limit = vavir::utils::JsonValueConverter::kMaxDepth;
    bool ok = false;
    Value value = JsonUtils::parse(nested(limit), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(JsonUtils::toJsonString(value), nested(limit));
    for (size_t depth : {limit + 1, size_t{100000}}) {
        EXPECT_TRUE(JsonUtils::parse(nested(depth), ok).isNull()) << depth;
        EXPECT_FALSE(ok) << depth;
    }
    ValueMap map;
    EXPECT_FALSE(JsonUtils::parse(R"({"a":)" + nested(100000) + "}", map));

    rapidjson::Document document;
    // The iterative flag keeps rapidjson itself from recursing 100000 levels deep. This document
    // has not passed through JsonUtils::parse, so json2Value must apply the limit on its own.
    document.Parse<rapidjson::kParseIterativeFlag>(nested(100000).c_str());
    EXPECT_TRUE(JsonUtils::json2Value(document).isNull());
}

TEST(JsonUtils, WritesEscapedKeysAndValuesAndReadsBack) {
    ValueMap map{{"quote\"key\n", Value("va\"l\\ue\t")},
                 {"n", Value(-3)},
                 {"d", Value(0.25)},
                 {"b", Value(false)},
                 {"none", Value()},
                 {"list", Value(ValueVector{Value(1), Value("two")})},
                 {"ints", Value(engine::ValueMapIntKey{{2, Value("x")}})}};
    const std::string json = JsonUtils::toJsonString(map);
    // Object keys must be strings in JSON, so the integer key 2 is written as "2".
    EXPECT_EQ(json, R"({"b":false,"d":0.25,"ints":{"2":"x"},"list":[1,"two"],"n":-3,"none":null,)"
                    R"("quote\"key\n":"va\"l\\ue\t"})");
    bool ok = false;
    Value back = JsonUtils::parse(json, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.asValueMap().at("quote\"key\n").asString(), "va\"l\\ue\t");
    EXPECT_EQ(back.asValueMap().at("list"), map.at("list"));

    // JSON has no form for infinity or NaN, so both are written as null.
    EXPECT_EQ(
        JsonUtils::toJsonString(ValueVector{Value(std::numeric_limits<double>::infinity()), Value(NAN)}),
        "[null,null]");
    EXPECT_EQ(JsonUtils::toJsonString(Value("plain")), "\"plain\"");
}

TEST(JsonUtils, AServiceAnswerWritesBackWithItsWideIntegersAsText) {
    bool ok = false;
    Value answer = JsonUtils::parse(R"({"id":1234567890123,"score":42,"ratio":0.25,"next":null,"x":-7})", ok);
    ASSERT_TRUE(ok);
    // 1234567890123 is above 4294967295, so it was read as text and comes back in quotes; 42 and
    // -7 stay numbers.
    EXPECT_EQ(JsonUtils::toJsonString(answer),
              R"({"id":"1234567890123","next":null,"ratio":0.25,"score":42,"x":-7})");
}

TEST(JsonUtils, ADocumentParsedElsewhereConvertsTheSameWay) {
    rapidjson::Document document;
    document.Parse(R"({"id":"1","score":5000000001,"pct":0.5})");
    Value value = JsonUtils::json2Value(document);
    // 5000000001 exceeds the unsigned 32-bit range and so turns into text here too.
    EXPECT_EQ(value.asValueMap().at("score").asString(), "5000000001");
    EXPECT_EQ(value.asValueMap().at("pct").getType(), Type::DOUBLE);
}

}  // namespace
