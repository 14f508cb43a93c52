/*
 * Checks what the drawable nodes report about themselves: texture, size, colour and text extent.
 * Sprites get their texture either from a file through the director's texture cache or from a
 * named frame in the shared frame cache, and take their content size from it. Textures are
 * placeholders of a fixed size and labels use a fixed advance per character, so the expected sizes
 * can be worked out by hand. Missing frames are logged and never yield a null sprite.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace engine {
namespace {

using moxiban::testing::EngineFixture;
using moxiban::testing::LogCapture;

class SpriteTest : public EngineFixture {
protected:
    TextureCache* textures() const { return director()->getTextureCache(); }
};

TEST_F(SpriteTest, TheTextureCacheAnswersOnePlaceholderPerPath) {
    Texture2D* first = textures()->addImage("fb-default.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textures()->addImage("fb-default.png"), first);
    EXPECT_EQ(textures()->getTextureForKey("fb-default.png"), first);
    EXPECT_EQ(first->getPixelsWide(), static_cast<int>(TextureCache::kPlaceholderSide));
    // A lookup by key does not create anything, unlike addImage(), so a path that was never added
    // gives null.
    EXPECT_EQ(textures()->getTextureForKey("other.png"), nullptr);
    step(1);
    EXPECT_EQ(textures()->getTextureForKey("fb-default.png"), first) << "the cache keeps it past the frame";
    textures()->removeAllTextures();
    EXPECT_EQ(textures()->getTextureCount(), 0u);
}

TEST_F(SpriteTest, ASpriteFromAFileShowsItsWholeTexture) {
    Sprite* sprite = Sprite::create("preloader.png");
    EXPECT_EQ(sprite->getTexture(), textures()->getTextureForKey("preloader.png"));
    EXPECT_EQ(sprite->getContentSize(), sprite->getTexture()->getContentSize());
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
}

TEST_F(SpriteTest, AnEmptySpriteTakesItsRectangleAndColour) {
    Sprite* backdrop = Sprite::create();
    // Without a texture the rectangle alone sets the content size, which makes an empty sprite
    // usable as a plain coloured area.
    backdrop->setTextureRect(Rect(0.0f, 0.0f, 640.0f, 960.0f));
    backdrop->setColor(Color3B::BLACK);
    backdrop->setOpacity(180);
    EXPECT_EQ(backdrop->getContentSize(), Size(640.0f, 960.0f));
    EXPECT_EQ(backdrop->getColor(), Color3B::BLACK);
    EXPECT_EQ(backdrop->getOpacity(), 180);
}

TEST_F(SpriteTest, SpritesComeFromNamedFrames) {
    Texture2D* sheet = Texture2D::create(Size(512.0f, 512.0f), "tiles.png");
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(0, 0, 80, 80)), "tileCircle.png");
    // A trimmed frame: 60 x 70 on the sheet, standing for a picture of 80 x 80.
    frames->addSpriteFrame(
        SpriteFrame::createWithTexture(sheet, Rect(80, 0, 60, 70), false, Vec2::ZERO, Size(80, 80)),
        "et_01.png");
    // Ends the frame in which the texture and the frames were made, so what is used below exists
    // because the cache holds it.
    step(1);

    Sprite* sprite = Sprite::createWithSpriteFrameName("tileCircle.png");
    EXPECT_EQ(sprite->getTexture(), sheet);
    EXPECT_EQ(sprite->getSpriteFrameName(), "tileCircle.png");
    EXPECT_EQ(sprite->getContentSize(), Size(80, 80));

    sprite->setSpriteFrame("et_01.png");
    EXPECT_EQ(sprite->getSpriteFrameName(), "et_01.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(80, 0, 60, 70));
    EXPECT_EQ(sprite->getContentSize(), Size(80, 80)) << "the untrimmed size";
    EXPECT_TRUE(sprite->isFrameDisplayed(frames->getSpriteFrameByName("et_01.png")));
}

TEST_F(SpriteTest, AMissingFrameIsLoggedAndGivesAnEmptySpriteOrKeepsTheCurrentOne) {
    LogCapture log;
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("nope.png"), nullptr);
    // The lookup above answers null for an unknown name, but creating a sprite from one gives an
    // empty sprite, so callers may go on using the result.
    Sprite* sprite = Sprite::createWithSpriteFrameName("missing.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    EXPECT_TRUE(log.contains("missing.png"));

    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("sheet.png", Rect(0, 0, 10, 10)),
                                                    "ok.png");
    // A valid frame is set first, so that the failed change after it has something to leave in
    // place.
    sprite->setSpriteFrame("ok.png");
    sprite->setSpriteFrame("gone.png");
    EXPECT_EQ(sprite->getSpriteFrameName(), "ok.png");
    EXPECT_TRUE(log.contains("gone.png"));
}

struct MetricsCase {
    const char* text;
    float fontSize;
    Size expected;
};

// SpriteTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class LabelMetrics : public SpriteTest, public ::testing::WithParamInterface<MetricsCase> {};

TEST_P(LabelMetrics, ContentSizeFollowsTheFixedAdvance) {
    const MetricsCase& c = GetParam();
    Label* label = Label::createWithSystemFont(c.text, "Arial", c.fontSize);
    EXPECT_EQ(label->getContentSize(), c.expected);
}

// Each character advances half the font size: 8 x 10 = 80 for "LEVEL 12". Characters count, not
// UTF-8 bytes: "Crème brûlée" has 12 of them, so 12 x 5 = 60. With several lines the longest sets
// the width, 10 x 15 = 150, and their number the height, 2 x 30 = 60. Empty text is still one line
// high.
INSTANTIATE_TEST_SUITE_P(Texts, LabelMetrics,
                         ::testing::Values(MetricsCase{"", 20.0f, {0.0f, 20.0f}},
                                           MetricsCase{"LEVEL 12", 20.0f, {80.0f, 20.0f}},
                                           MetricsCase{"Crème brûlée", 10.0f, {60.0f, 10.0f}},
                                           MetricsCase{"two\nlines here", 30.0f, {150.0f, 60.0f}}));

TEST_F(SpriteTest, ALabelRemeasuresOnChanges) {
    Label* label = Label::createWithBMFont("publish/fonts/Divodirozad68.fnt", "abcd");
    // A bitmap font is measured at one constant size, since the call passes none. Four characters
    // give four advances.
    EXPECT_EQ(label->getContentSize(),
              Size(4 * Label::kAdvancePerFontSize * Label::kBitmapFontSize, Label::kBitmapFontSize));
    label->setString("ab");
    EXPECT_EQ(label->getContentSize().width, 2 * Label::kAdvancePerFontSize * Label::kBitmapFontSize);
    // Scale shows in the bounding box: two characters at 0.5 come to the width of one advance.
    label->setScale(0.5f);
    EXPECT_EQ(label->getBoundingBox().size.width, Label::kAdvancePerFontSize * Label::kBitmapFontSize);
}

TEST_F(SpriteTest, ADrawNodeKeepsItsRectangles) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(10, 20), Vec2(110, 220), Color4F::WHITE);
    stencil->drawSolidRect(Vec2(0, 0), Vec2(5, 5), Color4F::BLACK);
    ASSERT_EQ(stencil->getSolidRects().size(), 2u);
    // Rectangles are kept in the order drawn, so index 0 is the first one, with its corners
    // unchanged.
    EXPECT_EQ(stencil->getSolidRects()[0].destination, Vec2(110, 220));
    stencil->clear();
    EXPECT_TRUE(stencil->getSolidRects().empty());
}

TEST_F(SpriteTest, AColourLayerHoldsItsColourOpacityAndSize) {
    // The four-part colour is split: its first three values become the colour and its alpha of 100
    // the opacity. A plain layer is given no size and takes the window's.
    LayerColor* mask = LayerColor::create(Color4B(0, 0, 0, 100), 2000, 3000);
    EXPECT_EQ(mask->getColor(), Color3B::BLACK);
    EXPECT_EQ(mask->getOpacity(), 100);
    EXPECT_EQ(mask->getContentSize(), Size(2000, 3000));
    EXPECT_EQ(Layer::create()->getContentSize(), director()->getWinSize());
}

}  // namespace
}  // namespace engine
