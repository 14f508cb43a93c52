#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Armature;
}

// The order of a customer or a glass, drawn as a speech balloon: one to three items, each a food id
// with the quantity required and the quantity delivered so far. It answers what a move's food would
// do to the order, takes from a move what the order still needs (leaving the rest for the next
// order), and posts "customerServed" once, when its last item is complete.
class OrderBalloon : public engine::Node {
public:
    // What a move would do (`testIngredient`).
    enum Result { COMPLETES = 1, USEFUL = 2, USELESS = 3 };

    static const std::string& CUSTOMER_SERVED;
    static const std::string ITEM_COMPLETED;
    static const std::string SHINE_DISAPPEAR;
    static const std::string ARMATURE_FILE;
    static const std::string AMOUNT_LAYOUT;
    static const std::string ICONS_LAYOUT;
    static const std::string STARS_PARTICLE;
    static constexpr int kLabelTextTag = 5;
    static constexpr int kIconMarkerTag = 100;
    static constexpr int kItemSpacing = 75;
    static constexpr int kEffectZ = 1000;
    // Slots: the left and the right customer, and a glass.
    static constexpr int kSlotLeft = 0;
    static constexpr int kSlotRight = 1;
    static constexpr int kSlotGlass = 2;

    // The z-order of a balloon in its owner's parent.
    static constexpr int kOwnerZ = 2000;

    static OrderBalloon* create();
    // A drawn balloon for an order's owner (a customer or a glass), added to `parent` at `position`,
    // autoreleased (the owner keeps it); `onServed` runs on its "customerServed".
    static OrderBalloon* createForOwner(engine::Ref* owner, const std::function<void(engine::Ref*)>& onServed,
                                        int slot, const std::vector<std::string>& availableProducts,
                                        const std::vector<std::string>& productIds,
                                        const std::vector<int>& required, const std::vector<int>& delivered,
                                        engine::Node* parent, const engine::Vec2& position);
    ~OrderBalloon() override;
    bool init() override;

    // Builds the content node and the three balloon armatures, and shows the slot's one.
    void setSlotId(int slot);
    int getSlotId() const { return slot_; }
    // Takes the order and draws it. An item "-1" is an order for the level's first product.
    void setData(const std::vector<std::string>& availableProducts,
                 const std::vector<std::string>& productIds, const std::vector<int>& required,
                 const std::vector<int>& delivered);

    // What the move's food would do to the order; the map is not changed.
    int testIngredient(const std::map<int, int>& counts) const;
    // Takes from the map what the order still needs, item by item; the rest stays in the map.
    void updateIngredients(std::map<int, int>& counts);

    // Moves everything to the layout of another slot.
    void updateView(int slot);
    // The served and the unserved ways out.
    void playDissapearServed();
    void playDissapearWrong();
    // Drops the drawing (the content node and what it holds).
    void dispose();

    // The order with "-1" resolved once drawn.
    const std::vector<std::string>& getProductIds() const { return productIds_; }
    const std::vector<int>& getRequired() const { return required_; }
    const std::vector<int>& getDelivered() const { return delivered_; }
    // Items not yet complete.
    int getRemaining() const { return remaining_; }
    // "Small", "Medium", "Big" for one, two, three items; "" otherwise.
    const std::string& getSizeName() const { return sizeName_; }
    engine::Armature* getActiveArmature() const;
    engine::Node* getContentNode() const { return content_; }
    engine::Node* getIcon(size_t item) const { return item < icons_.size() ? icons_[item] : nullptr; }
    engine::Node* getAmountLabel(size_t item) const {
        return item < labels_.size() ? labels_[item] : nullptr;
    }
    // The check mark over a completed item, or null.
    engine::Armature* getCheckMark(size_t item) const;

    // The food id of an order text: "-1" is the first available product; other texts read as
    // integers (0 when not a number).
    static int resolveFoodId(const std::string& text, const std::vector<std::string>& availableProducts);

private:
    void drawElements();
    void showItemQuantityText(size_t item);
    void showIngredient(size_t item);
    void showItemCheck(size_t item);
    void showItemAnimation(size_t item);
    // Hides every child of the item's icon.
    void hideAllIngredients(size_t item);
    void playBalloonAnimation(const std::string& size, const std::string& name);
    void onSetGrayIcon(size_t item);
    void onDissapearBallon();
    void fadeItems();
    // The item's food child inside its icon, or null.
    engine::Node* foodChild(size_t item) const;
    // The item's food id, read from its text once it is shown.
    int foodIdOf(size_t item) const;
    engine::Node* labelText(size_t item) const;
    // Places of the content node, the icons, the labels and the check marks for the slot.
    void placeItems();
    engine::Vec2 iconPosition(size_t item) const;
    engine::Vec2 labelPosition(size_t item) const;
    // A one-off armature of the balloon file inside the content node; it goes when its movement ends.
    engine::Armature* addEffect(const std::string& movement, const engine::Vec2& position, bool keep);

    int slot_ = kSlotLeft;
    // A child of this balloon.
    engine::Node* content_ = nullptr;
    // Left, right and center.
    std::array<engine::Armature*, 3> armatures_{};
    std::vector<std::string> productIds_;
    // The food id of each item, -1 until resolved.
    std::vector<int> foodIds_;
    std::vector<int> required_;
    std::vector<int> delivered_;
    std::vector<std::string> availableProducts_;
    // Children of `content_`.
    std::vector<engine::Node*> labels_;
    std::vector<engine::Node*> icons_;
    std::map<size_t, engine::Armature*> checkMarks_;
    std::string sizeName_;
    int remaining_ = 0;
};
