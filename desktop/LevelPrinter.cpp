/*
 * Puts the running level into words and names the buttons it offers. No game state is cached: each
 * call reads the scene through the level getter, the loaded level through LevelXMLReader and the
 * running counts through GameManager. Printing writes the grid and then the status, which branches
 * on the game mode to list either customers or milkshakes; both lists share the helpers for an
 * order and for who is still to come. The static functions need no scene, and the popup pages use
 * starsFor and lossReason as well.
 */
#include "desktop/LevelPrinter.h"

#include "game/level/tutorial/Step.h"
#include "game/level/tutorial/Tutorial.h"

#include <ostream>
#include <sstream>

#include "desktop/BoardWords.h"
#include "desktop/CounterWatch.h"
#include "engine/ui/Button.h"
#include "game/board/BoardText.h"
#include "game/board/FoodBoard.h"
#include "game/content/LevelXMLReader.h"
#include "game/data/GameManager.h"
#include "game/level/InGameScene.h"
#include "game/level/counter/Customer.h"
#include "game/level/counter/CustomerArea.h"
#include "game/level/counter/Glass.h"
#include "game/level/counter/GlassesArea.h"
#include "game/level/counter/OrderBalloon.h"
#include "game/level/counter/WaveManager.h"
#include "game/level/counter/WaveManagerGlasses.h"
#include "game/level/hud/Pause.h"
#include "game/level/hud/TopBar.h"

namespace moxiban::desktop {

namespace {

// Fetched again at each use, so the answers follow whichever level is loaded now.
const LevelXMLReader& reader() {
    return *LevelXMLReader::getInstance();
}

// Mode 1 selects the milkshake wording and the glasses; any other value is treated as a customer
// level.
bool milkshakes() {
    return reader().gameMode == 1;
}

// Only a count of exactly 1 takes the singular, so zero reads like "0 customers".
std::string plural(int count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "01 toast 2 of 6 (missing 4), 03 bacon 4 of 4 (done)".
std::string orderText(const OrderBalloon& balloon) {
    std::string text;
    // Required amounts, delivered amounts and product ids are parallel lists walked by one index,
    // so the other two must be at least as long as the required one.
    for (size_t item = 0; item < balloon.getRequired().size(); ++item) {
        const int required = balloon.getRequired()[item];
        const int delivered = balloon.getDelivered()[item];
        // A product id becomes a food code only against the loaded level's product list, so the
        // balloon and the reader must belong to the same level.
        const int food = OrderBalloon::resolveFoodId(balloon.getProductIds()[item], reader().products);
        if (!text.empty()) text += ", ";
        text +=
            BoardWords::foodText(food) + " " + std::to_string(delivered) + " of " + std::to_string(required);
        // Delivering more than was asked also counts as done, so a printed missing amount is at
        // least 1.
        text += delivered >= required ? " (done)" : " (missing " + std::to_string(required - delivered) + ")";
    }
    return text;
}

// "2 more customers to come, the next after 3 more moves".
template <typename Waves>
std::string toCome(const Waves* waves, const std::string& one, const std::string& many) {
    // Without a wave manager the result is empty, and the callers then print an empty line in its
    // place.
    if (!waves) return "";
    const int left = waves->getTotal() - waves->getSpawned();
    if (left <= 0) return "nobody more to come";
    std::string text = plural(left, "more " + one, "more " + many) + " to come";
    const auto& records = waves->getRecords();
    // The number already spawned doubles as the index of the next record, which holds while they
    // spawn in record order. With 5 in total and 3 spawned, 2 are to come and records[3] is next;
    // if it spawns at 4 moves and 1 has been counted, the text says 3 more moves.
    const size_t next = static_cast<size_t>(waves->getSpawned());
    if (next < records.size()) {
        // The difference can be zero or negative while the spawn is still pending, and then no
        // number is given.
        const int moves = records[next]->movesToSpawn - waves->getCount();
        text += moves > 0 ? ", the next after " + plural(moves, "more move", "more moves")
                          : ", the next on its way";
        text += " (sooner when the counter is empty)";
    }
    return text;
}

}  // namespace

// The watch is held by reference, so it must outlive the printer.
LevelPrinter::LevelPrinter(std::function<InGameScene*()> level, const CounterWatch& counter)
    : level_(std::move(level)), counter_(counter) {}

void LevelPrinter::print(std::ostream& out) const {
    printBoard(out);
    printStatus(out);
}

std::vector<ScreenButton> LevelPrinter::buttons() const {
    InGameScene* level = level_();
    // Each link is tested before the next is followed. Without a level, top bar or pause object,
    // the entry below stays in the list with a null button.
    engine::Node* pause = level && level->getTopBar() && level->getTopBar()->getPause()
                              ? level->getTopBar()->getPause()->getButton()
                              : nullptr;
    std::vector<ScreenButton> buttons = {{"pause", "pause the level", pause}};
    // The side indicators page through the customers (only those shown are served).
    if (CustomerArea* area = level ? level->getCustomerArea() : nullptr) {
        // Both are offered whenever the scene has a customer area, without a look at how many
        // pages there are. The page they lead to decides which customers printCustomers describes
        // in full.
        buttons.push_back({"next-page", "show the next customers", area->getRightButton()});
        buttons.push_back({"previous-page", "show the customers before", area->getLeftButton()});
    }
    // A tutorial step's skip button, while it shows.
    Step* step = level && level->getTutorial() ? level->getTutorial()->getStep() : nullptr;
    // A skip button can exist while hidden, so its visibility is tested too. When any test fails
    // the entry is left out, unlike pause, which stays with a null button.
    if (step && step->isShown() && step->getSkipButton() && step->getSkipButton()->isVisible())
        buttons.push_back({"skip", "skip the tutorial", step->getSkipButton()});
    return buttons;
}

std::string LevelPrinter::grid(const BoardMap& map) {
    std::string text;
    // Rows count up from the bottom, so the highest is written first to put a1 at the bottom left;
    // the label is the index plus one. The counter must be signed, or the loop would not end after
    // row 0.
    for (int row = board::kRows - 1; row >= 0; --row) {
        text += "  " + std::to_string(row + 1) + " |";
        // A space and a three-character code make each cell four wide, the width that the dashes
        // and letters below count on.
        for (int column = 0; column < board::kColumns; ++column)
            text += ' ' + BoardText::cellCode(map, board::keyOf(row, column));
        text += '\n';
    }
    // The five characters up to the plus sign match a row label such as "  8 |", and eight columns
    // give 32 dashes.
    text += "    +" + std::string(4 * board::kColumns, '-') + "\n     ";
    for (int column = 0; column < board::kColumns; ++column) {
        // Two spaces, the letter and one space make four characters again, which sets the letter
        // under the middle character of its column's codes.
        text += "  ";
        text += static_cast<char>('a' + column);
        text += ' ';
    }
    // Drops the space after the last letter, so the line ends at its text.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text + '\n';
}

void LevelPrinter::printBoard(std::ostream& out) const {
    InGameScene* level = level_();
    // Writes nothing when no level runs or the level has no board, so print can still go on to the
    // status.
    if (!level || !level->getBoard()) return;
    out << grid(*level->getBoard()->getMap());
}

void LevelPrinter::printLegend(std::ostream& out) {
    std::string foods;
    for (const std::string& product : reader().products) {
        const int id = OrderBalloon::resolveFoodId(product, reader().products);
        // Chocolate has its own CH line in the legend, so it is kept out of the list of numbered
        // foods.
        if (id == board::kChocolate) continue;
        foods += (foods.empty() ? "" : ", ") + BoardWords::foodText(id);
    }
    // These markers have to match what BoardText::cellCode returns, since grid prints those codes
    // unchanged.
    out << "legend: a cell is three characters; a1 is the bottom left, h8 the top right\n"
        << "   NN  food of code NN; this level's: " << foods << "\n"
        << "   CH  chocolate (no chain takes it)\n"
        << "   CR  cinnamon roll, IC ice cream, CM coffee maker: combos\n"
        << "  rNN  rotten food NN      pNN  packed food NN      dNN  dice showing NN\n"
        << "  kNN  basket part over NN (kCR, kIC, kCM: holding a combo; k--: spent)\n"
        << "  bNN  food box (b--: its own)      tNN  enigma tray over NN\n"
        << "   ##  empty cell      vv  void cell      ..  hole\n";
}

// Fixed text that reads nothing from the loaded level, so a change to the chain rules has to be
// repeated here by hand.
std::string LevelPrinter::rules() {
    return "rules of a chain:\n"
           "  - press a tile and drag through neighbours: each cell is one of the eight around the one\n"
           "    before it (beside, above, below or diagonal), and no cell twice\n"
           "  - three or more tiles of one food make a move; packed food, dice, basket parts and rotten\n"
           "    food play as the food they show\n"
           "  - chocolate, enigma trays, empty and void cells and holes never join a chain\n"
           "  - a cinnamon roll or a coffee maker fires alone, and two combos of different kinds fire\n"
           "    together; an ice cream needs food of one kind or food boxes with it; food joins a\n"
           "    combo only through an ice cream, and a food box joins nothing but a lone ice cream\n";
}

std::string LevelPrinter::goal() {
    const LevelXMLReader& level = reader();
    const bool glasses = milkshakes();
    // The total is the number of entries in the loaded level, not a running count, so the goal
    // reads the same throughout play.
    const int total = static_cast<int>(glasses ? level.glasses.size() : level.customers.size());
    std::ostringstream text;
    if (glasses) {
        text << "fill all " << plural(total, "milkshake", "milkshakes");
    } else if (level.mustServe >= total) {
        // A requirement at or above the total leaves no room for a loss, so it reads as all of
        // them.
        text << "serve all " << plural(total, "customer", "customers");
    } else {
        // With 4 to serve out of 5 this gives "serve at least 4 of 5 customers (1 may leave)". The
        // branch above has taken the other cases, so the number that may leave is at least 1.
        text << "serve at least " << level.mustServe << " of " << plural(total, "customer", "customers")
             << " (" << plural(total - level.mustServe, "may leave", "may leave") << ")";
    }
    // This is the full allowance from the level data; printStatus gives the moves that are left.
    text << " in " << level.moves << " moves; stars at " << level.getStarGoal(0) << ", "
         << level.getStarGoal(1) << " and " << level.getStarGoal(2) << " money";
    if (glasses)
        text << " (milkshakes fill from chocolate that drops through a void cell into a blender, and from "
                "combos)";
    return text.str();
}

int LevelPrinter::starsFor(int money) {
    int stars = 0;
    // The highest goal reached decides, and meeting it exactly counts: with goals of 70, 110 and
    // 150, money of 110 gives 2 stars and 69 gives none. The loop does not stop at a missed goal,
    // so the result equals the number of goals reached only when they rise.
    for (int i = 0; i < 3; ++i) {
        if (money >= reader().getStarGoal(i)) stars = i + 1;
    }
    return stars;
}

std::string LevelPrinter::lossReason() {
    const auto* manager = managers::GameManager::getInstance();
    // The first matching test wins, so the money reason goes before lost customers, and running
    // out of moves is what remains. The answer makes sense only once the level is lost: on a
    // running level it would still name a reason.
    if (manager->orderCheck()) return "money goal missed";
    if (!manager->canServeCustomers()) return "too many customers lost";
    return "out of moves";
}

void LevelPrinter::printStatus(std::ostream& out) const {
    InGameScene* level = level_();
    if (!level) return;
    const auto* manager = managers::GameManager::getInstance();
    const int money = manager->actualMoney();
    const int stars = starsFor(money);
    out << "moves left " << manager->actualMoves() << ", money " << money << ", ";
    if (stars == 0) {
        out << "no star yet (the first at " << reader().getStarGoal(0) << ")";
    } else if (stars < 3) {
        // The star count is also the zero-based index of the next goal: with 1 star,
        // getStarGoal(1) is the second goal. The branch keeps that index at 2 or below.
        out << plural(stars, "star", "stars") << " (the next at " << reader().getStarGoal(stars) << ")";
    } else {
        out << "3 stars";
    }
    out << "\ngoal: " << goal() << "\n";
    if (milkshakes()) {
        printGlasses(out, *level);
    } else {
        printCustomers(out, *level);
    }
}

void LevelPrinter::printCustomers(std::ostream& out, InGameScene& level) const {
    CustomerArea* area = level.getCustomerArea();
    if (!area) return;
    const auto& customers = area->getCustomers();
    // A page holds two neighbouring slots, so page 1 shows indices 2 and 3, the even one on the
    // left.
    const size_t first = static_cast<size_t>(2 * area->getPage());
    std::string elsewhere;
    for (size_t i = 0; i < customers.size(); ++i) {
        Customer* customer = customers[i];
        // Customers who are gone are skipped but keep their index, so the page arithmetic still
        // fits those who remain.
        if (customer->isGone() || !customer->getBalloon()) continue;
        const std::string name = counter_.nameOf(customer);
        const std::string mood = CounterWatch::moodName(customer->getMood());
        // Customers on other pages are gathered by name and mood for one line at the end, without
        // their orders.
        if (i != first && i != first + 1) {
            elsewhere += (elsewhere.empty() ? "" : ", ") + name + " (" + mood + ")";
            continue;
        }
        out << name << " (" << (i == first ? "left" : "right") << ", " << mood
            << "): " << orderText(*customer->getBalloon());
        // With a patience of 5 moves and 2 counted, 3 are left. A patience of zero or less means
        // no such limit, and the remark is then left out.
        const int left = customer->getCustomerMoves() - customer->getMoveCounter();
        if (customer->getCustomerMoves() > 0) {
            // Running out of patience costs one step of mood, except from very angry onwards,
            // where the customer leaves.
            out << "; " << (customer->getMood() >= Customer::kVeryAngry ? "leaves" : "sours") << " after "
                << plural(left, "more move that serves", "more moves that serve") << " nobody";
        }
        out << "\n";
    }
    if (!elsewhere.empty()) out << "waiting on another page: " << elsewhere << "\n";
    const std::string coming = toCome(area->getWaveManager(), "customer", "customers");
    const auto* manager = managers::GameManager::getInstance();
    // With 5 customers and 4 to serve, "at most 1 may leave"; a difference of zero or below reads
    // "none may leave".
    const int mayLeave = manager->allCustomers() - reader().mustServe;
    out << coming << "\nserved " << manager->ordersDone() << " of " << manager->allCustomers() << ", lost "
        << manager->getLostCustomers() << " ("
        << (mayLeave > 0 ? "at most " + std::to_string(mayLeave) : "none") << " may leave)\n";
}

void LevelPrinter::printGlasses(std::ostream& out, InGameScene& level) const {
    GlassesArea* area = level.getGlassesArea();
    if (!area) return;
    const auto& glasses = area->getGlasses();
    // Stops at the glasses the counter shows, or earlier when there are fewer. Those further on
    // are not printed.
    for (size_t i = 0; i < glasses.size() && i < GlassesArea::kShown; ++i) {
        Glass* glass = glasses[i];
        if (glass->isGone() || !glass->getBalloon()) continue;
        out << counter_.nameOf(glass) << ": " << orderText(*glass->getBalloon()) << "; " << glass->getFill()
            << "/6 full\n";
    }
    const auto* manager = managers::GameManager::getInstance();
    // The same wave text as for customers, but with no count of losses, since the milkshake goal
    // asks for all of them.
    out << toCome(area->getWaveManager(), "milkshake", "milkshakes") << "\nfilled " << manager->ordersDone()
        << " of " << manager->allCustomers() << "\n";
}

}  // namespace moxiban::desktop
