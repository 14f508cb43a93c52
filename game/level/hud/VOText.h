#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine::ui {
class Widget;
}
class VOAnimation;

// The voice captions of a level ("publish/voTexts_1.json"): praise for long chains and the
// kitchen-fever announcement. The caption shows text only; whoever sends "showVOTexts" plays the
// voice.
class VOText : public engine::Node {
public:
    static constexpr const char* kLayout = "publish/voTexts_1.json";

    // Null when the layout or one of its titles is missing.
    static VOText* create();
    ~VOText() override;
    bool init() override;

    // Called with the text of "showVOTexts": the voice file that was played.
    void showVOText(const std::string& name);

    engine::ui::Widget* getLayout() const { return layout_; }
    VOAnimation* getAnimation() const { return animation_.get(); }

private:
    // Its layout (a child of this node) and the layout's parts.
    engine::ui::Widget* layout_ = nullptr;
    engine::ui::Widget* kitchen_ = nullptr;
    engine::ui::Widget* fever_ = nullptr;
    engine::ui::Widget* good_ = nullptr;
    engine::ui::Widget* yummy_ = nullptr;
    engine::ui::Widget* wonderful_ = nullptr;
    engine::RefPtr<VOAnimation> animation_;
};
