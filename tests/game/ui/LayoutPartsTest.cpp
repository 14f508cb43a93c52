// Copies of a layout read once: each is the layout as a fresh read makes it, a copy of its own, and
// read from the file the search paths lead to.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/ui/LayoutParts.h"
#include "support/BundledAssets.h"
#include "support/EngineFixture.h"
#include "support/TempSearchPath.h"

namespace {

// The bundled layouts on the search paths, as the game has them.
class LayoutPartsTest : public moxiban::testing::EngineFixture {
protected:
    moxiban::testing::BundledAssets assets_;
};

// What the game reads of a layout's nodes, depth first.
std::string describe(engine::Node* node) {
    std::string out = typeid(*node).name();
    out += " '" + node->getName() + "' tag " + std::to_string(node->getTag());
    out += " z " + std::to_string(node->getLocalZOrder());
    out += " at " + std::to_string(node->getPositionX()) + "," + std::to_string(node->getPositionY());
    out += " size " + std::to_string(node->getContentSize().width) + "x" +
           std::to_string(node->getContentSize().height);
    out += " scale " + std::to_string(node->getScaleX()) + "," + std::to_string(node->getScaleY());
    out += node->isVisible() ? " shown" : " hidden";
    out += " opacity " + std::to_string(node->getOpacity());
    out += " text '" + LayoutParts::getText(node) + "'";
    out += " {";
    for (engine::Node* child : node->getChildren())
        out += describe(child) + ";";
    return out + "}";
}

TEST_F(LayoutPartsTest, ACopyIsTheLayoutAsReadAndACopyOfItsOwn) {
    for (const char* file :
         {"publish/ordersIcons_1.json", "publish/ordersAmount_label_1.json", "publish/moodCounter_1.json",
          "publish/tipText_1.json", "publish/moneyIcon_1.json"}) {
        SCOPED_TRACE(file);
        engine::RefPtr<engine::Node> read(LayoutParts::load(file));
        engine::RefPtr<engine::Node> first(LayoutParts::copy(file));
        ASSERT_NE(dynamic_cast<engine::ui::Widget*>(read.get()), nullptr);
        EXPECT_EQ(describe(first.get()), describe(read.get()));
        // Changing one copy leaves the next as read.
        first->setVisible(false);
        first->setPosition(1.0f, 2.0f);
        if (!first->getChildren().empty()) first->getChildren().front()->setOpacity(7);
        engine::RefPtr<engine::Node> second(LayoutParts::copy(file));
        EXPECT_NE(second.get(), first.get());
        EXPECT_EQ(describe(second.get()), describe(read.get()));
    }
}

TEST_F(LayoutPartsTest, CopiesComeFromTheFileTheSearchPathsFind) {
    const std::string layout = R"({"type": "Widget", "name": "root", "children": [
        {"type": "Text", "name": "label", "tag": 5, "text": "%"}]})";
    auto withText = [&](const std::string& text) {
        std::string made = layout;
        made.replace(made.find('%'), 1, text);
        return made;
    };
    std::string first;
    {
        moxiban::testing::TempSearchPath path;
        path.write("copied.json", withText("first"));
        first = LayoutParts::getTextAt(LayoutParts::copy("copied.json"), 5);
    }
    moxiban::testing::TempSearchPath other;
    other.write("copied.json", withText("second"));
    EXPECT_EQ(first, "first");
    EXPECT_EQ(LayoutParts::getTextAt(LayoutParts::copy("copied.json"), 5), "second");
    // A missing layout still answers the placeholder named after it.
    EXPECT_EQ(LayoutParts::copy("missing.json")->getName(), "missing.json");
}

TEST_F(LayoutPartsTest, ALayoutWithPartsThatAreNoWidgetsIsReadWhole) {
    moxiban::testing::TempSearchPath path;
    path.write("mixed.json", R"({"type": "Widget", "name": "root", "children": [
        {"type": "Node", "name": "plain", "tag": 3}]})");
    for (int i = 0; i < 2; ++i) {
        engine::Node* copied = LayoutParts::copy("mixed.json");
        ASSERT_NE(copied->getChildByTag(3), nullptr) << "copy " << i;
    }
}

}  // namespace
