/*
 * Keeps an order's required and delivered counts together with the nodes that draw them. setSlotId
 * builds the nodes, setData stores the order and draws it, and each move then goes through
 * updateIngredients, which changes the counts, redraws the items it touched and notifies the owner
 * when the last one fills. testIngredient runs the same arithmetic on a copy. Icons, labels, check
 * marks and effects hang on the content node, while the three balloon armatures hang on the
 * balloon itself. The item index ties all the vectors together.
 */
#include "game/level/counter/OrderBalloon.h"

#include <algorithm>
#include <cstdlib>

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "game/board/BoardRandom.h"
#include "game/content/ResourcePaths.h"
#include "game/level/counter/CounterEvents.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/SoundUtils.h"

const std::string& OrderBalloon::CUSTOMER_SERVED = counterEventNames().customerServed;
const std::string OrderBalloon::ITEM_COMPLETED = "itemCompleted";
const std::string OrderBalloon::SHINE_DISAPPEAR = "shineBallonDisappear";
const std::string OrderBalloon::ARMATURE_FILE = "_TR/_animations/orderPanel_allAnims";
const std::string OrderBalloon::AMOUNT_LAYOUT = "publish/ordersAmount_label_1.json";
const std::string OrderBalloon::ICONS_LAYOUT = "publish/ordersIcons_1.json";
const std::string OrderBalloon::STARS_PARTICLE = "fx/starsVfx.plist";

namespace {

// Indexed like armatures_: left, right, center.
constexpr int kArmatureZ[3] = {51, 50, 52};
constexpr float kSpeedScale = 0.5f;
// How far a check mark sits below its icon. For the left slot that is 25 - 35 = -10, exactly where
// the first label was.
constexpr float kCheckOffsetY = 35.0f;
constexpr float kFadeSeconds = 0.2f;
const engine::Color3B kGrey(128, 128, 128);

// Where the content node, and the first item's icon and label inside it, go for a slot; the next
// items follow at the item spacing in `direction`.
struct SlotLayout {
    // Position of the content node in the balloon; the two positions below are inside the content
    // node and so are scaled with it.
    engine::Vec2 content;
    float contentScale;
    engine::Vec2 firstIcon;
    engine::Vec2 firstLabel;
    // 1 lays further items out to the right, -1 to the left.
    float direction;
};

// Left customer, right customer, glass.
const SlotLayout kLayouts[3] = {
    {{30.0f, 90.0f}, 1.0f, {90.0f, 25.0f}, {90.0f, -10.0f}, 1.0f},
    {{-30.0f, 37.0f}, 1.0f, {-100.0f, -5.0f}, {-100.0f, -43.0f}, -1.0f},
    {{0.0f, 127.0f}, 0.8f, {-20.0f, 0.0f}, {25.0f, -2.0f}, -1.0f},
};

// The slot's armature (and layout): left for the left customer, right for the right one, center
// for a glass.
size_t armatureIndex(int slot) {
    // Any unknown slot falls back to the left one, so the result can index the three armatures and
    // layouts without a check.
    return slot == OrderBalloon::kSlotRight ? 1 : slot == OrderBalloon::kSlotGlass ? 2 : 0;
}

}  // namespace

OrderBalloon* OrderBalloon::create() {
    return engine::createAndInit<OrderBalloon>();
}

OrderBalloon::~OrderBalloon() = default;

OrderBalloon* OrderBalloon::createForOwner(engine::Ref* owner,
                                           const std::function<void(engine::Ref*)>& onServed, int slot,
                                           const std::vector<std::string>& availableProducts,
                                           const std::vector<std::string>& productIds,
                                           const std::vector<int>& required,
                                           const std::vector<int>& delivered, engine::Node* parent,
                                           const engine::Vec2& position) {
    OrderBalloon* balloon = create();
    // The slot is set before the data because drawing reads it to place the items.
    balloon->setSlotId(slot);
    balloon->setData(availableProducts, productIds, required, delivered);
    // The balloon is passed as the sender, the same object updateIngredients posts with, which
    // ties this owner to this balloon's event.
    engine::NotificationCenter::getInstance()->addObserver(owner, onServed, CUSTOMER_SERVED, balloon);
    if (parent) parent->addChild(balloon, kOwnerZ);
    balloon->setPosition(position);
    return balloon;
}

bool OrderBalloon::init() {
    return engine::Node::init();
}

void OrderBalloon::setSlotId(int slot) {
    slot_ = slot;
    // The nodes are built on the first call; a later call with the content node in place only
    // changes which armature is visible.
    if (!content_) {
        content_ = engine::Node::create();
        addChild(content_);
        for (size_t i = 0; i < armatures_.size(); ++i) {
            armatures_[i] = engine::Armature::create(ARMATURE_FILE);
            armatures_[i]->getAnimation()->setSpeedScale(kSpeedScale);
            addChild(armatures_[i], kArmatureZ[i]);
        }
    }
    for (size_t i = 0; i < armatures_.size(); ++i)
        armatures_[i]->setVisible(i == armatureIndex(slot_));
}

engine::Armature* OrderBalloon::getActiveArmature() const {
    return armatures_[armatureIndex(slot_)];
}

engine::Armature* OrderBalloon::getCheckMark(size_t item) const {
    auto found = checkMarks_.find(item);
    return found == checkMarks_.end() ? nullptr : found->second;
}

int OrderBalloon::resolveFoodId(const std::string& text, const std::vector<std::string>& availableProducts) {
    // With products {"12", "7"}, "-1" gives 12, while "3" gives 3 whatever the level offers. The
    // -1 returned for an empty list matches the unresolved mark in foodIds_.
    if (text == "-1") {
        if (availableProducts.empty()) {
            engine::log("OrderBalloon: an order for the level's first product, but the level has none");
            return -1;
        }
        return static_cast<int>(std::strtol(availableProducts.front().c_str(), nullptr, 10));
    }
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

int OrderBalloon::foodIdOf(size_t item) const {
    // -1 is read again from the text, which also repeats the log of a level without products.
    const int food = foodIds_[item];
    return food != -1 ? food : resolveFoodId(productIds_[item], availableProducts_);
}

// Stores the order in member vectors before drawing, since the drawing methods take only an item
// index and read the rest from there. drawElements appends to icons_ and labels_, so an index
// matches its item only if both are empty at this point.
void OrderBalloon::setData(const std::vector<std::string>& availableProducts,
                           const std::vector<std::string>& productIds, const std::vector<int>& required,
                           const std::vector<int>& delivered) {
    BoardRandom::seedFromClock();
    if (!content_) setSlotId(slot_);
    availableProducts_ = availableProducts;
    productIds_ = productIds;
    foodIds_.assign(productIds_.size(), -1);
    required_ = required;
    delivered_ = delivered;
    // Every item has a quantity and a delivered count.
    required_.resize(productIds_.size(), 0);
    // Counts missing from a shorter list become 0 and extra ones are cut. An item left with 0
    // required counts as complete from the start, as 0 >= 0.
    delivered_.resize(productIds_.size(), 0);
    // Starts at the full item count; drawElements then subtracts the items that arrive complete.
    remaining_ = static_cast<int>(productIds_.size());
    drawElements();
}

void OrderBalloon::drawElements() {
    static const char* const kSizes[] = {"Small", "Medium", "Big"};
    const size_t n = productIds_.size();
    // Two items pick kSizes[1], "Medium". Zero items or more than three give an empty name, but
    // the items are still drawn.
    sizeName_ = n >= 1 && n <= 3 ? kSizes[n - 1] : "";
    if (sizeName_.empty()) engine::log("OrderBalloon: an order of %zu items has no balloon to show it", n);
    playBalloonAnimation(sizeName_, "Appear");
    for (size_t i = 0; i < n; ++i) {
        engine::Node* label = LayoutParts::copy(AMOUNT_LAYOUT);
        engine::Node* icon = LayoutParts::copy(ICONS_LAYOUT);
        // Labels lie above all icons of a one to three item order, and effects at kEffectZ lie
        // above both.
        content_->addChild(icon, 100 + static_cast<int>(i));
        content_->addChild(label, 200 + static_cast<int>(i));
        icons_.push_back(icon);
        labels_.push_back(label);
        showItemQuantityText(i);
        // Hiding has to come before showIngredient, which makes one child visible again.
        hideAllIngredients(i);
        showIngredient(i);
        showItemCheck(i);
        // Required {2, 1} with delivered {2, 0} leaves remaining_ at 1. Nothing is posted here,
        // even if the count reaches 0.
        if (delivered_[i] >= required_[i]) --remaining_;
    }
    placeItems();
}

void OrderBalloon::showItemQuantityText(size_t item) {
    LayoutParts::setTextAt(labels_[item], kLabelTextTag,
                           std::to_string(delivered_[item]) + "/" + std::to_string(required_[item]));
}

engine::Node* OrderBalloon::foodChild(size_t item) const {
    engine::Node* icon = getIcon(item);
    // The icon layout tags its children by food id, so the id alone selects the picture.
    return icon ? icon->getChildByTag(foodIdOf(item)) : nullptr;
}

engine::Node* OrderBalloon::labelText(size_t item) const {
    engine::Node* label = getAmountLabel(item);
    return label ? label->getChildByTag(kLabelTextTag) : nullptr;
}

void OrderBalloon::showIngredient(size_t item) {
    const int food = resolveFoodId(productIds_[item], availableProducts_);
    // The resolved number replaces the text, so "-1" reads as "12" from then on. foodIds_ is set
    // before foodChild is called because the lookup goes through it.
    productIds_[item] = std::to_string(food);
    foodIds_[item] = food;
    engine::Node* child = foodChild(item);
    if (!child) {
        engine::log("OrderBalloon: no icon for food %d", food);
        return;
    }
    child->setVisible(true);
    // The pop starts from nothing and settles at scale 0.7 after 0.4 s. Each item waits 0.2 s
    // longer than the one before it, so they appear in turn.
    child->setScale(0.0f);
    child->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f * static_cast<float>(item)),
                                              engine::ScaleTo::create(0.15f, 0.6f, 1.5f),
                                              engine::ScaleTo::create(0.15f, 1.5f, 0.5f),
                                              engine::ScaleTo::create(0.1f, 0.7f, 0.7f), nullptr));
}

void OrderBalloon::hideAllIngredients(size_t item) {
    for (engine::Node* child : icons_[item]->getChildren())
        child->setVisible(false);
}

// Called both when an order is first drawn and after each delivery. The marker child is hidden in
// either case; the rest happens only for a complete item, where the count shrinks away and a check
// mark takes over.
void OrderBalloon::showItemCheck(size_t item) {
    if (engine::Node* marker = icons_[item]->getChildByTag(kIconMarkerTag)) marker->setVisible(false);
    if (delivered_[item] < required_[item]) return;
    gameUtils::SoundUtils::playEffect(ResourcePaths[res::ORDER_COMPLETED]);
    if (engine::Node* text = labelText(item)) {
        text->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.08f, 1.5f), engine::DelayTime::create(0.08f),
                                     engine::Spawn::create(engine::FadeOut::create(0.05f),
                                                           engine::ScaleTo::create(0.05f, 0.0f), nullptr),
                                     nullptr));
    }
    // At most one lasting mark for an item. It is kept in the map so that placeItems can move it
    // and fadeItems can fade it.
    if (!checkMarks_.count(item)) {
        checkMarks_[item] =
            addEffect(ITEM_COMPLETED, iconPosition(item) - engine::Vec2(0.0f, kCheckOffsetY), true);
    }
    // The wait of 0.8 s lets the pop of a third item finish first: 0.4 s delay plus 0.4 s of
    // scaling.
    icons_[item]->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.8f),
                                 engine::CallFunc::create([this, item] { onSetGrayIcon(item); }), nullptr));
}

void OrderBalloon::onSetGrayIcon(size_t item) {
    if (engine::Node* child = foodChild(item)) child->runAction(engine::TintTo::create(0.2f, kGrey));
}

// Bounces the icon and its count after any delivery, partial ones included. The effect it adds
// removes itself, unlike the mark kept by showItemCheck.
void OrderBalloon::showItemAnimation(size_t item) {
    icons_[item]->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 0.6f, 2.0f),
                                                     engine::ScaleTo::create(0.15f, 2.0f, 0.5f),
                                                     engine::ScaleTo::create(0.1f, 1.0f, 1.0f), nullptr));
    if (engine::Node* text = labelText(item)) {
        text->runAction(engine::Sequence::create(engine::ScaleTo::create(0.08f, 1.5f),
                                                 engine::DelayTime::create(0.08f),
                                                 engine::ScaleTo::create(0.05f, 1.0f), nullptr));
    }
    addEffect(ITEM_COMPLETED, iconPosition(item) - engine::Vec2(0.0f, kCheckOffsetY), false);
}

engine::Armature* OrderBalloon::addEffect(const std::string& movement, const engine::Vec2& position,
                                          bool keep) {
    auto* effect = engine::Armature::create(ARMATURE_FILE);
    effect->getAnimation()->setSpeedScale(kSpeedScale);
    effect->setPosition(position);
    // An effect that is not kept removes itself when its movement completes. A kept one stays
    // until the content node goes.
    if (!keep) {
        effect->getAnimation()->setMovementEventCallFunc(
            [](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
                if (type == engine::MovementEventType::COMPLETE) armature->removeFromParent();
            });
    }
    // The final 0 asks for a single play without looping, which is what lets the movement reach
    // COMPLETE.
    effect->getAnimation()->play(movement, -1, 0);
    content_->addChild(effect, kEffectZ);
    return effect;
}

// Walks the items as updateIngredients does, but on copies of the map and of each delivered count.
// Counts in the map should be positive, because an entry makes the move useful just by matching an
// unfinished item.
int OrderBalloon::testIngredient(const std::map<int, int>& counts) const {
    // What the move would leave of each item, taken in item order as `updateIngredients` takes it.
    std::map<int, int> left = counts;
    bool useful = false;
    size_t complete = 0;
    for (size_t i = 0; i < productIds_.size(); ++i) {
        int delivered = delivered_[i];
        auto found = left.find(foodIdOf(i));
        if (found != left.end() && delivered < required_[i]) {
            useful = true;
            const int total = found->second + delivered;
            delivered = std::min(required_[i], total);
            // With 3 required, 1 delivered and 4 in the move, the total is 5: the item fills at 3
            // and 2 stay for a later item of the same food.
            found->second = std::max(0, total - required_[i]);
            if (found->second == 0) left.erase(found);
        }
        // Items that were already complete count too, so COMPLETES means that the whole order
        // would be full.
        if (delivered >= required_[i]) ++complete;
    }
    // Checked first, so a move that adds nothing is USELESS even for an order that is already
    // full.
    if (!useful) return USELESS;
    return complete == productIds_.size() ? COMPLETES : USEFUL;
}

void OrderBalloon::updateIngredients(std::map<int, int>& counts) {
    bool changed = false;
    for (size_t i = 0; i < productIds_.size(); ++i) {
        const int food = foodIdOf(i);
        auto found = counts.find(food);
        // Complete items are skipped, which means each item can lower remaining_ only once.
        if (found == counts.end() || delivered_[i] >= required_[i]) continue;
        const int total = found->second + delivered_[i];
        int leftover = 0;
        if (total >= required_[i]) {
            --remaining_;
            leftover = total - required_[i];
        }
        delivered_[i] = std::min(required_[i], total);
        // The old entry is erased and only a positive rest is put back, so a used-up food
        // disappears from the map. With 4 in the move, 3 required and 1 delivered, the entry
        // becomes 2.
        counts.erase(found);
        if (leftover > 0) counts[food] = leftover;
        changed = true;
        // After dispose the labels and icons are empty; the counts still change, but nothing is
        // drawn.
        if (i < labels_.size()) {
            showItemQuantityText(i);
            showItemCheck(i);
            showItemAnimation(i);
        }
    }
    // Posted after the loop, so the observer finds the counts and the caller's map in their final
    // state. The `changed` test stops a full order from posting again on later moves.
    if (changed && remaining_ == 0)
        engine::NotificationCenter::getInstance()->postNotification(CUSTOMER_SERVED, this);
}

engine::Vec2 OrderBalloon::iconPosition(size_t item) const {
    const SlotLayout& layout = kLayouts[armatureIndex(slot_)];
    // For the right slot, item 2 lands at -100 - 75 * 2 = -250.
    return layout.firstIcon + engine::Vec2(layout.direction * kItemSpacing * static_cast<float>(item), 0.0f);
}

engine::Vec2 OrderBalloon::labelPosition(size_t item) const {
    const SlotLayout& layout = kLayouts[armatureIndex(slot_)];
    // Labels use the same step as icons, so the offset between the two is the same for every item.
    return layout.firstLabel + engine::Vec2(layout.direction * kItemSpacing * static_cast<float>(item), 0.0f);
}

void OrderBalloon::placeItems() {
    if (!content_) return;
    const SlotLayout& layout = kLayouts[armatureIndex(slot_)];
    content_->setPosition(layout.content);
    // The glass scale of 0.8 also shrinks the spacing, from 75 to 60 in the balloon's own units.
    content_->setScale(layout.contentScale);
    for (size_t i = 0; i < icons_.size(); ++i) {
        icons_[i]->setPosition(iconPosition(i));
        labels_[i]->setPosition(labelPosition(i));
    }
    for (auto& [item, mark] : checkMarks_)
        mark->setPosition(iconPosition(item) - engine::Vec2(0.0f, kCheckOffsetY));
}

void OrderBalloon::updateView(int slot) {
    // The slot must change first, since placeItems takes its layout from it.
    setSlotId(slot);
    placeItems();
}

// Plays the movement on all three armatures, hidden ones too, so a later slot change reveals a
// balloon in the matching state. Names are built from parts, as in "leftBallonMediumAppear"; the
// center one has no size in its name.
void OrderBalloon::playBalloonAnimation(const std::string& size, const std::string& name) {
    // The three are created together, so testing the first is enough.
    if (!armatures_[0]) return;
    armatures_[0]->getAnimation()->play("leftBallon" + size + name);
    armatures_[1]->getAnimation()->play("rightBallon" + size + name);
    armatures_[2]->getAnimation()->play("centerBallon" + name);
}

void OrderBalloon::playDissapearServed() {
    // The 0.4 s delay equals the length of the icon bounce in showItemAnimation.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                       engine::CallFunc::create([this] { onDissapearBallon(); }), nullptr));
}

void OrderBalloon::onDissapearBallon() {
    // dispose may have run during the delay.
    if (!content_) return;
    playBalloonAnimation(sizeName_, "Disappear");
    fadeItems();
    const float n = static_cast<float>(productIds_.size());
    // Moves the burst outward with the number of items: 80 for one, 160 for three, and negative
    // for the right slot, whose items run left.
    const float x = slot_ == kSlotRight ? -80.0f - 40.0f * (n - 1.0f) : 80.0f + 40.0f * (n - 1.0f);
    addEffect(SHINE_DISAPPEAR, engine::Vec2(x, 0.0f), true);
    auto* stars = engine::ParticleSystemQuad::create(STARS_PARTICLE);
    stars->setAutoRemoveOnFinish(true);
    stars->setPosition(x, 0.0f);
    content_->addChild(stars, kEffectZ);
}

// Starts at once, with no delay, shine or stars.
void OrderBalloon::playDissapearWrong() {
    playBalloonAnimation(sizeName_, "Disappear");
    fadeItems();
}

void OrderBalloon::fadeItems() {
    for (size_t i = 0; i < icons_.size(); ++i) {
        // The fade goes to the food picture and the count text themselves, not to the layout nodes
        // that hold them.
        if (engine::Node* child = foodChild(i)) child->runAction(engine::FadeOut::create(kFadeSeconds));
        if (engine::Node* text = labelText(i)) text->runAction(engine::FadeOut::create(kFadeSeconds));
    }
    for (auto& [item, mark] : checkMarks_)
        mark->runAction(engine::FadeOut::create(kFadeSeconds));
}

void OrderBalloon::dispose() {
    if (!content_) return;
    // The armatures are not children of this node, so they stay, as do the order's counts.
    content_->removeFromParent();
    content_ = nullptr;
    // These hold plain pointers to children of the removed node. Once cleared, getIcon,
    // getAmountLabel and getCheckMark return null.
    icons_.clear();
    labels_.clear();
    checkMarks_.clear();
}
