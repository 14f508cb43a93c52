/*
 * Runs the booster buttons of a level and the magic food that can award a booster. A tap on an
 * owned booster is checked by canApply, shown by a banner, and only spent and applied when the
 * banner ends; without stock it opens a buying popup. Separately, finished moves charge the magic
 * food's bar, one event then picks the award and a later one adds it to the player's stock. Call
 * initilizeButtons after initWithUI, since it needs both nodes, and update every frame, since the
 * bar's animations run on its own clock.
 */
#include "game/level/BoosterBar.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextBMFont.h"
#include "game/board/BoardEventNames.h"
#include "game/board/BoardRandom.h"
#include "game/board/FoodBoard.h"
#include "game/content/GameXMLReader.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/AchManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/UserData.h"
#include "game/level/BoosterBarEvents.h"
#include "game/level/MagicAnimation.h"
#include "game/level/counter/CustomerArea.h"
#include "game/level/counter/GlassesArea.h"
#include "game/level/hud/BoosterAnimation.h"
#include "game/level/popups/BoosterBuyPopup.h"
#include "game/level/popups/PowerBuyPopup.h"
#include "game/services/EventManager.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/OverlayScreen.h"
#include "game/utils/SoundUtils.h"

namespace {

const engine::Color3B kTakenTint{115, 115, 115};

// What a booster's banner says and which achievement properties its use counts.
struct Use {
    int id;
    const char* line1;
    const char* line2;
    const char* clip;
    const char* property;
    const char* inGameProperty;
};

// Power play has no row, so useOf returns null for it; its taps open a popup and never reach the
// banner. A new booster that is applied directly needs a row here as well as a slot.
constexpr Use kUses[] = {
    {BoosterBar::kSpecialMix, "BOOSTER_BAR_SPECIAL_MIX_LINE1", "BOOSTER_BAR_SPECIAL_MIX_LINE2",
     "specialMix_appear", "usebooster_specialmix_1", "usebooster_ingame_specialmix_1"},
    {BoosterBar::kDoubleCash, "BOOSTER_BAR_DOUBLE_CASH_LINE1", "BOOSTER_BAR_DOUBLE_CASH_LINE2",
     "doubleTip_appear", "usebooster_doublecash_1", "usebooster_ingame_doublecash_1"},
    {BoosterBar::kMoodRelief, "BOOSTER_BAR_CUSTOMER_MOOD_LINE1", "BOOSTER_BAR_CUSTOMER_MOOD_LINE2",
     "moodRelief_appear", "usebooster_moodreset_1", "usebooster_ingame_moodreset_1"},
};

const Use* useOf(int id) {
    for (const Use& use : kUses) {
        if (use.id == id) return &use;
    }
    return nullptr;
}

// Where the award's ray flies from the magic food to each booster it may award.
engine::Vec2 awardOffset(int id) {
    switch (id) {
        case BoosterBar::kDoubleCash:
            return {80.0f, 10.0f};
        case BoosterBar::kSpecialMix:
            return {250.0f, 10.0f};
        default:
            return {450.0f, 10.0f};
    }
}

// The boosters a full magic food may award: those the level has unlocked, whatever its mode.
std::vector<int> awardCandidates() {
    // Unlike isAvailable, this has no game mode test, so mood relief can be awarded in a level
    // where its button is greyed out.
    std::vector<int> candidates;
    const int level = LevelXMLReader::getInstance()->level;
    for (int id : {BoosterBar::kDoubleCash, BoosterBar::kSpecialMix, BoosterBar::kMoodRelief}) {
        if (level >= GameXMLReader::getInstance()->getBooster(id).level) candidates.push_back(id);
    }
    return candidates;
}

UserData* me() {
    return managers::DataManager::getInstance()->getMe();
}

managers::GameManager* game() {
    return managers::GameManager::getInstance();
}

void post(const std::string& name) {
    engine::NotificationCenter::getInstance()->postNotification(name);
}

}  // namespace

const std::array<BoosterBar::Slot, 4>& BoosterBar::slots() {
    // Rows follow the widget names, not the ids: booster_2 is mood relief and booster_3 is double
    // cash. The last number is how far the slot moves along x when the level has magic food.
    static const std::array<Slot, 4> kSlots{{
        {"booster_1", kSpecialMix, 10076, 10060, 10928, 11008, 74.0f},
        {"booster_2", kMoodRelief, 10077, 10061, 10929, 11009, 42.0f},
        {"booster_3", kDoubleCash, 10080, 10057, 10927, 11007, 107.0f},
        {"booster_4", kPowerPlay, 13667, 13666, 13669, 13668, 15.0f},
    }};
    return kSlots;
}

BoosterBar* BoosterBar::createWithUI(engine::Node* barNode, engine::Node* buttonsNode) {
    auto* bar = new BoosterBar();
    if (!bar->initWithUI(barNode, buttonsNode)) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

BoosterBar::~BoosterBar() {
    // Listeners and running actions go first, because both reach into this bar and the nodes
    // removed below.
    listeners_.clear();
    clock_.getActionManager()->removeAllActions();
    if (holder_) holder_->removeFromParent();
    if (overlay_) overlay_->removeFromParent();
}

bool BoosterBar::initWithUI(engine::Node* barNode, engine::Node* buttonsNode) {
    if (!barNode || !buttonsNode) {
        engine::log("BoosterBar: no bar or buttons node");
        return false;
    }
    barNode_ = barNode;
    buttonsNode_ = buttonsNode;
    banner_ = BoosterAnimation::create();
    // The move listener is added for every level; moveDone itself ignores moves when there is no
    // magic food to charge.
    listeners_.addWithNode(barNode_, board::eventNames().moveComboFunction,
                           [this](engine::EventCustom* event) { moveDone(event); });
    return true;
}

const BoosterBar::Slot* BoosterBar::slotOf(const std::string& widget) const {
    for (const Slot& slot : slots()) {
        if (widget == slot.widget) return &slot;
    }
    return nullptr;
}

// Magic food is set up first because its checks can still cancel it, and the slots shift only if
// it remains. Call this once per bar: the shift is added to the current positions, and a second
// call would move everything again.
void BoosterBar::initilizeButtons() {
    setUpMagicFood();
    const bool shifted = hasMagicFood();
    for (int id : {kDoubleCash, kSpecialMix, kMoodRelief, kPowerPlay}) {
        for (const Slot& slot : slots()) {
            if (slot.id == id) showBooster(slot, shifted);
        }
    }
}

bool BoosterBar::isAvailable(int id) const {
    const LevelXMLReader& level = *LevelXMLReader::getInstance();
    if (level.level < GameXMLReader::getInstance()->getBooster(id).level) return false;
    // Mood relief also needs game mode 0; the other boosters depend on the level number alone.
    return id != kMoodRelief || level.gameMode == 0;
}

void BoosterBar::showBooster(const Slot& slot, bool shifted) {
    const bool available = isAvailable(slot.id);
    engine::Node* button = LayoutParts::child(buttonsNode_, slot.buttonTag);
    engine::Node* holder = LayoutParts::child(barNode_, slot.holderTag);
    engine::Node* counter = LayoutParts::child(buttonsNode_, slot.counterTag);
    engine::Node* disabled = LayoutParts::child(buttonsNode_, slot.disabledTag);
    if (shifted) {
        for (engine::Node* node : {button, holder, disabled}) {
            if (node) node->setPositionX(node->getPositionX() + slot.shift);
        }
        // The counter moves by the slot's shift plus an extra fixed amount, so for booster_1 that
        // is 74 plus kCounterShift.
        if (counter) counter->setPositionX(counter->getPositionX() + slot.shift + kCounterShift);
    }
    if (counter) counter->setVisible(available);
    if (auto* layout = disabled ? engine::ui::LayoutReader::getGUIComponent(disabled) : nullptr) {
        layout->setVisible(!available);
        layout->setTouchEnabled(false);
    }
    if (button) {
        // The button layout can hold the widgets of all the slots, so every normal and "_diss"
        // widget is hidden before this slot's own pair is set.
        for (const Slot& other : slots()) {
            for (const std::string& name : {std::string(other.widget), std::string(other.widget) + "_diss"}) {
                if (auto* widget = LayoutParts::find(button, name)) widget->setVisible(false);
            }
        }
        if (auto* own = LayoutParts::find(button, slot.widget)) {
            own->setVisible(available);
            own->setTouchEnabled(available);
            LayoutParts::onTouch(own, this, &BoosterBar::onTouchBooster);
        }
        if (auto* greyed = LayoutParts::find(button, std::string(slot.widget) + "_diss"))
            greyed->setVisible(!available);
    }
    if (holder) {
        if (auto* on = LayoutParts::find(holder, "boosterHolderOn")) on->setVisible(available);
        if (auto* off = LayoutParts::find(holder, "boosterHolderOff")) off->setVisible(!available);
        if (auto* root = engine::ui::LayoutReader::getGUIComponent(holder))
            LayoutParts::onTouch(root, this, &BoosterBar::onTouchBooster);
    }
}

// Decides whether this level has magic food and builds its holder. An id below -1 means none, -1
// means a random product of the level, and anything else is the food itself. Each failed check
// logs its reason and sets the id to -2, so the level plays on without magic food. The overlay,
// the animation and the two event listeners are made only once all checks have passed.
void BoosterBar::setUpMagicFood() {
    const LevelXMLReader& level = *LevelXMLReader::getInstance();
    magicFoodID_ = level.magicFoodID;
    magicFoodCount_ = level.magicFoodCount;
    charge_ = 0;
    // Whether the award was already taken is kept per level in the player's data, so a replayed
    // level starts with the lock shown and the icon tinted.
    taken_ = me()->getLevelMagicFood(level.level);
    if (magicFoodID_ < -1) return;
    auto withoutMagicFood = [this](const char* why) {
        engine::log("BoosterBar: level %d has no magic food: %s", LevelXMLReader::getInstance()->level, why);
        magicFoodID_ = -2;
    };
    if (magicFoodCount_ < 1) return withoutMagicFood("it needs no pieces");
    if (awardCandidates().empty()) return withoutMagicFood("no booster is unlocked to award");
    if (magicFoodID_ == -1) {
        if (level.products.empty()) return withoutMagicFood("its product list is empty");
        const std::string& product =
            level.products[BoardRandom::draw(static_cast<int>(level.products.size()))];
        int id = -1;
        // The whole text has to be a number: "12" gives 12, while "12a" stops before its end and
        // is refused. An empty text fails to parse, and "-3" is caught by the sign test.
        const auto [end, error] = std::from_chars(product.data(), product.data() + product.size(), id);
        if (error != std::errc() || end != product.data() + product.size() || id < 0)
            return withoutMagicFood("its product is not a food id");
        magicFoodID_ = id;
    }

    holder_ = LayoutParts::load(kHolderLayout);
    const int products = static_cast<int>(GameXMLReader::getInstance()->getProducts().size());
    icon_ = nullptr;
    for (int i = 0; i < products; ++i) {
        // The chocolate icon is neither shown nor chosen, so a level whose magic food is chocolate
        // finds no icon and goes without magic food.
        if (i == kChocolate) continue;
        if (engine::Node* icon = LayoutParts::find(holder_.get(), "icon_" + std::to_string(i))) {
            icon->setVisible(i == magicFoodID_);
            if (i == magicFoodID_) icon_ = icon;
        }
    }
    chargeBar_ = LayoutParts::find<engine::ui::LoadingBar>(holder_.get(), "barr_fill");
    engine::Node* flash1 = LayoutParts::find(holder_.get(), "barBg_white");
    engine::Node* flash2 = LayoutParts::find(holder_.get(), "mf_box_white");
    lock_ = LayoutParts::find(holder_.get(), "lock");
    if (!icon_ || !chargeBar_ || !flash1 || !flash2 || !lock_) {
        // Dropping the holder may destroy the layout, so the pointers into it are cleared with it.
        // The flashes are locals and need no reset.
        holder_ = nullptr;
        icon_ = nullptr;
        chargeBar_ = nullptr;
        lock_ = nullptr;
        return withoutMagicFood("its holder lacks its parts");
    }

    overlay_ = OverlayScreen::create();
    // The overlay stays hidden and lets touches through until the award animation is given it.
    overlay_->setVisible(false);
    overlay_->setSwallow(false);
    barNode_->addChild(overlay_.get());
    buttonsNode_->addChild(holder_.get(), kHolderZ);
    holder_->setPosition(holder_->getPosition() + engine::Vec2(kHolderDx, kHolderDy));

    chargeBar_->setPercent(0.0f);
    flash1->setVisible(false);
    flash2->setVisible(false);
    lock_->setVisible(taken_);
    if (taken_) icon_->setColor(kTakenTint);
    // The animation gets the bar's own action manager, so it advances only while update is called.
    magic_ =
        MagicAnimation::create(clock_.getActionManager(), holder_.get(), icon_, flash1, flash2, chargeBar_);
    listeners_.addWithNode(barNode_, boosterBarEvents().executeMagicFoodFunction,
                           [this](engine::EventCustom* event) { execMagicFood(event); });
    listeners_.addWithNode(barNode_, boosterBarEvents().doneMagicFoodFunction,
                           [this](engine::EventCustom* event) { doneMagicFood(event); });
}

// Power play shows the sum of its three power-ups: 2, 0 and 1 give "3". The other slots show their
// own stock, and a slot whose label is missing is skipped.
void BoosterBar::updateBoostersCounters() {
    UserData* player = me();
    for (const Slot& slot : slots()) {
        const int count = slot.id == kPowerPlay
                              ? player->getPowerUp(1000) + player->getPowerUp(1001) + player->getPowerUp(1002)
                              : player->getBooster(slot.id);
        if (engine::ui::TextBMFont* label = getCounter(slot.id)) label->setString(std::to_string(count));
    }
}

engine::ui::Button* BoosterBar::getButton(int id) const {
    for (const Slot& slot : slots()) {
        if (slot.id == id)
            return LayoutParts::find<engine::ui::Button>(LayoutParts::child(buttonsNode_, slot.buttonTag),
                                                         slot.widget);
    }
    return nullptr;
}

engine::ui::TextBMFont* BoosterBar::getCounter(int id) const {
    for (const Slot& slot : slots()) {
        if (slot.id != id) continue;
        engine::Node* counter = LayoutParts::child(buttonsNode_, slot.counterTag);
        // The label sits two levels below the counter node. A missing node or another widget type
        // gives null, which callers must expect.
        return dynamic_cast<engine::ui::TextBMFont*>(
            counter ? LayoutParts::child(counter, kCounterTag, kCounterLabelTag) : nullptr);
    }
    return nullptr;
}

void BoosterBar::update(float dt) {
    clock_.update(dt);
}

// The board must accept a booster before anything else is asked. Double cash then needs a customer
// area or a glasses area that can take it, and mood relief needs a customer area. Power play falls
// to the default and is refused, as it is never applied from here.
bool BoosterBar::canApply(int id) const {
    if (!board_ || !board_->canapplyBoosterMix()) return false;
    switch (id) {
        case kSpecialMix:
            return true;
        case kDoubleCash:
            return (customerArea_ && customerArea_->canapplyBooster2x()) ||
                   (glassesArea_ && glassesArea_->canapplyBooster2x());
        case kMoodRelief:
            return customerArea_ && customerArea_->canapplyBoosterMood();
        default:
            return false;
    }
}

void BoosterBar::onTouchBooster(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // A tap counts only when it ends and while input is on. playBanner turns input off, so a
    // second booster cannot be started during a banner.
    if (!enabled_ || type != engine::ui::Widget::TouchEventType::ENDED || !game()->inputEnabled) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    const std::string name = widget ? widget->getName() : std::string();
    managers::EventManager::getInstance()->triggerUIInteraction("Booster", "ClickBooster-" + name, "Button",
                                                                "InGame");
    const Slot* slot = slotOf(name);
    if (!slot) return;
    if (slot->id == kPowerPlay) {
        gameUtils::SoundUtils::playClickEffect();
        if (powerBuyPopup_) powerBuyPopup_->show(true);
        return;
    }
    game()->activePowerUp(-1);
    // Stock is checked before canApply, so a player with none gets the buying popup even when the
    // booster could not be used right now.
    if (me()->getBooster(slot->id) < 1) {
        gameUtils::SoundUtils::playClickEffect();
        if (boosterBuyPopup_) {
            boosterBuyPopup_->setBoosterId(slot->id);
            boosterBuyPopup_->show(true);
        }
        return;
    }
    if (!canApply(slot->id)) return;
    // The count is checked before it is raised: a level allows one special mix more than the limit.
    if (slot->id == kSpecialMix &&
        game()->specialMixUsed > GameXMLReader::getInstance()->getMaxSpecialMix()) {
        // With a limit of 2, taps at counts 0, 1 and 2 go through and raise the count to 3; the
        // next one ends here, with nothing spent.
        managers::DataManager::getInstance()->showMaxSpecialMix();
        return;
    }
    playBanner(*slot);
}

void BoosterBar::setSwipe(bool enabled) {
    if (customerArea_) customerArea_->setSwipeEnabled(enabled);
}

// Locks the level and plays the banner, leaving the booster itself to onEndBoosterAnimation. The
// slot's name goes into applying_ before play is called, because the callback ignores any name
// that does not match it.
void BoosterBar::playBanner(const Slot& slot) {
    const Use* use = useOf(slot.id);
    if (!use) return;
    applying_ = slot.widget;
    // Nothing may leave or restart the level while the booster waits to be applied.
    game()->inputEnabled = false;
    post(game()->names.disableBoard);
    // Special mix leaves swiping on, which is why its case in onEndBoosterAnimation does not turn
    // it back on.
    if (slot.id != kSpecialMix) setSwipe(false);
    const std::string name = slot.widget;
    if (!banner_->play(LocalizedString::getString(use->line1), LocalizedString::getString(use->line2),
                       use->clip, clipsContainer_ ? clipsContainer_ : barNode_,
                       [this, name] { onEndBoosterAnimation(name); })) {
        // A banner that cannot play never calls back, so the locks are undone here and the booster
        // stays unspent.
        applying_.clear();
        post(game()->names.activateBoard);
        game()->inputEnabled = true;
        setSwipe(true);
        return;
    }
    gameUtils::SoundUtils::playEffect(kBannerSound);
}

// Clearing applying_ at once makes a repeated callback fail the name test, so one banner spends
// one booster. The board and input are given back before the effect is applied.
void BoosterBar::onEndBoosterAnimation(const std::string& name) {
    if (name != applying_) return;
    applying_.clear();
    const Slot* slot = slotOf(name);
    const Use* use = slot ? useOf(slot->id) : nullptr;
    post(game()->names.activateBoard);
    game()->inputEnabled = true;
    if (!use) return;
    // Spent only now that it is applied.
    me()->addBoosterAmount(use->id, -1, true, true);
    AchManager* achievements = AchManager::getInstance();
    achievements->addPropertyValue(use->property, 1, true);
    achievements->addPropertyValue(use->inGameProperty, 1, false);
    achievements->checkAchievements();
    switch (use->id) {
        case kSpecialMix:
            // This is the count that onTouchBooster compares with the limit, so it rises only for
            // a mix that is really used.
            ++game()->specialMixUsed;
            if (board_) board_->applyBoosterMix();
            break;
        case kDoubleCash:
            if (customerArea_) {
                customerArea_->applyBooster2x();
            } else if (glassesArea_) {
                glassesArea_->applyBooster2x();
            }
            setSwipe(true);
            break;
        case kMoodRelief:
            if (customerArea_) customerArea_->applyBoosterMood();
            setSwipe(true);
            break;
        default:
            break;
    }
}

// The event carries a map from food id to the number of pieces collected in the move. Only the
// magic food's entry matters, and a missing or non-positive one changes nothing.
void BoosterBar::moveDone(engine::EventCustom* event) {
    const auto* counts = event ? static_cast<const std::map<int, int>*>(event->getUserData()) : nullptr;
    if (!counts || !hasMagicFood() || taken_ || !magic_) return;
    // A full bar waits for its award.
    if (charge_ >= magicFoodCount_) return;
    auto found = counts->find(magicFoodID_);
    if (found == counts->end() || found->second <= 0) return;
    // The charge is capped at the goal: with 8 of 10 collected, a move of 5 gives 10, and the
    // surplus is lost.
    charge_ = std::min(charge_ + found->second, magicFoodCount_);
    magic_->startAnimation(magicFoodCount_, charge_);
}

// taken_ lets this run once per level. It picks the booster and starts its flight, empties the bar
// and saves the level as taken; the stock itself grows later, in doneMagicFood.
void BoosterBar::execMagicFood(engine::EventCustom* /*event*/) {
    if (taken_) return;
    addRandomBooster();
    if (chargeBar_) chargeBar_->setPercent(0.0f);
    charge_ = 0;
    taken_ = true;
    me()->setLevelMagicFood(LevelXMLReader::getInstance()->level, true, true);
}

void BoosterBar::addRandomBooster() {
    const std::vector<int> candidates = awardCandidates();
    if (candidates.empty()) {
        engine::log("BoosterBar: no booster is unlocked to award; the magic food gives nothing");
        return;
    }
    const int id = candidates[BoardRandom::draw(static_cast<int>(candidates.size()))];
    for (const Slot& slot : slots()) {
        if (slot.id != id) continue;
        // The animation gets the id together with the slot's counter and button, so the award can
        // fly to the place where that booster is shown.
        magic_->startAnimationDone(id, LayoutParts::child(buttonsNode_, slot.counterTag),
                                   LayoutParts::child(buttonsNode_, slot.buttonTag), overlay_.get(),
                                   awardOffset(id));
    }
}

// The event's user data points to the awarded booster's id; without it nothing is added.
void BoosterBar::doneMagicFood(engine::EventCustom* event) {
    const auto* id = event ? static_cast<const int*>(event->getUserData()) : nullptr;
    if (!id) return;
    me()->addBoosterAmount(*id, 1, true, true);
    using namespace engine;
    if (lock_) {
        lock_->setVisible(true);
        // The lock is made visible but fully transparent first, so that the fade starts from
        // nothing. The icon is tinted over the same time and ends as setUpMagicFood would show it
        // on a replay.
        lock_->setOpacity(0);
        clock_.run(FadeIn::create(kLockFade), lock_);
    }
    if (icon_) clock_.run(TintTo::create(kLockFade, kTakenTint), icon_);
}
