/*
 * Reports what happened at the counter by comparing each customer or glass with the state stored
 * for it at the previous look. observe() hands the current lists to follow(), which names
 * newcomers, turns differences into lines and then overwrites the stored state. The entries in
 * seen_ also supply the names for the page line, so the customers are followed before the page is
 * described. Calling observe() less often merges changes: two deliveries between looks become one
 * line.
 */
#include "desktop/CounterWatch.h"

#include <algorithm>
#include <array>

#include "desktop/BoardWords.h"
#include "game/content/LevelXMLReader.h"
#include "game/level/InGameScene.h"
#include "game/level/counter/Customer.h"
#include "game/level/counter/CustomerArea.h"
#include "game/level/counter/Glass.h"
#include "game/level/counter/GlassesArea.h"
#include "game/level/counter/OrderBalloon.h"

namespace moxiban::desktop {

namespace {

int moodOf(const Customer* customer) {
    return customer->getMood();
}
// Glasses have no mood; the constant 0 means that follow() finds no mood change for them. These
// overloads let one template serve both kinds of owner.
int moodOf(const Glass*) {
    return 0;
}
int moneyOf(const Customer* customer) {
    return customer->moneyEarned();
}
int moneyOf(const Glass* glass) {
    return glass->moneyEarned();
}
std::string fillOf(const Customer*) {
    return "";
}
std::string fillOf(const Glass* glass) {
    return ", " + std::to_string(glass->getFill()) + "/6 full";
}

// An order stores product ids that have to be resolved against the current level's products before
// they name a food. `item` must be a valid index into the order's product ids.
int foodOf(const OrderBalloon& balloon, size_t item) {
    return OrderBalloon::resolveFoodId(balloon.getProductIds()[item],
                                       LevelXMLReader::getInstance()->products);
}

// "4 x 00 sunnyEggs, 4 x 03 bacon".
std::string wants(const OrderBalloon& balloon) {
    std::string text;
    for (size_t item = 0; item < balloon.getRequired().size(); ++item) {
        if (!text.empty()) text += ", ";
        text +=
            std::to_string(balloon.getRequired()[item]) + " x " + BoardWords::foodText(foodOf(balloon, item));
    }
    return text;
}

}  // namespace

// Moods run from 0, the best, to 4, the worst. A number outside that range has no name and reads
// "gone".
std::string CounterWatch::moodName(int mood) {
    static const std::array<const char*, 5> names = {"happy", "less happy", "serious", "angry", "very angry"};
    return mood >= 0 && mood < static_cast<int>(names.size()) ? names[static_cast<size_t>(mood)] : "gone";
}

std::vector<std::string> CounterWatch::observe(InGameScene& level) {
    std::vector<std::string> lines;
    if (CustomerArea* area = level.getCustomerArea()) {
        follow(area->getCustomers(), "customer", lines);
        // page_ starts at 0, so the first page is not announced until the counter has turned to
        // another one and back.
        if (area->getPage() != page_) {
            page_ = area->getPage();
            std::string shown;
            const auto& customers = area->getCustomers();
            // A page holds two customers: page_ 1 covers indexes 2 and 3 and is printed as "page
            // 2". With three customers the size test stops after index 2.
            for (size_t i = static_cast<size_t>(2 * page_);
                 i < customers.size() && i < static_cast<size_t>(2 * page_ + 2); ++i)
                shown += (shown.empty() ? "" : " and ") + nameOf(customers[i]);
            lines.push_back("page " + std::to_string(page_ + 1) + " of " +
                            std::to_string(area->getLastPage() + 1) + " shows " +
                            (shown.empty() ? "nobody" : shown));
        }
    }
    if (GlassesArea* area = level.getGlassesArea()) follow(area->getGlasses(), "milkshake", lines);
    return lines;
}

template <typename Owner>
void CounterWatch::follow(const std::vector<Owner*>& owners, const std::string& kind,
                          std::vector<std::string>& lines) {
    // Each call takes a new number and stamps it on the owners in its list. Entries with another
    // number at the end were not in that list and are dropped.
    const unsigned look = ++looks_;
    for (Owner* owner : owners) {
        auto it = seen_.find(owner);
        const OrderBalloon* balloon = owner->getBalloon();
        if (it == seen_.end()) {
            Seen seen;
            seen.owner = owner;
            seen.name = kind + " " + std::to_string(++arrivals_);
            seen.mood = moodOf(owner);
            seen.look = look;
            // What was already delivered on arrival becomes the starting point, so it is not
            // reported later as food taken.
            if (balloon) seen.delivered = balloon->getDelivered();
            lines.push_back(seen.name + " arrives" + (balloon ? ", wants " + wants(*balloon) : ""));
            seen_.emplace(owner, std::move(seen));
            // A newcomer gets only its arrival line in this look; served, gone and mood are judged
            // from the next one.
            continue;
        }
        Seen& seen = it->second;
        seen.look = look;
        if (balloon) {
            const std::vector<int>& delivered = balloon->getDelivered();
            // Both sizes limit the loop, as the order may list more items than were stored last
            // time.
            for (size_t item = 0; item < delivered.size() && item < seen.delivered.size(); ++item) {
                // Only increases are told. Going from 2 to 5 of 8 gives "takes 3 x ... (5 of 8)".
                if (delivered[item] <= seen.delivered[item]) continue;
                lines.push_back(
                    seen.name + " takes " + std::to_string(delivered[item] - seen.delivered[item]) + " x " +
                    BoardWords::foodText(foodOf(*balloon, item)) + " (" + std::to_string(delivered[item]) +
                    " of " + std::to_string(balloon->getRequired()[item]) + ")" + fillOf(owner));
            }
            seen.delivered = delivered;
        }
        // At most one of these lines is written per look, in order of weight: being served wins
        // over leaving, and leaving over a mood change. The stored flags keep the first two from
        // repeating in each frame.
        if (!seen.served && owner->isServed()) {
            lines.push_back(seen.name + (kind == "customer" ? " served" : " full") + ": paid " +
                            std::to_string(moneyOf(owner)) + " money");
        } else if (!seen.gone && owner->isGone() && !owner->isServed()) {
            lines.push_back(seen.name + " left angry: lost");
        } else if (!owner->isGone() && moodOf(owner) != seen.mood) {
            lines.push_back(seen.name + (moodOf(owner) > seen.mood ? " is now " : " is again ") +
                            moodName(moodOf(owner)));
        }
        seen.mood = moodOf(owner);
        seen.served = owner->isServed();
        seen.gone = owner->isGone();
    }
    // Those that left the counter are forgotten.
    std::erase_if(seen_, [look](const auto& entry) { return entry.second.look != look; });
}

std::string CounterWatch::nameOf(const engine::Node* owner) const {
    auto it = seen_.find(owner);
    return it == seen_.end() ? "" : it->second.name;
}

}  // namespace moxiban::desktop
