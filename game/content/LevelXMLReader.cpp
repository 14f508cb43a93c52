#include "game/content/LevelXMLReader.h"

#include <tinyxml2.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace {

constexpr const char* kRequiredRootAttributes[] = {"moves", "movesToChange", "tilePayment", "orderPayment",
                                                   "bkgrd", "stars",         "products",    "boosters"};
constexpr int kLastObstacleKind = 9;
constexpr int kFirstDealtObstacle = 1;
constexpr int kLastDealtObstacle = 4;
constexpr int kBasketHorizontal = 6;
constexpr int kBasketVertical = 7;
constexpr int kBasketSquare = 8;

int intAttribute(const tinyxml2::XMLElement* element, const char* name) {
    return XMLReader::toInt(element->Attribute(name));
}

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
        case kBasketSquare:
            return {{{x + 1, y}, 2}, {{x + 1, y + 1}, 4}, {{x, y + 1}, 3}};
        default:
            return {};
    }
}

bool onBoard(int x, int y) {
    return x >= 0 && x < LevelXMLReader::kBoardSize && y >= 0 && y < LevelXMLReader::kBoardSize;
}

}  // namespace

LevelXMLReader* LevelXMLReader::getInstance() {
    static LevelXMLReader* instance = new LevelXMLReader();
    return instance;
}

std::string LevelXMLReader::fileName() const {
    return prefix + std::to_string(level) + suffix;
}

void LevelXMLReader::load(int levelNumber) {
    if (levelNumber == level) return;
    level = levelNumber;
    reset();
    if (!XMLReader::load(fileName(), true)) {
        engine::log("%s: the level cannot be played", fileName().c_str());
        return;
    }
    playable_ = true;
    parse();
    if (!playable_) engine::log("%s: the level cannot be played", fileName().c_str());
}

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
}

void LevelXMLReader::reject(const std::string& what) {
    engine::log("%s: %s", fileName().c_str(), what.c_str());
    playable_ = false;
}

void LevelXMLReader::parse() {
    const tinyxml2::XMLElement* root = getFirstElement(true);
    if (!root) return;
    readRoot(root);
    readObstaclePercents(root->FirstChildElement("obstaclePercents"));
    if (gameMode == 0 || gameMode == 1) {
        readCustomers(root->FirstChildElement("customers"));
    } else {
        reject("unknown gameMode " + std::to_string(gameMode));
    }
    readBoard(root->FirstChildElement("board"));
    claimBaskets();
    validateProducts();
}

void LevelXMLReader::readRoot(const tinyxml2::XMLElement* root) {
    for (const char* name : kRequiredRootAttributes) {
        if (!root->Attribute(name))
            engine::log("%s: the attribute \"%s\" is missing", fileName().c_str(), name);
    }
    moves = intAttribute(root, "moves");
    movesToChange = intAttribute(root, "movesToChange");
    tilePayment = intAttribute(root, "tilePayment");
    orderPayment = intAttribute(root, "orderPayment");
    bkgrd = intAttribute(root, "bkgrd");
    const char* starsText = root->Attribute("stars");
    stars = split(starsText ? starsText : "", ',');
    if (stars.size() < 3)
        reject("\"stars\" needs three goals, has \"" + std::string(starsText ? starsText : "") + "\"");
    const char* productsText = root->Attribute("products");
    products = split(productsText ? productsText : "", ',');
    const char* boostersText = root->Attribute("boosters");
    boosters = split(boostersText ? boostersText : "", ',');
    chocolatePercent = valueAttribute(root, "chocolatePercent").asInt();
    chocolateLimit = valueAttribute(root, "chocolateLimit").asInt();
    if (root->Attribute("magicFoodID")) {
        magicFoodID = intAttribute(root, "magicFoodID");
        magicFoodCount = intAttribute(root, "magicFoodCount");
    }
    gameMode = intAttribute(root, "gameMode");
    rottenApply = intAttribute(root, "rottenApply") == 1;
    rottenTimeExpantion = valueAttribute(root, "rottenTimeExpantion").asFloat();
}

void LevelXMLReader::readObstaclePercents(const tinyxml2::XMLElement* section) {
    int total = 0;
    if (!section) engine::log("%s: the section <obstaclePercents> is missing", fileName().c_str());
    for (auto* item = section ? section->FirstChildElement() : nullptr; item;
         item = item->NextSiblingElement()) {
        const int id = intAttribute(item, "id");
        const int value = intAttribute(item, "value");
        if (value < 1) continue;
        if (id < kFirstDealtObstacle || id > kLastDealtObstacle) {
            reject("obstacle percent for the kind " + std::to_string(id) + ", which is never dealt");
            continue;
        }
        total += value;
        if (obstaclePercents.emplace(id, total).second) obstacleOrder.emplace_back(id, total);
    }
    chocolatePercent += total;
}

bool LevelXMLReader::readOrder(const tinyxml2::XMLElement* item, std::vector<std::string>& ids,
                               std::vector<int>& quantities) {
    const char* text = item->Attribute("products");
    int required = 0;
    for (const auto& entry : split(text ? text : "", ',')) {
        const auto halves = split(entry, '|');
        if (halves.size() < 2) {
            engine::log("%s: the order item \"%s\" lacks \"|\"; skipped", fileName().c_str(), entry.c_str());
            continue;
        }
        ids.push_back(halves[0]);
        quantities.push_back(toInt(halves[1].c_str()));
        required += std::max(0, quantities.back());
    }
    return required > 0;
}

void LevelXMLReader::readCustomers(const tinyxml2::XMLElement* section) {
    if (!section) return;
    random = intAttribute(section, "random") == 1;
    mustServe = intAttribute(section, "mustServe");
    for (auto* item = section->FirstChildElement(); item; item = item->NextSiblingElement()) {
        const int id = intAttribute(item, "id");
        const char* order = item->Attribute("products");
        const std::string orderText = order ? order : "";
        const int payment =
            item->Attribute("orderPayment") ? intAttribute(item, "orderPayment") : orderPayment;
        const int spawn = intAttribute(item, "movesToSpawn");
        if (gameMode == 0) {
            CustomerData customer;
            customer.id = id;
            if (!readOrder(item, customer.products, customer.quantities)) {
                reject("a customer's order \"" + orderText + "\" requires nothing");
            }
            customer.delivered.assign(customer.quantities.size(), 0);
            customer.movesToChange =
                item->Attribute("movesToChange") ? intAttribute(item, "movesToChange") : movesToChange;
            customer.orderPayment = payment;
            customer.movesToSpawn = spawn;
            customers.push_back(std::move(customer));
        } else {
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
        cell.x = halves.size() > 0 ? engine::Value(halves[0]).asInt() : 0;
        cell.y = halves.size() > 1 ? engine::Value(halves[1]).asInt() : 0;
        cell.ingredient = intAttribute(item, "ingredient");
        cell.obstacle = intAttribute(item, "obstacle");
        if (halves.size() != 2 || !onBoard(cell.x, cell.y)) {
            reject("the cell \"" + id + "\" lies off the board");
            continue;
        }
        if (cell.obstacle < 0 || cell.obstacle > kLastObstacleKind) {
            reject("the cell \"" + id + "\" has the unknown obstacle kind " + std::to_string(cell.obstacle));
            continue;
        }
        board.push_back(cell);
    }
}

void LevelXMLReader::claimBaskets() {
    std::vector<bool> claimed(board.size(), false);
    for (size_t i = 0; i < board.size(); ++i) {
        if (claimed[i]) continue;
        btile& anchor = board[i];
        const auto partners = basketPartners(anchor);
        if (partners.empty()) continue;
        const std::string where = std::to_string(anchor.x) + "_" + std::to_string(anchor.y);
        std::vector<btile*> cells;
        for (const auto& [position, part] : partners) {
            btile* cell =
                onBoard(position.first, position.second) ? getTile(position.first, position.second) : nullptr;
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
            claimed[static_cast<size_t>(cells[p] - board.data())] = true;
        }
    }
}

void LevelXMLReader::validateProducts() {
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
    if (index < 0 || static_cast<size_t>(index) >= stars.size()) return 0;
    return toInt(stars[static_cast<size_t>(index)].c_str());
}

btile* LevelXMLReader::getTile(int x, int y) {
    for (auto& cell : board) {
        if (cell.x == x && cell.y == y) return &cell;
    }
    return nullptr;
}

const btile* LevelXMLReader::getTile(int x, int y) const {
    return const_cast<LevelXMLReader*>(this)->getTile(x, y);
}

int LevelXMLReader::rollObstacle(int roll) const {
    for (const auto& [kind, threshold] : obstacleOrder) {
        if (threshold >= roll) return kind;
    }
    return 0;
}
