#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/ui/PrivateClock.h"

namespace engine {
class Node;
}
namespace engine::ui {
class TextBMFont;
class Widget;
}  // namespace engine::ui

// What the top bar's full-width captions share: a two-label layout added hidden to the top bar's
// parent at z 100, and a clock of their own that moves only while the level runs.
class LevelCaption : public engine::Ref {
public:
    static constexpr int kZ = 100;

    ~LevelCaption() override;
    void update(float dt);

    engine::ui::Widget* getOverlay() const { return overlay_.get(); }

protected:
    LevelCaption() = default;

    // Loads the layout with its two labels and adds it, hidden, to `parent` at `position`; false
    // when anything is missing.
    bool initCaption(engine::Node* parent, const std::string& layout, const engine::Vec2& position,
                     const std::string& first, const std::string& second);

    engine::RefPtr<engine::ui::Widget> overlay_;
    // Parts of the overlay (it holds them).
    engine::ui::TextBMFont* first_ = nullptr;
    engine::ui::TextBMFont* second_ = nullptr;
    PrivateClock clock_;
};
