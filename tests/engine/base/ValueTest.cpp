/*
 * Pins down how a Value converts between text, numbers and booleans, how containers inside it copy
 * and compare, and how it prints. The text rules are table-driven; the other tests build small
 * values and read them back.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// One input text with the result expected from each conversion of the same Value.
struct TextCase {
    const char* text;
    int asInt;
    double asDouble;
    bool asBool;
};

TEST(Value, TextConvertsWithLeadingDigitSemantics) {
    // Numbers come from the longest numeric start, so "12abc" gives 12 and "abc" gives 0. Truth is
    // separate: "", "0" and "false" are false, while "abc" is true although its number is 0.
    const TextCase cases[] = {
        {"12", 12, 12.0, true},    {"12abc", 12, 12.0, true}, {"abc", 0, 0.0, true},
        {"", 0, 0.0, false},       {"0", 0, 0.0, false},      {"false", 0, 0.0, false},
        {"-7.5x", -7, -7.5, true}, {"  3", 3, 3.0, true},     {"2.9", 2, 2.9, true},
    };
    for (const auto& c : cases) {
        Value v(c.text);
        EXPECT_EQ(v.asInt(), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(v.asDouble(), c.asDouble) << c.text;
        EXPECT_EQ(v.asBool(), c.asBool) << c.text;
        EXPECT_EQ(v.asString(), c.text);
    }
}

TEST(Value, ScalarsConvertToTextAndBack) {
    EXPECT_EQ(Value(42).asString(), "42");
    EXPECT_EQ(Value(true).asString(), "true");
    EXPECT_EQ(Value(2.5f).asString(), "2.5");
    EXPECT_EQ(Value(2.5).asInt(), 2);
    EXPECT_FLOAT_EQ(Value(7).asFloat(), 7.0f);
    EXPECT_TRUE(Value().isNull());
    EXPECT_EQ(Value().asString(), "");
}

TEST(Value, ContainersCopyDeeplyAndCompareByContent) {
    ValueMap inner{{"n", Value(1)}};
    ValueMap map{{"list", Value(ValueVector{Value("a"), Value(2)})}, {"inner", Value(inner)}};
    Value original(map);
    Value copy = original;
    // Writes two levels down in the copy; a shared inner map would change the original's 1 to 2 as
    // well.
    copy.asValueMap()["inner"].asValueMap()["n"] = Value(2);
    EXPECT_EQ(original.asValueMap().at("inner").asValueMap().at("n").asInt(), 1);
    EXPECT_NE(original, copy);
    copy.asValueMap()["inner"].asValueMap()["n"] = Value(1);
    EXPECT_EQ(original, copy);
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
}

TEST(Value, MovedFromValueIsNull) {
    Value a(ValueVector{Value(1)});
    Value b(std::move(a));
    EXPECT_EQ(b.asValueVector().size(), 1u);
    EXPECT_TRUE(a.isNull());  // NOLINT(bugprone-use-after-move)
}

TEST(Value, DescriptionShowsNestedContainers) {
    ValueMapIntKey byId{{7, Value("seven")}};
    Value v(ValueMap{{"ids", Value(byId)}, {"list", Value(ValueVector{Value(1)})}, {"none", Value()}});
    // Each nesting level indents by two spaces, and the empty Value prints as null.
    EXPECT_EQ(v.getDescription(), "{\n  ids: {\n    7: seven\n  }\n  list: [\n    1\n  ]\n  none: null\n}");
}

}  // namespace
}  // namespace engine
