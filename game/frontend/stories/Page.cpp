/*
 * Builds one story page under a parent node and reports the tap that ends it. The constructor only
 * stores the design; initialize makes the root and hangs the picture, the filled balloons and the
 * continue button on it. The button is wired to its handler by a delayed action, and the first
 * finished tap posts the continue event with the page as sender. The story answers that event by
 * calling dispose, which takes the root off the screen and may drop the picture's texture.
 */
#include "game/frontend/stories/Page.h"

#include <utility>

#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "game/events/FrontEndEventNames.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/ResolutionUtils.h"
#include "game/utils/SoundUtils.h"

namespace {

// The balloon of each line count, with its labels (as the balloon layout names them).
struct BalloonShape {
    const char* holder;
    std::vector<const char*> labels;
};

// Two to four lines map to indexes 0 to 2, so three lines give shapes[1], the second balloon. Each
// shape has as many labels as its line count, which lets balloonWithLines index labels by text
// without a check. The label names must match the layout exactly, including the "Ballon2"
// spelling.
const BalloonShape* balloonShape(size_t lines) {
    static const BalloonShape shapes[] = {
        {"balloon_1_holder", {"Balloon1_description_1", "Balloon1_description_2"}},
        {"balloon_2_holder", {"Ballon2_description_1", "Ballon2_description_2", "Ballon2_description_3"}},
        {"balloon_3_holder",
         {"Balloon3_description_1", "Balloon3_description_2", "Balloon3_description_3",
          "Balloon3_description_4"}},
    };
    if (lines < 2 || lines > 4) return nullptr;
    return &shapes[lines - 2];
}

}  // namespace

Page::Page(Design design) : design_(std::move(design)) {}

Page::~Page() {
    // After dispose the root has no parent, so this acts only on a page destroyed while still on
    // screen.
    if (root_ && root_->getParent()) root_->removeFromParent();
}

// Returns false and builds nothing without a parent. The picture goes in first so that the
// balloons and the button, added later, lie over it. StoryPage calls this from its constructor, so
// a class derived from StoryPage would not get its own build overrides called here.
bool Page::initialize(engine::Node* parent) {
    if (!parent) return false;
    parent_ = parent;
    root_ = engine::Node::create();
    parent->addChild(root_.get());
    init(root_.get());
    buildBG();
    buildMessages();
    builButton();
    return true;
}

void Page::buildBG() {
    background_ = engine::Sprite::create(design_.background);
    background_->setAnchorPoint(engine::Vec2::ZERO);
    root_->addChild(background_);
    auto* resolution = gameUtils::ResolutionUtils::getInstance();
    resolution->fixPositionXInverse(background_);
    resolution->fixPositionYDown(background_);
    // Nothing under the story reacts while it shows.
    auto* shield = engine::EventListenerTouchOneByOne::create();
    shield->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from listeners further down.
    shield->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touchShield_.addWithNode(background_, shield);
}

void Page::buildMessages() {
    for (const Balloon& balloon : design_.balloons) {
        std::vector<std::string> texts;
        for (const std::string& key : balloon.keys)
            texts.push_back(LocalizedString::getString(key));
        engine::Node* layout = balloonWithLines(texts);
        // A balloon with an unsupported line count or no layout is left out; the rest of the page
        // still shows.
        if (!layout) continue;
        layout->setPosition(balloon.position);
        root_->addChild(layout);
    }
}

void Page::builButton() {
    engine::ui::Widget* layout = engine::ui::LayoutReader::widgetFromJsonFile(kButtonLayout);
    if (!layout) return;
    layout->setPosition(engine::Vec2(300.0f, 0.0f));
    LayoutParts::setText(layout, "continue_title", LocalizedString::getString("STORY_BTN_TEXT"));
    continueButton_ = LayoutParts::find<engine::ui::Button>(layout, "continue_btn");
    root_->addChild(layout);
    // A tap in the first half second is one meant for the page before.
    getActionManager()->addAction(
        engine::Sequence::create(engine::DelayTime::create(kButtonDelay),
                                 engine::CallFunc::create([this] { initButtonDelayed(this); })),
        root_.get(), false);
}

void Page::initButtonDelayed(engine::Ref* /*sender*/) {
    // A layout without the button never becomes ready, and the page then has no tap to end it.
    if (!continueButton_) return;
    buttonReady_ = true;
    LayoutParts::onTouch(continueButton_, this, &Page::onClickConitnue);
}

void Page::onClickConitnue(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    // The flag is set before the event is posted, so a second tap cannot turn two pages.
    if (type != engine::ui::Widget::TouchEventType::ENDED || continuePressed_) return;
    continuePressed_ = true;
    continueButton_->setEnabled(false);
    gameUtils::SoundUtils::playClickEffect();
    // The story turns the page inside this call, so the page is already disposed of when it
    // returns. Add nothing after it that needs the page on screen.
    engine::NotificationCenter::getInstance()->postNotification(frontend::eventNames().continuePage, this);
}

void Page::dispose() {
    touchShield_.clear();
    if (root_ && root_->getParent()) root_->removeFromParent();
    // Done after the root has left the screen. The background path is the cache key, so another
    // page with the same picture has to load it again.
    if (!design_.keepsTexture)
        engine::Director::getInstance()->getTextureCache()->removeTextureForKey(design_.background);
}

engine::Node* Page::showMessage() {
    engine::ui::Widget* layout = engine::ui::LayoutReader::widgetFromJsonFile(kBalloonLayout);
    if (!layout) return nullptr;
    // Hides all three holders, so that balloonWithLines has only to show the one it needs.
    for (size_t lines = 2; lines <= 4; ++lines) {
        if (engine::ui::Widget* holder = LayoutParts::find(layout, balloonShape(lines)->holder))
            holder->setVisible(false);
    }
    return layout;
}

engine::Node* Page::balloonWithLines(const std::vector<std::string>& texts) {
    const BalloonShape* shape = balloonShape(texts.size());
    if (!shape) {
        engine::log("Page: no balloon holds %zu lines", texts.size());
        return nullptr;
    }
    engine::Node* layout = showMessage();
    if (!layout) return nullptr;
    if (engine::ui::Widget* holder = LayoutParts::find(layout, shape->holder)) holder->setVisible(true);
    for (size_t i = 0; i < texts.size(); ++i)
        LayoutParts::setText(layout, shape->labels[i], texts[i]);
    return layout;
}

engine::Node* Page::showMessage(const std::string& line1, const std::string& line2) {
    return balloonWithLines({line1, line2});
}

engine::Node* Page::showMessage(const std::string& line1, const std::string& line2,
                                const std::string& line3) {
    return balloonWithLines({line1, line2, line3});
}

engine::Node* Page::showMessage(const std::string& line1, const std::string& line2, const std::string& line3,
                                const std::string& line4) {
    return balloonWithLines({line1, line2, line3, line4});
}

engine::Node* Page::showMessageBallonBig(const std::string& line1, const std::string& line2) {
    // Four texts pick the third shape; the two lines land on its middle labels, and the empty
    // strings blank the outer ones.
    return balloonWithLines({"", line1, line2, ""});
}
