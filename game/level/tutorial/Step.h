#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"
#include "game/data/FObject.h"
#include "game/events/CustomListeners.h"

namespace engine {
class Armature;
class ClippingNode;
class DrawNode;
class EventCustom;
class LayerColor;
class Node;
}  // namespace engine
namespace engine::ui {
class TextBMFont;
}
class CustomerArea;
class FoodBoard;

// One step of a tutorial: a dark mask over the screen with holes (the customer counter, the cells
// the player may use, sometimes the blender, the magic-food holder or a booster slot), a sign of up
// to four lines, an optional pointing hand and skip button, and a lock that keeps the widgets drawn
// under it from taking touches. Scripts fill the blocks and decide when the step shows and ends.
// The step binds its own node when it starts, so its delays run only while its tutorial is updated.
class Step : public FObject {
public:
    static const std::string kForceEndNotification;
    static const std::string kSignLayout;
    static const std::string kSkipLayout;
    static const std::string kHandImage;
    static const std::string kHandPlist;
    static const std::string kHandConfig;
    static const std::string kHandArmature;
    static constexpr int kHandZ = 60000;
    static constexpr float kHandSpeed = 0.3f;
    static constexpr float kLineWidth = 380.0f;
    static constexpr float kSkipTitleWidth = 250.0f;
    static constexpr float kEmptyLineOffset = -12.0f;
    static constexpr std::uint8_t kMaskOpacity = 100;

    Step();
    ~Step() override;

    void setParent(engine::Node* parent) { parent_ = parent; }
    void setFoodBoard(FoodBoard* board) { board_ = board; }
    void setCustomerArea(CustomerArea* area) { customerArea_ = area; }
    void setZOrder(int z) { zOrder_ = z; }

    // Binds the step's node (and with it the step's clock). Scripts extend it.
    virtual void start();
    virtual void moveDone(engine::EventCustom* event) {}
    // The board's restriction lifted, its input on, every notification unheard.
    virtual void removeEvents();
    virtual void restartAnimation(bool loop);
    // The blocks in order: masks, hand, sign, skip, the sign's alignment, the lock.
    virtual void build();
    virtual void buildArmatures();
    virtual void buildMasks();
    virtual void buildMessage();
    virtual void buildSkip();
    virtual void makeAlignText();
    virtual void buildLocks();
    // The extra hole over the blender, or over the magic-food holder.
    void buildMaskBlender();
    void buildMaskMagicFood();
    void animatePanel(float x0, float y0, float x, float y);
    void animateButtonSkip(float x0, float y0, float x, float y);
    void onClickSkip(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void hiddenAnimation();
    void showAnimation();
    // Each line fitted to the line width, then all at the smallest of their scales.
    void adjustTextScale();

    // How far the lines move down for that many empty lines of the four.
    static float alignOffset(int emptyLines) { return kEmptyLineOffset * static_cast<float>(emptyLines); }
    // The hole over a board cell and over the customer counter.
    static engine::Rect cellHole(int key);
    static engine::Rect counterHole();
    static engine::Rect centred(float x, float y, float width, float height);

    // What the player sees and may do.
    bool isBuilt() const { return built_; }
    bool isShown() const;
    const std::vector<int>& getAllowedCells() const { return cells_; }
    // The sign's lines as shown (empty lines included), the tap texts when they show.
    std::vector<std::string> getTexts() const;
    bool showsTapTexts() const;
    bool wasSkipped() const { return skip_; }
    // The holes of the mask, as rectangles in the parent's space.
    std::vector<engine::Rect> getHoles() const;
    engine::Node* getStepNode() const { return node_.get(); }
    engine::LayerColor* getMask() const { return mask_; }
    engine::ClippingNode* getClipper() const { return clipper_; }
    engine::Node* getSign() const { return sign_; }
    engine::ui::Widget* getSkipButton() const { return skipButton_; }
    engine::Armature* getHand() const { return hand_; }
    engine::LayerColor* getLock() const { return lock_; }
    const std::optional<engine::Rect>& getExtraHole() const { return extraHole_; }

protected:
    // Notifications heard until `stopObserving`; a second one of the same name replaces the first.
    void observe(const std::string& name, std::function<void()> handler);
    void stopObserving();
    // Runs the function after the delay on the step's clock.
    void after(float delay, std::function<void()> function);
    // Adds the step node to the parent at the step's z-order, once.
    void attach();
    // The dark mask with the stencil's holes, in the step node.
    void addDarkMask(engine::DrawNode* stencil);
    void setLine(int index, const std::string& text);
    void showTapTexts();

    // Borrowed: the owner's screen and its parts (the owner keeps them past the tutorial).
    engine::Node* parent_ = nullptr;
    FoodBoard* board_ = nullptr;
    CustomerArea* customerArea_ = nullptr;
    int zOrder_ = 0;
    std::vector<int> cells_;
    std::optional<engine::Rect> extraHole_;
    // The hand's movement ("" for none).
    std::string movement_;
    bool skip_ = false;
    gameUtils::CustomListeners listeners_;

private:
    engine::RefPtr<engine::Node> node_;
    // Parts of the step node (it holds them).
    engine::ClippingNode* clipper_ = nullptr;
    engine::LayerColor* mask_ = nullptr;
    engine::DrawNode* stencil_ = nullptr;
    engine::LayerColor* lock_ = nullptr;
    engine::Node* sign_ = nullptr;
    std::array<engine::ui::TextBMFont*, 4> texts_{};
    std::array<engine::ui::TextBMFont*, 2> tapTexts_{};
    engine::ui::Widget* skipButton_ = nullptr;
    // The skip button's layout, which moves with it.
    engine::Node* skipLayout_ = nullptr;
    engine::Armature* hand_ = nullptr;
    // The lock's listener, held by `lockListener_`.
    gameUtils::CustomListeners lockListener_;
    bool attached_ = false;
    bool built_ = false;
};
