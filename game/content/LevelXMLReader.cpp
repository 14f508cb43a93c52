/*
 * Loads one numbered level at a time into a shared reader and decides whether it can be played.
 * load() resets the state, and parse() reads the root attributes first because the customers,
 * glasses and obstacle percents build on them; the board follows, then checks across the sections.
 * A broken rule goes through reject(), which marks the level unplayable but lets the reading go
 * on, so one pass logs as many problems as it can. Food ids are checked against the records of
 * GameXMLReader.
 */
#include "game/content/LevelXMLReader.h"

#include <tinyxml2.h>

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "game/content/GameXMLReader.h"

namespace {

constexpr const char* kRequiredRootAttributes[] = {"moves", "movesToChange", "tilePayment", "orderPayment",
                                                   "bkgrd", "stars",         "products",    "boosters"};
// Kinds 0 to 9 may stand on a cell of the board, but only 1 to 4 may be given a share in the
// obstacle percents.
constexpr int kLastObstacleKind = 9;
constexpr int kFirstDealtObstacle = 1;
constexpr int kLastDealtObstacle = 4;
constexpr int kBasketHorizontal = 6;
constexpr int kBasketVertical = 7;
constexpr int kBasketSquare = 8;

constexpr int kIntMax = std::numeric_limits<int>::max();
// A percent of the refill's roll.
constexpr int kMostPercent = 100;
// Cell foods that are no food id: below 0 a random one is dealt, and -100 leaves the cell without a tile.
constexpr int kNoTile = -100;

// Optional values go through the engine's text conversion.
engine::Value valueAttribute(const tinyxml2::XMLElement* element, const char* name) {
    const char* text = element->Attribute(name);
    return text ? engine::Value(text) : engine::Value();
}

// The cells a basket anchor claims, with the part each becomes.
std::vector<std::pair<std::pair<int, int>, int>> basketPartners(const btile& anchor) {
    const int x = anchor.x;
    const int y = anchor.y;
    switch (anchor.obstacle) {
        case kBasketHorizontal:
            return {{{x + 1, y}, 2}};
        case kBasketVertical:
            return {{{x, y + 1}, 2}};
        // The anchor itself is part 1. A square anchored at 3_4 therefore has part 2 at 4_4, part
        // 3 at 3_5 and part 4 at 4_5.
        case kBasketSquare:
            return {{{x + 1, y}, 2}, {{x + 1, y + 1}, 4}, {{x, y + 1}, 3}};
        // An empty list tells claimBaskets() that the cell is no basket anchor.
        default:
            return {};
    }
}

bool onBoard(int x, int y) {
    return x >= 0 && x < LevelXMLReader::kBoardSize && y >= 0 && y < LevelXMLReader::kBoardSize;
}

}  // namespace

LevelXMLReader* LevelXMLReader::getInstance() {
    // Only constructs the reader; no level is read until load() is called.
    static LevelXMLReader* instance = new LevelXMLReader();
    return instance;
}

std::string LevelXMLReader::fileName() const {
    return prefix + std::to_string(level) + suffix;
}

void LevelXMLReader::load(int levelNumber) {
    // Asking for the current level again does nothing: the file is not reread, changes made to
    // cells through getTile() stay, and a refused level stays refused.
    if (levelNumber == level) return;
    // Set before anything else because fileName() builds the path and the log texts from it.
    level = levelNumber;
    reset();
    // The level is checked against the game settings; their first read shares the search document, so
    // it comes first.
    GameXMLReader::getInstance();
    if (!XMLReader::load(fileName(), true)) {
        refusal_ = fileName() + ": the file is missing or is not XML";
        engine::log("%s: the level cannot be played", fileName().c_str());
        return;
    }
    // Set ahead of parse() because from here on reject() can only turn it off.
    playable_ = true;
    parse();
    if (!playable_) engine::log("%s: the level cannot be played", fileName().c_str());
}

// The one reader serves all levels, so a value the next file leaves out would otherwise carry over
// from the last one. The level number is left alone, as load() has already set it, and the level
// counts as unplayable until its file has been read.
void LevelXMLReader::reset() {
    stars.clear();
    products.clear();
    boosters.clear();
    customers.clear();
    glasses.clear();
    board.clear();
    obstaclePercents.clear();
    obstacleOrder.clear();
    moves = 0;
    random = false;
    movesToChange = 0;
    tilePayment = 0;
    orderPayment = 0;
    mustServe = 0;
    magicFoodID = -2;
    magicFoodCount = 0;
    chocolatePercent = 0;
    chocolateLimit = 0;
    rottenApply = false;
    rottenTimeExpantion = 0.0f;
    gameMode = 0;
    bkgrd = 0;
    playable_ = false;
    refusal_.clear();
}

// Keeps only the first reason in refusal_, while later ones go to the log alone. It neither throws
// nor stops the caller, so code that meets a bad entry has to skip it by itself.
void LevelXMLReader::reject(const std::string& what) {
    const std::string line = fileName() + ": " + what;
    engine::log("%s", line.c_str());
    if (refusal_.empty()) refusal_ = line;
    playable_ = false;
}

// Both bounds are inclusive. An empty result means the level has already been rejected, so callers
// need not report the same text again.
std::optional<int> LevelXMLReader::readNumber(const std::string& field, const std::string& text, int low,
                                               int high) {
    const std::optional<int> value = XMLReader::wholeNumber(text);
    if (!value || *value < low || *value > high) {
        // At most 40 characters are quoted, which keeps a very long attribute from flooding the
        // message.
        reject("\"" + field + "\" is \"" + text.substr(0, 40) + "\"; it must be a whole number from " +
               std::to_string(low) + " to " + std::to_string(high));
        return std::nullopt;
    }
    return value;
}

// An absent attribute gives the fallback silently, and the fallback is not held against the range.
// A present but bad one rejects the level and then gives the fallback too, so reading can
// continue.
int LevelXMLReader::number(const tinyxml2::XMLElement* element, const char* name, int fallback, int low,
                           int high) {
    const char* text = element->Attribute(name);
    if (!text) return fallback;
    return readNumber(name, text, low, high).value_or(fallback);
}

void LevelXMLReader::parse() {
    const tinyxml2::XMLElement* root = getFirstElement(true);
    if (!root) return;
    readRoot(root);
    readObstaclePercents(root->FirstChildElement("obstaclePercents"));
    // The mode decides whether the items become customers (0) or glasses (1). With another mode
    // the board is still read, so that its problems are logged as well.
    if (gameMode == 0 || gameMode == 1) {
        readCustomers(root->FirstChildElement("customers"));
    } else {
        reject("unknown gameMode " + std::to_string(gameMode));
    }
    readBoard(root->FirstChildElement("board"));
    // Runs only once the whole board is read, because a basket's partner cells may come later in
    // the file than its anchor.
    claimBaskets();
    validateProducts();
    validateCounter();
}

void LevelXMLReader::readRoot(const tinyxml2::XMLElement* root) {
    // This pass only logs what is absent; refusing the level is left to the checks that follow.
    for (const char* name : kRequiredRootAttributes) {
        if (!root->Attribute(name))
            engine::log("%s: the attribute \"%s\" is missing", fileName().c_str(), name);
    }
    moves = number(root, "moves", 0, 1, kIntMax);
    // number() passes its fallback 0 without complaint when the attribute is absent, although 0
    // lies below the allowed 1, so absence is rejected here.
    if (!root->Attribute("moves")) reject("\"moves\" is missing; a level needs at least one move");
    movesToChange = number(root, "movesToChange", 0, 0, kIntMax);
    tilePayment = number(root, "tilePayment", 0, 0, kIntMax);
    orderPayment = number(root, "orderPayment", 0, 0, kIntMax);
    bkgrd = number(root, "bkgrd", 0, 0, kIntMax);
    const char* starsText = root->Attribute("stars");
    stars = split(starsText ? starsText : "", ',');
    if (stars.size() < 3)
        reject("\"stars\" needs three goals, has \"" + std::string(starsText ? starsText : "") + "\"");
    // Called for its check alone: the goals stay as text, and getStarGoal() converts them on
    // request.
    for (const std::string& goal : stars)
        readNumber("stars", goal, 0, kIntMax);
    const char* productsText = root->Attribute("products");
    products = split(productsText ? productsText : "", ',');
    for (const std::string& product : products) {
        // The id is tested first, since a malformed entry has already been rejected and holds no
        // number to look up.
        if (const auto id = readNumber("products", product, 0, kIntMax); id && !isFood(*id))
            reject("\"products\" holds the food " + product + ", which game.xml does not define");
    }
    const char* boostersText = root->Attribute("boosters");
    boosters = split(boostersText ? boostersText : "", ',');
    // Booster ids are checked for being numbers from 0 up, but are not looked up in the game
    // settings.
    for (const std::string& id : boosters)
        readNumber("boosters", id, 0, kIntMax);
    chocolatePercent = number(root, "chocolatePercent", 0, 0, kMostPercent);
    chocolateLimit = number(root, "chocolateLimit", 0, 0, kIntMax);
    if (root->Attribute("magicFoodID")) {
        // The count is read only together with an id; without one both keep the values from
        // reset().
        magicFoodID = number(root, "magicFoodID", -2, std::numeric_limits<int>::min(), kIntMax);
        magicFoodCount = number(root, "magicFoodCount", 0, 0, kIntMax);
    }
    // The full int range is let through so that parse() can reject an unknown mode with a message
    // of its own.
    gameMode = number(root, "gameMode", 0, std::numeric_limits<int>::min(), kIntMax);
    // Only 1 switches this on; other whole numbers count as off without refusing the level.
    rottenApply = number(root, "rottenApply", 0, std::numeric_limits<int>::min(), kIntMax) == 1;
    rottenTimeExpantion = valueAttribute(root, "rottenTimeExpantion").asFloat();
}

void LevelXMLReader::readObstaclePercents(const tinyxml2::XMLElement* section) {
    int total = 0;
    if (!section) engine::log("%s: the section <obstaclePercents> is missing", fileName().c_str());
    for (auto* item = section ? section->FirstChildElement() : nullptr; item;
         item = item->NextSiblingElement()) {
        const int id = number(item, "id", 0, std::numeric_limits<int>::min(), kIntMax);
        const int value = number(item, "value", 0, std::numeric_limits<int>::min(), kMostPercent);
        // Entries without a share are dropped before the kind is checked, so a kind outside 1 to 4
        // does no harm at 0 percent.
        if (value < 1) continue;
        if (id < kFirstDealtObstacle || id > kLastDealtObstacle) {
            reject("obstacle percent for the kind " + std::to_string(id) + ", which is never dealt");
            continue;
        }
        // Shares are stored as running sums for rollObstacle(): kind 1 with 10 and kind 3 with 5
        // become the thresholds 10 and 15.
        total += value;
        if (obstaclePercents.emplace(id, total).second) obstacleOrder.emplace_back(id, total);
    }
    // Puts the chocolate share on the same running scale: 8 percent after obstacles totalling 15
    // becomes the threshold 23. This is why readRoot() has to run first.
    chocolatePercent += total;
}

// Splits an order into two lists that stay in step: "3|2,7|4" gives the ids 3 and 7 with the
// quantities 2 and 4. Returns false when no accepted item has a quantity above 0, so "3|0" alone
// asks for nothing.
bool LevelXMLReader::readOrder(const tinyxml2::XMLElement* item, std::vector<std::string>& ids,
                               std::vector<int>& quantities) {
    const char* text = item->Attribute("products");
    int required = 0;
    for (const auto& entry : split(text ? text : "", ',')) {
        const auto halves = split(entry, '|');
        if (halves.size() < 2) {
            // An item without the bar is skipped with a log line only, whereas a bad number or an
            // unknown food further down refuses the level.
            engine::log("%s: the order item \"%s\" lacks \"|\"; skipped", fileName().c_str(), entry.c_str());
            continue;
        }
        const auto id = readNumber("products", halves[0], 0, kIntMax);
        const auto quantity = readNumber("products", halves[1], 0, kIntMax);
        if (!id || !quantity) continue;
        if (!isOrderable(*id)) {
            reject("an order asks for the food " + halves[0] + ", which game.xml does not define");
            continue;
        }
        ids.push_back(halves[0]);
        quantities.push_back(*quantity);
        // Only whether the largest quantity is above 0 matters for the result.
        required = std::max(required, *quantity);
    }
    return required > 0;
}

void LevelXMLReader::readCustomers(const tinyxml2::XMLElement* section) {
    // No message is needed here: the lists stay empty, and validateCounter() rejects the level for
    // that.
    if (!section) return;
    random = number(section, "random", 0, std::numeric_limits<int>::min(), kIntMax) == 1;
    mustServe = number(section, "mustServe", 0, 0, kIntMax);
    for (auto* item = section->FirstChildElement(); item; item = item->NextSiblingElement()) {
        const int id = number(item, "id", 0, std::numeric_limits<int>::min(), kIntMax);
        const char* order = item->Attribute("products");
        const std::string orderText = order ? order : "";
        // An item without its own payment takes the level's, and customers do the same with
        // movesToChange below, so both must have been read from the root before.
        const int payment = number(item, "orderPayment", orderPayment, 0, kIntMax);
        const int spawn = number(item, "movesToSpawn", 0, 0, kIntMax);
        if (gameMode == 0) {
            CustomerData customer;
            customer.id = id;
            if (!readOrder(item, customer.products, customer.quantities)) {
                // The customer is still added, so validateCounter() compares mustServe with the
                // full number of customers in the file.
                reject("a customer's order \"" + orderText + "\" requires nothing");
            }
            // One counter for each accepted order item, at the same index as its quantity.
            customer.delivered.assign(customer.quantities.size(), 0);
            customer.movesToChange = number(item, "movesToChange", movesToChange, 0, kIntMax);
            customer.orderPayment = payment;
            customer.movesToSpawn = spawn;
            customers.push_back(std::move(customer));
        } else {
            // parse() comes here only for the modes 0 and 1, so this branch is mode 1.
            GlassData glass;
            glass.id = id;
            if (!readOrder(item, glass.products, glass.quantities)) {
                reject("a glass order \"" + orderText + "\" requires nothing");
            }
            glass.delivered.assign(glass.quantities.size(), 0);
            glass.orderPayment = payment;
            glass.movesToSpawn = spawn;
            glasses.push_back(std::move(glass));
        }
    }
}

void LevelXMLReader::readBoard(const tinyxml2::XMLElement* section) {
    board.clear();
    if (!section) engine::log("%s: the section <board> is missing", fileName().c_str());
    for (auto* item = section ? section->FirstChildElement() : nullptr; item;
         item = item->NextSiblingElement()) {
        const char* idText = item->Attribute("id");
        const std::string id = idText ? idText : "";
        const auto halves = split(id, '_');
        btile cell;
        // The id carries the position as x_y, so "3_5" is x 3 and y 5; more or fewer than two
        // halves leave both empty and the cell is rejected below.
        const std::optional<int> x = halves.size() == 2 ? XMLReader::wholeNumber(halves[0]) : std::nullopt;
        const std::optional<int> y = halves.size() == 2 ? XMLReader::wholeNumber(halves[1]) : std::nullopt;
        if (!x || !y || !onBoard(*x, *y)) {
            reject("the cell \"" + id + "\" lies off the board");
            continue;
        }
        cell.x = *x;
        cell.y = *y;
        const std::optional<int> ingredient =
            readNumber("ingredient", item->Attribute("ingredient") ? item->Attribute("ingredient") : "",
                        std::numeric_limits<int>::min(), kIntMax);
        const std::optional<int> obstacle =
            readNumber("obstacle", item->Attribute("obstacle") ? item->Attribute("obstacle") : "",
                        std::numeric_limits<int>::min(), kIntMax);
        // Tested only after both were read, so a cell with two bad numbers gets both of them
        // logged.
        if (!ingredient || !obstacle) continue;
        cell.ingredient = *ingredient;
        cell.obstacle = *obstacle;
        if (cell.obstacle < 0 || cell.obstacle > kLastObstacleKind) {
            reject("the cell \"" + id + "\" has the unknown obstacle kind " + std::to_string(cell.obstacle));
            continue;
        }
        // Negative values skip the lookup because they are instructions for the cell and not food
        // ids.
        if (cell.ingredient >= 0 && !isFood(cell.ingredient)) {
            reject("the cell \"" + id + "\" starts with the food " + std::to_string(cell.ingredient) +
                   ", which game.xml does not define");
            continue;
        }
        board.push_back(cell);
    }
}

void LevelXMLReader::claimBaskets() {
    // Marks partner cells, which take over the anchor's obstacle kind and would otherwise be
    // treated as anchors in turn. With a horizontal basket at 2_0, the cell 3_0 also becomes kind
    // 6 and would go on to look for 4_0.
    std::vector<bool> claimed(board.size(), false);
    for (size_t i = 0; i < board.size(); ++i) {
        if (claimed[i]) continue;
        btile& anchor = board[i];
        const auto partners = basketPartners(anchor);
        if (partners.empty()) continue;
        const std::string where = std::to_string(anchor.x) + "_" + std::to_string(anchor.y);
        // The partners are gathered first and changed only when all of them are free, so a square
        // that fails on its last cell leaves no half-marked basket. The pointers hold because the
        // board does not grow here.
        std::vector<btile*> cells;
        for (const auto& [position, part] : partners) {
            btile* cell =
                onBoard(position.first, position.second) ? getTile(position.first, position.second) : nullptr;
            // A part other than 0 means the cell already belongs to a basket, as its anchor or as
            // a partner.
            if (!cell || cell->part != 0) {
                reject("the basket at \"" + where + "\" (kind " + std::to_string(anchor.obstacle) +
                       ") has no free cell at " + std::to_string(position.first) + "_" +
                       std::to_string(position.second));
                cells.clear();
                break;
            }
            cells.push_back(cell);
        }
        if (cells.empty()) continue;
        anchor.part = 1;
        for (size_t p = 0; p < cells.size(); ++p) {
            cells[p]->obstacle = anchor.obstacle;
            cells[p]->part = partners[p].second;
            // Subtracting the start of the board from the cell's pointer gives its index, which
            // relies on the vector's contiguous storage.
            claimed[static_cast<size_t>(cells[p] - board.data())] = true;
        }
    }
}

bool LevelXMLReader::isFood(int id) {
    // getProducts() returns a copy, so it is held in a local; calling it separately for begin and
    // end would mix iterators of two different vectors.
    const auto foods = GameXMLReader::getInstance()->getProducts();
    return std::any_of(foods.begin(), foods.end(), [id](const product& food) { return food.id == id; });
}

// Wider than isFood(): an order may also ask for the food box or a combo, neither of which is
// accepted by this route as a cell's starting food or in the level's products.
bool LevelXMLReader::isOrderable(int id) {
    if (id == kFoodBox || isFood(id)) return true;
    const auto combos = GameXMLReader::getInstance()->getComboListFilter(-1);
    return std::any_of(combos.begin(), combos.end(), [id](const combo& c) { return c.id == id; });
}

void LevelXMLReader::validateCounter() {
    if (gameMode == 0) {
        if (customers.empty()) reject("a customer level has no customers");
        if (mustServe > static_cast<int>(customers.size())) {
            reject("\"mustServe\" is " + std::to_string(mustServe) + ", above the " +
                   std::to_string(customers.size()) + " customers of the level");
        }
    } else if (gameMode == 1 && glasses.empty()) {
        reject("a milkshake level has no glasses");
    }
    // Cells with a randomly dealt food count too, as only -100 stands for no tile. The check comes
    // after claimBaskets(), which can change a cell's obstacle kind.
    const bool holdsATile = std::any_of(board.begin(), board.end(), [](const btile& cell) {
        return cell.obstacle != kEmptyCell && cell.obstacle != kVoidCell && cell.ingredient != kNoTile;
    });
    if (!holdsATile) reject("the board has no cell a tile can stand on");
}

void LevelXMLReader::validateProducts() {
    // An empty product list fails this test as well, just like one that names chocolate alone.
    const bool dealsFood = std::any_of(products.begin(), products.end(),
                                       [](const std::string& id) { return toInt(id.c_str()) != kChocolate; });
    if (!dealsFood) {
        std::string list;
        for (const auto& id : products)
            list += (list.empty() ? "" : ",") + id;
        reject("the products \"" + list + "\" hold no food besides chocolate");
    }
}

int LevelXMLReader::getStarGoal(int index) const {
    // The index counts from 0. A refused level can hold fewer than three goals, so a missing one
    // gives 0.
    if (index < 0 || static_cast<size_t>(index) >= stars.size()) return 0;
    return toInt(stars[static_cast<size_t>(index)].c_str());
}

// Searches the cells in file order and gives null for a position the level does not list. The
// pointer refers into the board, so it must not be kept once another level is loaded.
btile* LevelXMLReader::getTile(int x, int y) {
    for (auto& cell : board) {
        if (cell.x == x && cell.y == y) return &cell;
    }
    return nullptr;
}

const btile* LevelXMLReader::getTile(int x, int y) const {
    // Shares the search above; casting const away is harmless since the search changes nothing and
    // the result is const again.
    return const_cast<LevelXMLReader*>(this)->getTile(x, y);
}

int LevelXMLReader::rollObstacle(int roll) const {
    // The thresholds rise in file order, so the first one that reaches the roll decides. With 10
    // for kind 1 and 15 for kind 3, a roll of 10 gives 1, 11 gives 3, and 16 gives 0 for no
    // obstacle.
    for (const auto& [kind, threshold] : obstacleOrder) {
        if (threshold >= roll) return kind;
    }
    return 0;
}
