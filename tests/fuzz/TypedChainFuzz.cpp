// The runner's typed chains: a line as a person types it at the prompt, read into the cells of a chain.
// Whatever the line, a chain read holds at most the board's cells, each a cell of the board, and its
// text reads back as the same chain; a line refused holds no cell and says why.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "desktop/BoardWords.h"
#include "game/board/BoardDefs.h"

namespace BoardWords = moxiban::desktop::BoardWords;

using moxiban::fuzz::check;

namespace {

// A line is read whole before anything is played; a longer one only costs time.
constexpr size_t kMaxInput = 64 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    const std::string line = moxiban::fuzz::text(data, size);
    std::vector<int> keys;
    std::string refusal;
    if (!BoardWords::parseChain(line, keys, refusal)) {
        check(keys.empty() && !refusal.empty());
        return 0;
    }
    check(!keys.empty() && keys.size() <= static_cast<size_t>(board::kCells) && refusal.empty());
    for (int key : keys)
        check(board::isValidKey(key));
    std::vector<int> again;
    check(BoardWords::parseChain(BoardWords::chainText(keys), again, refusal) && again == keys);
    return 0;
}
