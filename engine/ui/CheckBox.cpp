/*
 * Flips a box's state on a released touch and tells the listener. The state changes first and the
 * event is derived from it, so isSelected already agrees with the event inside the callback.
 */
#include "engine/ui/CheckBox.h"

namespace engine::ui {

CheckBox* CheckBox::create() {
    return createAndInit<CheckBox>();
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type) {
    CheckBox* box = create();
    // The short form leaves the selected background and both disabled images empty.
    if (box) box->loadTextures(background, "", cross, "", "", type);
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    backgroundImage_ = background;
    backgroundSelectedImage_ = backgroundSelected;
    crossImage_ = cross;
    backgroundDisabledImage_ = backgroundDisabled;
    crossDisabledImage_ = crossDisabled;
    imageType_ = type;
}

void CheckBox::onTouchReleasedInside() {
    selected_ = !selected_;
    if (!eventCallback_) return;
    // Called through a copy, since the listener may call addEventListener and so replace the
    // function that is still running.
    ccCheckBoxCallback callback = eventCallback_;
    callback(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
}

Widget* CheckBox::createCloneInstance() {
    return CheckBox::create();
}

void CheckBox::copySpecialProperties(Widget* model) {
    auto* box = static_cast<CheckBox*>(model);
    loadTextures(box->backgroundImage_, box->backgroundSelectedImage_, box->crossImage_,
                 box->backgroundDisabledImage_, box->crossDisabledImage_, box->imageType_);
    // Set directly, so copying a selected state reports no event. The clone gets the model's
    // listener too, but passes itself as the sender.
    selected_ = box->selected_;
    eventCallback_ = box->eventCallback_;
}

}  // namespace engine::ui
