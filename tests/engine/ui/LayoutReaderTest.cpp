/*
 * Builds node trees from JSON layouts and checks what comes out: structure, property values,
 * independence of repeated loads, and the log lines for bad input. Several tests start from
 * popup.json, whose scene nodes carry widget trees as components, and reach the widgets by tag, by
 * name or through Helper's searches. Others write small layouts into a temporary directory or pass
 * a string, so the expected values can be read beside their source. Bad input should give a null,
 * a default value or a skipped entry together with a log line, so a LogCapture has to exist before
 * the load it observes.
 */
#include "engine/ui/LayoutReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/TempSearchPath.h"

namespace engine::ui {
namespace {

using moxiban::testing::UiFixture;

class LayoutReaderTest : public UiFixture {};

// Follows child tags from `root`; null when a link is missing.
Node* byTags(Node* root, const std::vector<int>& tags) {
    Node* node = root;
    for (int tag : tags) {
        // Checked before each step, so a break in the middle of the chain ends here. A miss on the
        // last tag leaves the loop as null, and an empty list answers the root itself.
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

TEST_F(LayoutReaderTest, SceneFileWidgetsAreFoundByTagAndByName) {
    Node* root = LayoutReader::createNodeWithSceneFile("popup.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTag(), 10000);
    EXPECT_EQ(root->getName(), "popup");

    struct Case {
        std::vector<int> nodeTags;  // from the root to the scene node that carries the component
        std::string component;      // its "GUIComponent" widget
        std::string widget;         // a widget inside it
        int widgetTag;              // the widget's own tag (-1: none)
    };
    // The first case looks for the component itself, which shows that a search by name also covers
    // the widget it starts from or reaches first. The {10008, 3} cases need two steps because the
    // component hangs on a nested scene node.
    const std::vector<Case> cases = {
        {{10001}, "backPanel", "backPanel", Node::INVALID_TAG},
        {{10007}, "closePanel", "closeXBtn", 5},
        {{10008, 3}, "textsPanel", "line1_description", 21},
        {{10008, 3}, "textsPanel", "line2_description", 22},
        {{10921}, "controlsPanel", "volumeSlider", 11},
        {{10921}, "controlsPanel", "okBtn", 12},
        {{10921}, "controlsPanel", "icon_1", 13},
        {{10921}, "controlsPanel", "soundCheck", Node::INVALID_TAG},
        {{11144}, "friendsList", "rowBtn_2", 2},
    };
    for (const Case& c : cases) {
        // Names the widget in any failure below, since the assertions are shared by all cases.
        SCOPED_TRACE(c.widget);
        Node* node = byTags(root, c.nodeTags);
        ASSERT_NE(node, nullptr);
        Widget* component = LayoutReader::getGUIComponent(node);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->getName(), c.component);
        EXPECT_TRUE(component->isGUIComponent());
        // The component is an ordinary direct child of its scene node, so a lookup by name gives
        // the same object as getGUIComponent.
        EXPECT_EQ(node->getChildByName(c.component), component);

        Widget* widget = Helper::seekWidgetByName(node, c.widget);
        ASSERT_NE(widget, nullptr);
        // Searching from the root must give the same widget as searching from its own node, so
        // these names have to lead to one widget in the whole popup.
        EXPECT_EQ(Helper::seekWidgetByName(root, c.widget), widget);
        // Widgets without a tag carry INVALID_TAG, which identifies nothing, so the search by tag
        // is left out for them.
        if (c.widgetTag != Node::INVALID_TAG) {
            EXPECT_EQ(Helper::seekWidgetByTag(component, c.widgetTag), widget);
            // Direct children of the component are reached by tag from the node too.
            if (widget->getParent() == component) {
                EXPECT_EQ(component->getChildByTag(c.widgetTag), widget);
            }
        }
    }
    // Tag chains run from a scene node into its component: 10007 -> closePanel -> tag 5.
    Node* closePanel = root->getChildByTag(10007)->getChildByName("closePanel");
    EXPECT_EQ(closePanel->getChildByTag(5), Helper::seekWidgetByName(root, "closeXBtn"));
    // A scroll view's children sit in its inner container.
    auto* list = dynamic_cast<ScrollView*>(Helper::seekWidgetByName(root, "friendsList"));
    ASSERT_NE(list, nullptr);
    // The same row is reached by two routes: by tag through the inner container and by name from
    // the root. Code that walks tags by hand has to include the container step.
    EXPECT_EQ(list->getInnerContainer()->getChildByTag(3), Helper::seekWidgetByName(root, "rowBtn_3"));
}

TEST_F(LayoutReaderTest, PropertiesOfTheFileAreApplied) {
    Node* root = LayoutReader::createNodeWithSceneFile("popup.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), Vec2(60, 310));
    EXPECT_EQ(root->getContentSize(), Size(520, 340));
    EXPECT_EQ(root->getAnchorPoint(), Vec2::ZERO);

    auto* close = find<Button>(root, "closeXBtn");
    EXPECT_EQ(close->getPosition(), Vec2(40, 40));
    EXPECT_EQ(close->getContentSize(), Size(60, 60));
    EXPECT_EQ(close->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(close->getNormalFile(), "btn_close.png");
    EXPECT_EQ(close->getPressedFile(), "btn_close_on.png");
    EXPECT_EQ(close->getDisabledFile(), "");
    EXPECT_EQ(close->getNormalResType(), Widget::TextureResType::PLIST);
    EXPECT_TRUE(close->isTouchEnabled());

    auto* ok = find<Button>(root, "okBtn");
    EXPECT_EQ(ok->getTitleText(), "OK");
    EXPECT_EQ(ok->getTitleFontName(), "fonts/sample.fnt");
    EXPECT_EQ(ok->getTitleFontSize(), 24.0f);

    auto* line1 = find<TextBMFont>(root, "line1_description");
    EXPECT_EQ(line1->getString(), "Hello");
    EXPECT_EQ(line1->getFntFile(), "fonts/sample.fnt");
    auto* line2 = find<Text>(root, "line2_description");
    EXPECT_EQ(line2->getString(), "World");
    EXPECT_EQ(line2->getFontName(), "Arial");
    EXPECT_EQ(line2->getFontSize(), 20.0f);
    EXPECT_EQ(line2->getColor(), Color3B(255, 0, 0));
    EXPECT_FALSE(line2->isTouchEnabled());

    auto* icon = find<ImageView>(root, "icon_1");
    EXPECT_EQ(icon->getTextureFile(), "icon_1.png");
    EXPECT_EQ(icon->getTextureResType(), Widget::TextureResType::LOCAL);
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0, 1));
    // The two axes are read separately because the scale here is not uniform: twice as wide, half
    // as high.
    EXPECT_EQ(icon->getScaleX(), 2.0f);
    EXPECT_EQ(icon->getScaleY(), 0.5f);
    EXPECT_EQ(icon->getRotation(), 90.0f);
    EXPECT_EQ(icon->getOpacity(), 128);
    // Being hidden does not keep a widget from being found, since the icon was just looked up by
    // name.
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(icon->getLocalZOrder(), 4);
    // Its z-order of 4 puts it after its siblings (all at 0).
    EXPECT_EQ(icon->getParent()->getChildren().back(), icon);

    EXPECT_EQ(find<Slider>(root, "volumeSlider")->getPercent(), 40);
    EXPECT_EQ(find<Slider>(root, "volumeSlider")->getBallNormalFile(), "slider_ball.png");
    auto* bar = find<LoadingBar>(root, "progressBar");
    EXPECT_EQ(bar->getPercent(), 75.0f);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getTextureFile(), "bar_fill.png");
    EXPECT_TRUE(find<CheckBox>(root, "soundCheck")->isSelected());
    EXPECT_EQ(find<Layout>(root, "backPanel")->getBackGroundImageFile(), "popup_bg.png");
    EXPECT_TRUE(find<Layout>(root, "backPanel")->isTouchEnabled());

    auto* list = find<ScrollView>(root, "friendsList");
    EXPECT_EQ(list->getDirection(), ScrollView::Direction::VERTICAL);
    EXPECT_FALSE(list->isBounceEnabled());
    EXPECT_EQ(list->getContentSize(), Size(200, 100));
    // The container is 300 high in a view 100 high, which leaves 200 points of vertical travel.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 300));
    // The first view shows the top of the list.
    EXPECT_EQ(list->getScrolledPercentVertical(), 0.0f);
}

TEST_F(LayoutReaderTest, ReadingAFileTwiceGivesIndependentTrees) {
    Node* first = LayoutReader::createNodeWithSceneFile("popup.json");
    Node* second = LayoutReader::createNodeWithSceneFile("popup.json");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // If both loads answered the same tree, the edits below would show in both, so the roots are
    // told apart first.
    ASSERT_NE(first, second);
    auto* line1 = find<TextBMFont>(first, "line1_description");
    auto* line1Again = find<TextBMFont>(second, "line1_description");
    ASSERT_NE(line1, line1Again);
    // One text and one percent are changed in the first tree; the second must keep the file's
    // values, Hello and 40.
    line1->setString("Changed");
    find<Slider>(first, "volumeSlider")->setPercent(90);
    EXPECT_EQ(line1Again->getString(), "Hello");
    EXPECT_EQ(find<Slider>(second, "volumeSlider")->getPercent(), 40);
}

TEST_F(LayoutReaderTest, AMissingOrBrokenLayoutAnswersNullWithALogLine) {
    moxiban::testing::TempDir dir;
    // Three different ways to fail: text cut off after a comma, valid JSON that is an array
    // instead of an object, and a valid scene node that is no widget.
    dir.write("broken.json", "{\"type\": \"Node\", ");
    dir.write("list.json", "[1, 2, 3]");
    dir.write("scene.json", R"({"type": "Node", "tag": 4})");
    FileUtils::getInstance()->addSearchPath(dir.path());

    struct Case {
        const char* file;
        bool asWidget;
        const char* logged;
    };
    // scene.json is read only as a widget, because as a scene file it is a proper layout. The
    // missing file is tried through both readers, which must log the same line.
    const Case cases[] = {
        {"publish/missing.json", false, "layout not found: 'publish/missing.json'"},
        {"publish/missing.json", true, "layout not found: 'publish/missing.json'"},
        {"", false, "layout not found: ''"},
        {"broken.json", false, "'broken.json' is not valid JSON"},
        {"list.json", true, "'list.json' is not a layout"},
        {"scene.json", true, "'scene.json' is not a widget file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Created anew for each case, so the expected line must come from this load and not from
        // an earlier one.
        moxiban::testing::LogCapture log;
        // The two readers return different pointer types; the conditional converts the widget to
        // Node*, so one check serves both.
        Node* built = c.asWidget ? LayoutReader::widgetFromJsonFile(c.file)
                                 : LayoutReader::createNodeWithSceneFile(c.file);
        EXPECT_EQ(built, nullptr);
        EXPECT_TRUE(log.contains(c.logged));
    }
    // A missing widget is a logged null too.
    Node* root = LayoutReader::createNodeWithSceneFile("popup.json");
    // Started after the popup is loaded, so the count of three below covers the lookups alone.
    moxiban::testing::LogCapture log;
    EXPECT_EQ(Helper::seekWidgetByName(root, "noSuchBtn"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByTag(root, 424242), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(nullptr, "closeXBtn"), nullptr);
    EXPECT_TRUE(log.contains("no widget 'noSuchBtn' under 'popup'"));
    EXPECT_TRUE(log.contains("no widget with tag 424242 under 'popup'"));
    // The search from a null root also logs a line: two named misses and this one make three.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(LayoutReaderTest, WidgetFileAnswersItsRootWidget) {
    moxiban::testing::TempDir dir;
    dir.write("publish/tip_1.json", R"({"type": "Layout", "name": "tipRoot", "size": [300, 60], "children": [
        {"type": "TextBMFont", "name": "tipText", "tag": 5, "text": "Hi"}]})");
    FileUtils::getInstance()->addSearchPath(dir.path());
    Widget* tip = LayoutReader::widgetFromJsonFile("publish/tip_1.json");
    ASSERT_NE(tip, nullptr);
    // The root keeps the type its file names, although the reader returns it as a plain Widget.
    EXPECT_NE(dynamic_cast<Layout*>(tip), nullptr);
    EXPECT_EQ(tip->getContentSize().height, 60.0f);
    // The component mark belongs to widgets hung on a scene node through the GUIComponent key, not
    // to the root of a widget file.
    EXPECT_FALSE(tip->isGUIComponent());
    EXPECT_NE(dynamic_cast<TextBMFont*>(tip->getChildByTag(5)), nullptr);
    // tip is still in use, so a different pointer means that a second tree was built.
    EXPECT_NE(LayoutReader::widgetFromJsonFile("publish/tip_1.json"), tip);
}

TEST_F(LayoutReaderTest, ALayoutIsReadOnceAndBuiltAfreshUntilItsFileMayHaveChanged) {
    moxiban::testing::TempSearchPath path;
    path.write("publish/tip_1.json", R"({"type": "Layout", "name": "tipRoot", "children": [
        {"type": "TextBMFont", "name": "tipText", "text": "Hi"}]})");
    FileUtils* files = FileUtils::getInstance();
    // Counted relative to this point, so reads made by earlier tests or by the fixture do not
    // matter.
    const size_t reads = files->getReadCount();
    Widget* first = LayoutReader::widgetFromJsonFile("publish/tip_1.json");
    Widget* second = LayoutReader::widgetFromJsonFile("publish/tip_1.json");
    // Two loads, one read: the second tree is built from what the first load kept.
    EXPECT_EQ(files->getReadCount(), reads + 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Changing a built widget must not reach the kept layout, or later loads would start with the
    // changed text.
    find<TextBMFont>(first, "tipText")->setString("Changed");
    EXPECT_EQ(find<TextBMFont>(second, "tipText")->getString(), "Hi") << "each load is a tree of its own";

    // Written again through the search path (which purges), the file is read again.
    path.write("publish/tip_1.json", R"({"type": "Layout", "name": "tipRoot", "children": [
        {"type": "TextBMFont", "name": "tipText", "text": "Bye"}]})");
    EXPECT_EQ(
        find<TextBMFont>(LayoutReader::widgetFromJsonFile("publish/tip_1.json"), "tipText")->getString(),
        "Bye");
    // Three loads in all have cost two reads, one for each version of the file.
    EXPECT_EQ(files->getReadCount(), reads + 2);
}

TEST_F(LayoutReaderTest, BadEntriesAreLoggedAndSkipped) {
    moxiban::testing::LogCapture log;
    // One layout holds many mistakes at once: a tag that is text, a misspelled key, an unknown
    // type, a child that is a number, values out of range or of the wrong kind, and a component
    // that is no widget. None of them may stop the rest from being built.
    Node* root = LayoutReader::createNodeFromJsonString(R"({
        "name": "root",
        "tag": "seven",
        "postion": [1, 2],
        "children": [
            {"type": "Sprocket", "name": "odd", "tag": 8},
            42,
            {"type": "Button", "name": "btn", "opacity": 300, "percent": 5, "scale": "big",
             "images": {"normal": "a.png", "glow": "b.png"}},
            {"type": "ScrollView", "name": "list", "direction": "diagonal", "innerSize": [10]}
        ],
        "GUIComponent": {"type": "Node", "name": "notAWidget"}
    })",
                                                        "inline.json");
    ASSERT_NE(root, nullptr);
    // A refused value leaves the property at its default, here no tag at all.
    EXPECT_EQ(root->getTag(), Node::INVALID_TAG);
    // Four entries are listed; 42 is dropped because it is not an object, and the other three are
    // built in spite of their errors.
    ASSERT_EQ(root->getChildrenCount(), 3u);
    Node* odd = root->getChildByTag(8);
    ASSERT_NE(odd, nullptr);
    // An unknown type falls back to a plain node that keeps its name and tag, so tag chains
    // through it still work.
    EXPECT_EQ(dynamic_cast<Widget*>(odd), nullptr);
    auto* button = dynamic_cast<Button*>(root->getChildByName("btn"));
    ASSERT_NE(button, nullptr);
    // 300 is refused and the opacity stays at 255. Clamping would end at the same number, so the
    // log line checked below is what tells the two apart.
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_EQ(button->getScale(), 1.0f);
    // The good image is applied although the unknown key beside it is ignored.
    EXPECT_EQ(button->getNormalFile(), "a.png");
    EXPECT_EQ(LayoutReader::getGUIComponent(root), nullptr);

    // These are fragments of the log lines, so the wording around them may change without breaking
    // the test.
    for (const char* logged : {
             "'root': 'tag' must be an integer",
             "key 'postion' ignored",
             "'odd' has the unknown type 'Sprocket'",
             "an entry is not an object",
             "'btn': 'opacity' must be an integer from 0 to 255",
             "'btn' (Button): key 'percent' ignored",
             "'btn': 'scale' must be a number or [x, y]",
             "image 'glow' ignored",
             "'list': 'direction' must be",
             "'list': 'innerSize' must be",
             "'root': 'GUIComponent' must be a widget",
         }) {
        EXPECT_TRUE(log.contains(logged)) << logged;
    }
}

TEST_F(LayoutReaderTest, NestingBeyondTheLimitIsCut) {
    std::string json;
    // Ten levels past the limit, so the cut falls well inside the nested part and not at its last
    // node.
    const int depth = LayoutReader::kMaxDepth + 10;
    // Each round opens one node and its children list, and the second loop closes them in the same
    // number. With the empty object in the middle the text holds depth + 1 nodes; a limit of 3,
    // for example, would give 14 nodes, of which 4 remain.
    for (int i = 0; i < depth; ++i)
        json += R"({"tag": )" + std::to_string(i) + R"(, "children": [)";
    json += "{}";
    for (int i = 0; i < depth; ++i)
        json += "]}";
    moxiban::testing::LogCapture log;
    Node* root = LayoutReader::createNodeFromJsonString(json, "deep.json");
    // Too much nesting shortens the tree but does not make the load fail.
    ASSERT_NE(root, nullptr);
    int levels = 0;
    // Each node has at most one child here, so following the first child measures the full depth.
    for (Node* node = root; node; node = node->getChildren().empty() ? nullptr : node->getChildren()[0])
        ++levels;
    // The root counts as a level of its own above the kMaxDepth levels allowed below it.
    EXPECT_EQ(levels, LayoutReader::kMaxDepth + 1);
    EXPECT_TRUE(log.contains("nested deeper than"));
}

}  // namespace
}  // namespace engine::ui
