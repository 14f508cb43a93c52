#include "game/board/AutomaticBoard.h"

#include <algorithm>
#include <set>

#include "engine/scene/Timing.h"
#include "game/board/Algorithms.h"
#include "game/board/FoodBoard.h"
#include "game/board/FoodTile.h"
#include "game/board/HandlingChain.h"
#include "game/board/HintTiles.h"

namespace {

bool areNeighbours(int a, int b) {
    const int rows = board::rowOf(a) - board::rowOf(b);
    const int columns = board::columnOf(a) - board::columnOf(b);
    return a != b && rows >= -1 && rows <= 1 && columns >= -1 && columns <= 1;
}

}  // namespace

AutomaticBoard::AutomaticBoard(FoodBoard* board) : board_(board), map_(board ? board->getMap() : nullptr) {}

AutomaticBoard::~AutomaticBoard() = default;

void AutomaticBoard::start() {
    schedule(kStartDelay, &AutomaticBoard::search);
}

void AutomaticBoard::update(float dt) {
    engine::RefPtr<AutomaticBoard> keep(this);
    if (!next_) return;
    waited_ += static_cast<double>(dt);
    if (!engine::timeReached(waited_, static_cast<double>(delay_))) return;
    auto next = next_;
    next_ = nullptr;
    (this->*next)();
}

void AutomaticBoard::schedule(float delay, void (AutomaticBoard::*next)()) {
    next_ = next;
    delay_ = std::max(0.0f, delay);
    waited_ = 0.0;
}

void AutomaticBoard::search() {
    path_.clear();
    position_ = -1;
    HandlingChain* handling = board_ ? board_->getHandling() : nullptr;
    // A finger on a locked board reaches nothing: look again later.
    if (!handling || !map_ || !handling->isEnabled()) {
        schedule(kSearchDelay, &AutomaticBoard::search);
        return;
    }
    // A chain the board locked under the finger is still open: as with a finger, the next press
    // drops it (a wrong match), and the search comes again.
    if (handling->isSelecting()) {
        touchCell(0, true);
        schedule(kSearchDelay, &AutomaticBoard::search);
        return;
    }
    // A tutorial's cells are drawn as the tutorial lists them; else a combo that can fire goes first,
    // as a player spends them; else the first group.
    const std::vector<int>& allowed = handling->getIndexesCanMatch();
    path_ = allowed.empty() ? getComboPath(*map_) : allowed;
    BoardMap group;
    std::vector<int> groupKeys;
    if (path_.empty() && board_->getHints()->getFirstPosibleMatch(group, groupKeys) >= 3) {
        for (int key : groupKeys) {
            std::vector<int> candidate;
            if (getSecureFirstIndex(*map_, key, map_->at(key)->getID(), candidate) != -1) {
                path_ = candidate;
                break;
            }
        }
    }
    if (path_.empty()) {
        schedule(kSearchDelay, &AutomaticBoard::search);
        return;
    }
    position_ = 0;
    ++chainsStarted_;
    touchCell(path_.front(), true);
    schedule(kPressDelay, &AutomaticBoard::step);
}

void AutomaticBoard::step() {
    HandlingChain* handling = board_->getHandling();
    // Locked under the finger (the level ended, a popup came): the handler hears no more of this
    // touch, neither drags nor the release, just as its touch listener would not.
    if (!handling->isEnabled()) {
        path_.clear();
        position_ = -1;
        schedule(kSearchDelay, &AutomaticBoard::search);
        return;
    }
    const size_t next = static_cast<size_t>(position_) + 1;
    if (next < path_.size() && areNeighbours(path_[next], path_[static_cast<size_t>(position_)])) {
        position_ = static_cast<int>(next);
        touchCell(path_[next], false);
        schedule(kDragDelay, &AutomaticBoard::step);
        return;
    }
    if (handling->isSelecting()) handling->onEndSelecting();
    path_.clear();
    position_ = -1;
    schedule(kSearchDelay, &AutomaticBoard::search);
}

void AutomaticBoard::touchCell(int key, bool press) {
    const float x = static_cast<float>(board::columnOf(key)) * board::kCellWidth + board::kHalfCellWidth;
    const float y = static_cast<float>(board::rowOf(key)) * board::kCellHeight + board::kHalfCellHeight;
    if (press) {
        board_->getHandling()->onBeganSelecting(x, y);
    } else {
        board_->getHandling()->onMoveSelecting(x, y);
    }
}

std::vector<int> AutomaticBoard::getComboPath(const BoardMap& map) {
    std::vector<int> chain;
    for (const auto& [key, tile] : map) {
        if (Algorithms::canFireCombo(map, key, &chain)) return chain;
    }
    return {};
}

int AutomaticBoard::getSecureFirstIndex(const BoardMap& map, int key, int id, std::vector<int>& out) {
    auto self = map.find(key);
    if (self == map.end()) return -1;
    std::vector<int> best;
    int bestNeighbour = -1;
    const std::set<int> visited{key};
    for (int neighbour : Algorithms::getNeighboursInFillOrder(key)) {
        BoardMap group{{key, self->second}};
        std::vector<int> keys{key};
        Algorithms::getAdyacentSimilarCells(&map, neighbour, id, group, visited, &keys);
        const bool longer = keys.size() > best.size();
        const bool tieWithLowerKey = keys.size() == best.size() && neighbour < bestNeighbour;
        if (longer || tieWithLowerKey) {
            best = keys;
            bestNeighbour = neighbour;
        }
    }
    out.insert(out.end(), best.begin(), best.end());
    return best.size() >= 3 ? bestNeighbour : -1;
}
