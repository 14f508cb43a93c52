#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A two-state box; touch enabled from the start. A touch released over it flips the state and
// reports SELECTED or UNSELECTED (after the touch and click callbacks); `setSelected` from code
// reports nothing. Images are recorded by name.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);

    bool init() override;

    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackgroundFile() const { return backgroundImage_; }
    const std::string& getBackgroundSelectedFile() const { return backgroundSelectedImage_; }
    const std::string& getCrossFile() const { return crossImage_; }
    const std::string& getBackgroundDisabledFile() const { return backgroundDisabledImage_; }
    const std::string& getCrossDisabledFile() const { return crossDisabledImage_; }

    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }

    void addEventListener(const ccCheckBoxCallback& callback) { eventCallback_ = callback; }

protected:
    void onTouchReleasedInside() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    std::string backgroundImage_;
    std::string backgroundSelectedImage_;
    std::string crossImage_;
    std::string backgroundDisabledImage_;
    std::string crossDisabledImage_;
    TextureResType imageType_ = TextureResType::LOCAL;
    bool selected_ = false;
    ccCheckBoxCallback eventCallback_;
};

}  // namespace engine::ui
