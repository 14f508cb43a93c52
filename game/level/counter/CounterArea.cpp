/*
 * Runs the counter shared by customers and glasses: a wave manager announces records, and the area
 * keeps the owners made for them. Events arrive through onEvent, which sorts them by name into
 * combo moves, spawns and the end of the waves. Call initCounter first, then setRecords, then
 * startWaves. Each tick moves the waves and then the owners; an owner that is done is only queued
 * by onReadyToRemove and goes when dropLeaving is called.
 */
#include "game/level/counter/CounterArea.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Director.h"
#include "game/board/BoardEventNames.h"
#include "game/content/LevelXMLReader.h"
#include "game/level/counter/Customer.h"
#include "game/level/counter/Glass.h"
#include "game/level/counter/WaveManager.h"
#include "game/level/counter/WaveManagerGlasses.h"
#include "game/ui/MoneyAnimation.h"

template <typename Owner, typename Record, typename Waves>
CounterArea<Owner, Record, Waves>::~CounterArea() {
    // The area holds one reference to each owner in owners_, given back here or in dropLeaving.
    for (Owner* owner : owners_) {
        owner->removeFromParent();
        owner->release();
    }
    // The manager is null if initCounter has not run.
    if (waveManager_) waveManager_->stop();
}

template <typename Owner, typename Record, typename Waves>
bool CounterArea<Owner, Record, Waves>::initCounter() {
    waveManager_ = Waves::create();
    addChild(waveManager_.get());
    auto* money = new MoneyAnimation();
    moneyAnimation_ = money;
    money->release();  // the pointer holds its own reference
    addListener(board::eventNames().moveComboFunction);
    addListener(waveManager_->getSpawnEventName());
    addListener(waveManager_->getEndedEventName());
    wavesPaused_ = false;
    return true;
}

template <typename Owner, typename Record, typename Waves>
void CounterArea<Owner, Record, Waves>::addListener(const std::string& name) {
    // Bound to the area: it hears its events while it is in the running scene, paused or not.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(name, [this](engine::EventCustom* event) { onEvent(event); }),
        this);
}

template <typename Owner, typename Record, typename Waves>
void CounterArea<Owner, Record, Waves>::setRecords(std::vector<Record>& records) {
    // Only addresses are kept, so the caller's vector must outlive the waves and must not
    // reallocate while they run.
    records_.clear();
    for (Record& record : records)
        records_.push_back(&record);
}

template <typename Owner, typename Record, typename Waves>
void CounterArea<Owner, Record, Waves>::startWaves(bool shuffle) {
    waveManager_->start(shuffle, records_);
}

template <typename Owner, typename Record, typename Waves>
void CounterArea<Owner, Record, Waves>::pauseWaveManager() {
    waveManager_->pause();
}

template <typename Owner, typename Record, typename Waves>
void CounterArea<Owner, Record, Waves>::resumeWaveManager() {
    waveManager_->resume();
}

template <typename Owner, typename Record, typename Waves>
void CounterArea<Owner, Record, Waves>::checkCreateCustomer(bool nobodyWaiting) {
    waveManager_->checkCreateCustomer(nobodyWaiting);
}

template <typename Owner, typename Record, typename Waves>
void CounterArea<Owner, Record, Waves>::onEvent(engine::EventCustom* event) {
    const std::string& name = event->getEventName();
    if (name == board::eventNames().moveComboFunction) {
        moveDoneCombo(event);
    } else if (name == waveManager_->getSpawnEventName()) {
        // The event carries the record itself, matched by address, so an equal record from another
        // area is passed over.
        auto* record = static_cast<Record*>(event->getUserData());
        // Only the records of this area's waves.
        if (std::find(records_.begin(), records_.end(), record) != records_.end()) onCustomerSpawned(record);
    } else if (name == waveManager_->getEndedEventName()) {
        // The end counts only once every record has been spawned; with 5 of 6 out, the event is
        // ignored.
        if (waveManager_->getSpawned() == waveManager_->getTotal()) onWaveEnded();
    }
}

template <typename Owner, typename Record, typename Waves>
bool CounterArea<Owner, Record, Waves>::nobodyWaiting() const {
    // An empty counter also answers true, since all_of holds for an empty range.
    return std::all_of(owners_.begin(), owners_.end(),
                       [](const Owner* owner) { return owner->isGone() || owner->isServed(); });
}

template <typename Owner, typename Record, typename Waves>
void CounterArea<Owner, Record, Waves>::onReadyToRemove(Owner* owner) {
    // Queued and not released here, so an owner may report itself from inside its own update; a
    // second report changes nothing.
    if (std::find(leaving_.begin(), leaving_.end(), owner) == leaving_.end()) leaving_.push_back(owner);
}

template <typename Owner, typename Record, typename Waves>
bool CounterArea<Owner, Record, Waves>::dropLeaving() {
    if (leaving_.empty()) return false;
    // The list is moved out first, so a report made during the removals goes into a fresh list and
    // does not disturb this loop. A moved-from vector has no promised content, hence the clear.
    const std::vector<Owner*> leaving = std::move(leaving_);
    leaving_.clear();
    for (Owner* owner : leaving) {
        auto found = std::find(owners_.begin(), owners_.end(), owner);
        // An owner that has already left owners_ is skipped, which prevents a second release.
        if (found == owners_.end()) continue;
        owners_.erase(found);
        // The area's reference keeps the owner alive while its parent lets go; the release comes
        // last because it may destroy the owner.
        owner->removeFromParent();
        owner->release();
    }
    // True means that the queue held something, even if each entry was skipped.
    return true;
}

template <typename Owner, typename Record, typename Waves>
void CounterArea<Owner, Record, Waves>::tickWavesAndOwners(float dt) {
    // This flag holds back only the waves; the owners are ticked all the same.
    if (!wavesPaused_) waveManager_->update(dt);
    // An owner's update never ticks the area again, so one walk buffer serves.
    ticking_.assign(owners_.begin(), owners_.end());
    for (Owner* owner : ticking_)
        owner->update(dt);
}

template <typename Owner, typename Record, typename Waves>
const std::map<int, int>* CounterArea<Owner, Record, Waves>::countsOf(engine::EventCustom* event) {
    // A null event and a null payload both give null, which callers must check. The cast can't
    // verify the type, so the sender must pass exactly this kind of map.
    const auto* counts = event ? static_cast<const std::map<int, int>*>(event->getUserData()) : nullptr;
    if (!counts)
        engine::log("The counter: \"%s\" came without food counts",
                    event ? event->getEventName().c_str() : "");
    return counts;
}

// The template bodies live in this source file, so other sources can link only the pairings named
// here; a new kind of counter needs its own line.
template class CounterArea<Customer, CustomerData, WaveManager>;
template class CounterArea<Glass, GlassData, WaveManagerGlasses>;
