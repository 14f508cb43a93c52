#pragma once

#include <string>
#include <vector>

namespace moxiban::desktop {

class LevelRun;

// A chain typed at the prompt, drawn as a finger draws it through the view. Before each cell it
// asks the board's chain handler whether the cell may start or join the chain (the answers the
// handler itself acts on); a cell it would refuse, or one not beside the cell typed before it, ends
// the gesture with a cancelled touch, so nothing of the chain is played. A release the handler
// would drop is let go, and the refusal says why.
class TypedChain {
public:
    struct Verdict {
        bool played = false;
        // Why the chain was refused, naming the cell at fault; "" when it was played.
        std::string refusal;
    };

    static Verdict play(LevelRun& run, const std::vector<int>& keys);
};

}  // namespace moxiban::desktop
