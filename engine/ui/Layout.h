#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A container widget (a panel). With clipping enabled, its children take touches only inside its
// content rectangle. Anchored at its bottom-left corner.
class Layout : public Widget {
public:
    static Layout* create();

    bool init() override;

    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    // Recorded only.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageFile() const { return backGroundImage_; }
    TextureResType getBackGroundImageResType() const { return backGroundImageType_; }

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    bool clippingEnabled_ = false;
    std::string backGroundImage_;
    TextureResType backGroundImageType_ = TextureResType::LOCAL;
};

}  // namespace engine::ui
