#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Armature;
class Node;
}  // namespace engine
class OverlayScreen;

// The voice captions' motion: a praise word slides across, or "kitchen fever" spins in with its
// armature and bursts. Runs on the titles' own (the director's) action manager.
class VOAnimation : public engine::Ref {
public:
    static constexpr float kBase = 0.6f;
    static constexpr const char* kArmature = "_TR/_anims/kitchenFever_vfx";
    static constexpr const char* kAppear = "kitchenFever_appear";

    static VOAnimation* create();
    ~VOAnimation() override;

    void playSimple(engine::Node* title);
    void playKitchen(engine::Node* kitchen, engine::Node* fever, engine::Node* root);

    engine::Armature* getArmature() const { return armature_.get(); }
    // Whether a kitchen caption is up.
    bool isKitchenShown() const { return overlay_ != nullptr; }

private:
    VOAnimation();

    void endKitchen();

    engine::RefPtr<engine::Armature> armature_;
    engine::RefPtr<OverlayScreen> overlay_;
    // Borrowed from the caption's layout while it plays (the caption holds it).
    engine::Node* root_ = nullptr;
    engine::Node* kitchen_ = nullptr;
    engine::Node* fever_ = nullptr;
};
