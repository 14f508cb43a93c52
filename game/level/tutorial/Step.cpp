/*
 * Builds and animates the parts of one tutorial step under a single node: an inverted clipping
 * mask with holes, a hand, a sign, a skip button and a touch lock. Calling start creates the node,
 * which the delays and all the parts need, so it must come before them. The build then creates the
 * parts and puts the node into the parent along with the mask. Later showing and hiding only
 * switch the visibility of those parts, while notifications reach the step through observe until
 * stopObserving is called.
 */
#include "game/level/tutorial/Step.h"

#include <algorithm>
#include <utility>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TextBMFont.h"
#include "game/board/FoodBoard.h"
#include "game/board/HandlingChain.h"
#include "game/board/HintTiles.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/SoundUtils.h"

const std::string Step::kForceEndNotification = "onForceEndTutorial";
const std::string Step::kSignLayout = "publish/tutorialSign_1.json";
const std::string Step::kSkipLayout = "publish/skipBtn_1.json";
const std::string Step::kHandImage = "tutorials/tutorialArrows_db3_v2.pvr.ccz";
const std::string Step::kHandPlist = "tutorials/tutorialArrows_db3_v2.plist";
const std::string Step::kHandConfig = "tutorials/tutorialArrows_db3_v2.xml";
const std::string Step::kHandArmature = "_TR/_anims/tutArrow_allAnim";

namespace {

// Indexed in step with texts_, and the two arrays below with tapTexts_, so their sizes have to
// match those members.
const char* const kLineNames[] = {"text_1", "text_2", "text_3", "text_4"};
const char* const kTapNames[] = {"tapTheScreen_description", "tapTheScreen2_description"};
const char* const kTapKeys[] = {"MSG_TAP_SCREEN_LINE_1", "MSG_TAP_SCREEN_LINE_2"};

}  // namespace

Step::Step() = default;

Step::~Step() {
    // The handlers usually capture this step, so they are dropped before anything else. The lock's
    // listener goes next, while its node still exists.
    stopObserving();
    lockListener_.clear();
    if (node_) {
        node_->removeAllChildren();
        if (node_->getParent()) node_->removeFromParent();
    }
}

engine::Rect Step::centred(float x, float y, float width, float height) {
    return engine::Rect(x - width / 2.0f, y - height / 2.0f, width, height);
}

// Keys count along rows of eight, each cell 77 by 76. Key 10 is column 2, row 1: its centre is x =
// 154 + 38.5 + 10.78 = 203.28 and y = 76 + 38 + 78.28 = 192.28. The hole is 80 by 78, slightly
// larger than the cell, so its corner lies at (163.28, 153.28).
engine::Rect Step::cellHole(int key) {
    const float column = static_cast<float>(key % 8);
    const float row = static_cast<float>(key / 8);
    return centred(column * 77.0f + 38.5f + 10.78f, row * 76.0f + 38.0f + 78.28f, 80.0f, 78.0f);
}

engine::Rect Step::counterHole() {
    return centred(321.0f, 790.0f, 635.0f, 151.0f);
}

void Step::start() {
    node_ = engine::Node::create();
    init(node_.get());
}

void Step::attach() {
    // Without a parent or before start nothing happens and attached_ stays false, so a later call
    // can still attach the node.
    if (attached_ || !parent_ || !node_) return;
    attached_ = true;
    parent_->addChild(node_.get(), zOrder_);
}

void Step::observe(const std::string& name, std::function<void()> handler) {
    auto* centre = engine::NotificationCenter::getInstance();
    // Removing the old observer first is what makes a second handler of the same name replace the
    // first.
    centre->removeObserver(this, name);
    centre->addObserver(
        this, [handler = std::move(handler)](engine::Ref*) { handler(); }, name);
}

// The lock's listener is kept apart in lockListener_, so a step that stops observing does not drop
// its touch lock with the rest.
void Step::stopObserving() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    listeners_.clear();
}

void Step::after(float delay, std::function<void()> function) {
    // Before start there is no node to run the action on, and the function is silently dropped.
    // Subclasses therefore call the base start before they schedule anything.
    if (!node_) return;
    getActionManager()->addAction(
        engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::CallFunc::create(std::move(function)), nullptr),
        node_.get(), false);
}

void Step::removeEvents() {
    if (board_) {
        board_->getHandling()->setIndexesCanMatch({}, false);
        board_->getHandling()->setEnabled(true);
    }
    stopObserving();
}

// The order matters: the mask attaches the node, the alignment counts lines that the message has
// filled, and the lock hangs from the mask.
void Step::build() {
    buildMasks();
    buildArmatures();
    buildMessage();
    buildSkip();
    makeAlignText();
    buildLocks();
    built_ = true;
}

void Step::addDarkMask(engine::DrawNode* stencil) {
    stencil_ = stencil;
    // Starting at (-300, -500), the layer reaches to (1700, 2500), well past the holes on each
    // side.
    mask_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, kMaskOpacity), 2000.0f, 3000.0f);
    mask_->setPosition(-300.0f, -500.0f);
    clipper_ = engine::ClippingNode::create(stencil);
    // Inverted, the clipper draws the dark layer everywhere except where the stencil has a
    // rectangle.
    clipper_->setInverted(true);
    clipper_->setAlphaThreshold(0.0f);
    clipper_->addChild(mask_);
    node_->addChild(clipper_);
    attach();
}

void Step::buildMasks() {
    auto* stencil = engine::DrawNode::create();
    const engine::Color4F solid(1.0f, 1.0f, 1.0f, 1.0f);
    auto hole = [stencil, &solid](const engine::Rect& rect) {
        stencil->drawSolidRect(rect.origin, rect.origin + engine::Vec2(rect.size.width, rect.size.height),
                               solid);
    };
    hole(counterHole());
    for (int key : cells_)
        hole(cellHole(key));
    if (extraHole_) hole(*extraHole_);
    addDarkMask(stencil);
}

void Step::buildMaskBlender() {
    extraHole_ = centred(318.78f, 154.28f, 616.0f, 152.0f);
}

void Step::buildMaskMagicFood() {
    extraHole_ = centred(90.0f, 45.0f, 120.0f, 80.0f);
}

void Step::buildArmatures() {
    // With no movement there is no hand, and the later animation calls skip it.
    if (movement_.empty()) return;
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kHandImage, kHandPlist, kHandConfig);
    hand_ = engine::Armature::create(kHandArmature);
    hand_->getAnimation()->setSpeedScale(kHandSpeed);
    hand_->setPosition(0.0f, 960.0f);
    node_->addChild(hand_, kHandZ);
}

void Step::buildMessage() {
    sign_ = LayoutParts::load(kSignLayout);
    node_->addChild(sign_);
    for (size_t i = 0; i < texts_.size(); ++i)
        texts_[i] = LayoutParts::find<engine::ui::TextBMFont>(sign_, kLineNames[i]);
    for (size_t i = 0; i < tapTexts_.size(); ++i) {
        tapTexts_[i] = LayoutParts::setText(sign_, kTapNames[i], LocalizedString::getString(kTapKeys[i]));
        // Tap texts stay hidden until showTapTexts is called.
        if (tapTexts_[i]) tapTexts_[i]->setVisible(false);
    }
}

void Step::setLine(int index, const std::string& text) {
    if (index < 0 || index >= static_cast<int>(texts_.size())) return;
    if (texts_[static_cast<size_t>(index)]) texts_[static_cast<size_t>(index)]->setString(text);
}

// Lines scaled to 1.0, 0.8 and 0.9 all end at 0.8, so the sign reads in one size. The first line
// found replaces the starting 1.0, so a common scale above 1 is kept.
void Step::adjustTextScale() {
    float smallest = 1.0f;
    bool any = false;
    for (engine::ui::TextBMFont* line : texts_) {
        if (!line) continue;
        LocalizedString::adjustsLabelToFitWidth(line, kLineWidth, false);
        smallest = any ? std::min(smallest, line->getScale()) : line->getScale();
        any = true;
    }
    for (engine::ui::TextBMFont* line : texts_) {
        if (line) line->setScale(smallest);
    }
}

void Step::makeAlignText() {
    int empty = 0;
    for (engine::ui::TextBMFont* line : texts_) {
        if (!line || line->getString().empty()) ++empty;
    }
    // A missing line counts as empty. Two empty lines give -12 * 2 = -24. The offset is added to
    // the current position, so running this twice would move the lines twice.
    const float offset = alignOffset(empty);
    for (engine::ui::TextBMFont* line : texts_) {
        if (line) line->setPositionY(line->getPositionY() + offset);
    }
}

void Step::buildSkip() {
    engine::Node* layout = LayoutParts::load(kSkipLayout);
    node_->addChild(layout);
    skipButton_ = LayoutParts::find(layout, "skipBtn");
    if (skipButton_) LayoutParts::onTouch(skipButton_, this, &Step::onClickSkip);
    LayoutParts::setText(layout, "skip_title", LocalizedString::getString("TUTORIAL_BTN_SKIP"),
                         kSkipTitleWidth);
    skipLayout_ = layout;
}

void Step::buildLocks() {
    if (!mask_) return;
    lock_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 100.0f, 100.0f);
    // The position is relative to the mask, so in the step node it is (390, 410).
    lock_->setPosition(690.0f, 910.0f);
    mask_->addChild(lock_);
    // Whatever is drawn under the tutorial takes no touch; the board's and the counter's fixed-priority
    // listeners still hear theirs.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Accepts a touch wherever it lands, so the lock's 100 by 100 size does not limit what it
    // blocks. The skip button is added after the mask and so stands above the lock.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    lockListener_.addWithNode(lock_, listener);
}

void Step::restartAnimation(bool loop) {
    if (hand_) {
        hand_->getAnimation()->setSpeedScale(kHandSpeed);
        hand_->getAnimation()->play(movement_, -1, loop ? 1 : -1);
    }
    if (mask_) {
        getActionManager()->addAction(engine::FadeTo::create(0.3f, kMaskOpacity), mask_, false);
        animateButtonSkip(190.0f, -60.0f, 190.0f, -20.0f);
    }
}

void Step::animatePanel(float x0, float y0, float x, float y) {
    if (!sign_) return;
    sign_->setPosition(x0, y0);
    // Overshoots by 20, swings back 20 past the target and then settles, in 0.2 seconds. From -400
    // to 0, x runs through 20 and -20.
    getActionManager()->addAction(
        engine::Sequence::create(engine::MoveTo::create(0.1f, engine::Vec2(x + 20.0f, y)),
                                 engine::MoveTo::create(0.05f, engine::Vec2(x - 20.0f, y)),
                                 engine::MoveTo::create(0.05f, engine::Vec2(x, y)), nullptr),
        sign_, false);
}

// Same bounce as the sign, but vertical: from -60 to -20 it passes -10 and -30.
void Step::animateButtonSkip(float x0, float y0, float x, float y) {
    if (!skipLayout_) return;
    skipLayout_->setPosition(x0, y0);
    getActionManager()->addAction(
        engine::Sequence::create(engine::MoveTo::create(0.2f, engine::Vec2(x, y + 10.0f)),
                                 engine::MoveTo::create(0.05f, engine::Vec2(x, y - 10.0f)),
                                 engine::MoveTo::create(0.05f, engine::Vec2(x, y)), nullptr),
        skipLayout_, false);
}

void Step::onClickSkip(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    gameUtils::SoundUtils::playClickEffect();
    skip_ = true;
    if (board_) {
        // A step may have switched the hints off, so skipping turns them back on. The notification
        // goes last, so its listeners find skip_ set and the hints restarted.
        board_->getHints()->setEnabled(true);
        board_->getHints()->restart();
    }
    engine::NotificationCenter::getInstance()->postNotification(kForceEndNotification);
}

void Step::hiddenAnimation() {
    // Parts that were not built are null and are skipped, so hiding before the first show does
    // nothing. Hiding the clipper hides the mask and its holes with it.
    for (engine::Node* part :
         {sign_, static_cast<engine::Node*>(hand_), static_cast<engine::Node*>(clipper_), skipLayout_}) {
        if (part) part->setVisible(false);
    }
}

void Step::showAnimation() {
    for (engine::Node* part :
         {sign_, static_cast<engine::Node*>(hand_), static_cast<engine::Node*>(clipper_), skipLayout_}) {
        if (part) part->setVisible(true);
    }
}

bool Step::isShown() const {
    return built_ && attached_ && (!sign_ || sign_->isVisible());
}

std::vector<std::string> Step::getTexts() const {
    std::vector<std::string> lines;
    // A missing line gives an empty string, so the result has four entries and the indexes match
    // the sign's lines.
    for (engine::ui::TextBMFont* line : texts_)
        lines.push_back(line ? line->getString() : std::string());
    return lines;
}

bool Step::showsTapTexts() const {
    return std::any_of(tapTexts_.begin(), tapTexts_.end(),
                       [](engine::ui::TextBMFont* text) { return text && text->isVisible(); });
}

void Step::showTapTexts() {
    for (engine::ui::TextBMFont* text : tapTexts_) {
        if (text) text->setVisible(true);
    }
}

std::vector<engine::Rect> Step::getHoles() const {
    std::vector<engine::Rect> holes;
    if (!stencil_) return holes;
    // The stencil keeps two opposite corners, while the result needs an origin and a size.
    for (const auto& rect : stencil_->getSolidRects())
        holes.emplace_back(rect.origin.x, rect.origin.y, rect.destination.x - rect.origin.x,
                           rect.destination.y - rect.origin.y);
    return holes;
}
