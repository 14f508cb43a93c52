/*
 * Checks slash-separated paths into nested Value maps and the Data object that keeps such a tree
 * in a plist file. Setting builds the maps it passes through, while clearing a missing path
 * changes nothing. Data offers the same path operations on its own tree and reads its file when
 * constructed.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "game/bridge/values/Data.h"
#include "game/bridge/values/ValueGetter.h"
#include "game/bridge/values/ValueSetter.h"
#include "support/TempDir.h"

namespace {

using engine::Value;
using engine::ValueMap;
using vavir::utils::ValueGetter;
using vavir::utils::ValueSetter;

Value tree() {
    Value root{ValueMap{}};
    ValueSetter::set(root, "user/profile/name", "Ana");
    ValueSetter::set(root, "user/profile/score", 1200);
    ValueSetter::set(root, "user/total", int64_t{5000000000LL});
    ValueSetter::set(root, "flag", true);
    return root;
}

TEST(ValueTree, PathsReadNestedValuesAndMissingStepsAnswerEmpty) {
    Value root = tree();
    EXPECT_EQ(ValueGetter::getString(root, "user/profile/name"), "Ana");
    EXPECT_EQ(ValueGetter::getInt(root, "user/profile/score"), 1200);
    EXPECT_EQ(ValueGetter::getLong(root, "user/total"), 5000000000LL);
    EXPECT_TRUE(ValueGetter::getBool(root, "flag"));
    // In order: an unknown key, a path that goes on below a text, one below a bool, an empty path
    // and an empty step from the double slash.
    for (const char* missing :
         {"user/missing/name", "user/profile/name/deeper", "flag/x", "", "user//profile"}) {
        EXPECT_TRUE(ValueGetter::get(root, missing).isNull()) << missing;
        EXPECT_EQ(ValueGetter::getLong(root, missing), 0) << missing;
    }
    // Compares addresses: a missing path returns a reference to one shared null Value, not a new
    // one.
    EXPECT_EQ(&ValueGetter::get(root, "nope"), &ValueGetter::NonConstNull);
}

TEST(ValueTree, SetMakesTheMapsOnTheWayAndClearOnlyRemovesAnExistingKey) {
    Value root{ValueMap{}};
    ValueSetter::set(root, "a/b/c", 1);
    ASSERT_EQ(root.asValueMap().at("a").getType(), Value::Type::MAP);
    EXPECT_EQ(ValueGetter::getInt(root, "a/b/c"), 1);
    // A step that holds a scalar is replaced by a map.
    ValueSetter::set(root, "a/b/c/d", "deep");
    EXPECT_EQ(ValueGetter::getString(root, "a/b/c/d"), "deep");

    Value before = root;
    ValueSetter::clear(root, "x/y/z");
    // a/b/c/d holds a text, so the path ends there; unlike set, clear must not replace it with a
    // map.
    ValueSetter::clear(root, "a/b/c/d/e");
    EXPECT_EQ(root, before);
    ValueSetter::clear(root, "a/b/c");
    EXPECT_TRUE(ValueGetter::get(root, "a/b/c").isNull());
    // The emptied parent map stays in place.
    EXPECT_EQ(root.asValueMap().at("a").asValueMap().at("b").asValueMap().size(), 0u);
}

TEST(ValueTree, DataSavesAsAPlistAndLoadsBack) {
    moxiban::testing::TempDir dir;
    const std::string path = dir.file("facebook.plist");
    auto* data = new vavir::data::Data(ValueMap{}, path);
    data->set("__user_id__", "1234");
    data->set("__profiles__/1234/name", "Zoë 😀");
    data->set("__profiles__/1234/score", 77);
    data->set("__dirty_score__", int64_t{6000000000LL});
    data->set("ratio", 0.5);
    ASSERT_TRUE(data->save());

    auto* loaded = new vavir::data::Data(ValueMap{{"ignored", Value(1)}}, path);
    // The whole trees match, so the map given to the constructor did not end up in the loaded
    // value.
    EXPECT_EQ(loaded->getValue(), data->getValue());
    EXPECT_EQ(loaded->getString("__profiles__/1234/name"), "Zoë 😀");
    EXPECT_EQ(loaded->getLong("__dirty_score__"), 6000000000LL);
    EXPECT_DOUBLE_EQ(loaded->getDouble("ratio"), 0.5);
    loaded->clear("__profiles__/1234");
    EXPECT_TRUE(loaded->get("__profiles__/1234/name").isNull());

    auto* fresh = new vavir::data::Data(ValueMap{{"defaults", Value(1)}}, dir.file("missing.plist"));
    // Without a file the value is an empty map.
    EXPECT_TRUE(fresh->getValue().asValueMap().empty());
    EXPECT_FALSE(fresh->save(dir.file("no/such/folder/x.plist")));
    // Created with new, so each holds one reference that has to be released here.
    for (auto* d : {data, loaded, fresh})
        d->release();
}

}  // namespace
