/*
 * Animates a change of the moves number with two labels. The second label takes over the old text
 * at the resting place and drops away, while the main label waits unseen above; `onEndAnim` then
 * gives it the new number and lets it fall in with a squash. In the last-moves state the main
 * label goes on to pulse. `lastMoves_` is set first in both entry methods because `start` and the
 * end callbacks read it.
 */
#include "game/level/hud/MovesFallAnimation.h"

#include <string>

#include "engine/scene/Actions.h"
#include "engine/ui/TextBMFont.h"

namespace {

constexpr float kLift = 100.0f;
// The last-moves state rests this much right of and above the normal place; `start` adds it for
// both labels.
const engine::Vec2 kLastMovesShift(6.0f, 10.0f);

// A label's font set again only when it changes: a move sets the counter's font each time, and
// most moves it is the one shown.
void setFont(engine::ui::TextBMFont* label, const char* font) {
    if (label->getFntFile() != font) label->setFntFile(font);
}

}  // namespace

MovesFallAnimation* MovesFallAnimation::create(const engine::Vec2& rest) {
    auto* animation = new MovesFallAnimation(rest);
    animation->autorelease();
    return animation;
}

engine::Vec2 MovesFallAnimation::start() const {
    return lastMoves_ ? rest_ + kLastMovesShift : rest_;
}

void MovesFallAnimation::movesDown(int moves, engine::Node* /*counter*/, engine::ui::TextBMFont* label,
                                   engine::ui::TextBMFont* second, engine::ActionManager* actions) {
    lastMoves_ = false;
    // Only the second label stops: a pulse of the number from the last-moves state goes on.
    actions->removeAllActionsFromTarget(second);
    setFont(label, kNormalFont);
    second->setPosition(rest_);
    // The old text must be copied before `drop`, whose callback overwrites the main label with the
    // new number.
    second->setString(label->getString());
    second->setOpacity(255);
    label->setPosition(rest_ + engine::Vec2(0.0f, kLift));
    label->setOpacity(0);
    drop(moves, label, second, actions);
}

void MovesFallAnimation::movesDownFinal(int moves, engine::Node* /*counter*/, engine::ui::TextBMFont* label,
                                        engine::ui::TextBMFont* second, engine::ActionManager* actions) {
    lastMoves_ = true;
    setFont(label, kLastMovesFont);
    setFont(second, kLastMovesFont);
    // Ends the pulse of an earlier last move, which would otherwise repeat forever. A label
    // stopped in mid-beat keeps its scale until the `ScaleTo` steps in `onEndAnim` bring it back
    // to 1.
    actions->removeAllActionsFromTarget(label);
    second->setString(label->getString());
    second->setPosition(start());
    second->setOpacity(255);
    label->setPosition(start() + engine::Vec2(0.0f, kLift));
    label->setOpacity(0);
    if (moves != 0) {
        drop(moves, label, second, actions);
        return;
    }
    // Zero has no fall and no pulse: the second label simply stands at the resting place showing
    // "0", and the main label stays unseen.
    actions->removeAllActionsFromTarget(second);
    second->setString("0");
}

void MovesFallAnimation::drop(int moves, engine::ui::TextBMFont* label, engine::ui::TextBMFont* second,
                              engine::ActionManager* actions) {
    using namespace engine;
    // The old number rises by 2, then falls to 100 below the resting place. Each leg takes a
    // quarter of `kBase`, so `onEndAnim` comes after half of it. The callback holds bare pointers,
    // so the labels and this object must outlive the action.
    const Vec2 from = start();
    actions->addAction(
        Sequence::create(MoveTo::create(kBase * 0.25f, from + Vec2(0.0f, 2.0f)),
                         MoveTo::create(kBase * 0.25f, from - Vec2(0.0f, kLift)),
                         CallFunc::create([=, this] { onEndAnim(moves, label, second, actions); }), nullptr),
        second, false);
    actions->addAction(FadeOut::create(kBase * 0.7f), second, false);
}

void MovesFallAnimation::onEndAnim(int moves, engine::ui::TextBMFont* label, engine::ui::TextBMFont* second,
                                   engine::ActionManager* actions) {
    using namespace engine;
    const float step = kBase * 0.25f;
    const float squash = kBase * 0.2f;
    second->setOpacity(0);
    label->setString(std::to_string(moves));
    label->setPosition(start() + Vec2(0.0f, kLift));
    auto* settle = Sequence::create(FadeIn::create(step), ScaleTo::create(squash, 1.0f, 0.7f),
                                    ScaleTo::create(squash, 1.0f, 1.3f), ScaleTo::create(squash, 1.0f, 1.0f),
                                    CallFunc::create([=, this] {
                                        // The state is read when the number has settled, not when
                                        // the move began, so a normal change started in between
                                        // keeps the pulse from starting.
                                        if (lastMoves_ && moves >= 1) onEndAnimFinal(label, actions);
                                    }),
                                    nullptr);
    // The fall and the fade-in share the same length, so the number lands just as it turns fully
    // opaque. The three squash steps follow, making 0.25 + 3 * 0.2 = 0.85 of `kBase`.
    actions->addAction(Spawn::create(MoveTo::create(step, start()), settle, nullptr), label, false);
}

void MovesFallAnimation::onEndAnimFinal(engine::ui::TextBMFont* label, engine::ActionManager* actions) {
    using namespace engine;
    // One beat lasts 0.7 + 0.2 + 0.1 + 1.5 = 2.5 times `kBase`, more than half of it at rest. It
    // ends at scale 1, so the rest between beats is at normal size.
    auto* beat =
        Sequence::create(ScaleTo::create(kBase * 0.7f, 1.2f), ScaleTo::create(kBase * 0.2f, 0.8f),
                         ScaleTo::create(kBase * 0.1f, 1.0f), DelayTime::create(kBase * 1.5f), nullptr);
    actions->addAction(RepeatForever::create(beat), label, false);
}
