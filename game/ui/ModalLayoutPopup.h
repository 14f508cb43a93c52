#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/utils/OverlayScreen.h"

// A popup node over a layout: `show` adds the layout and takes the game manager's input away,
// `hidden` removes it and gives the input back. The popups that are still to be completed (the
// purchase, lives and ask popups and the map's popups) build on it.
class ModalLayoutPopup : public engine::Node {
public:
    ~ModalLayoutPopup() override;
    // False (logged) without a layout.
    bool initWithUI(engine::Node* layout, engine::Node* parent);

    // Ignored while shown.
    virtual void show(const std::string& mode);
    virtual void hidden();
    bool isShown() const { return shown_; }
    const std::string& getMode() const { return mode_; }
    engine::Node* getLayout() const { return layout_.get(); }
    engine::Node* getOwner() const { return parent_; }
    OverlayScreen* getBackdrop() const { return backdrop_.get(); }

    // Constructs, initialises and autoreleases; null when the layout is missing.
    template <typename T>
    static T* createWithLayout(engine::Node* layout, engine::Node* parent) {
        T* popup = new T();
        if (!popup->init() || !popup->initWithUI(layout, parent)) {
            popup->release();
            return nullptr;
        }
        popup->autorelease();
        return popup;
    }

protected:
    // While shown, the dark backdrop lies under the layout and takes every touch the layout does not.
    void useBackdrop();
    // A tap on the layout's button of that name (a click) hides the popup; a missing button is
    // logged.
    void closeOn(const std::string& buttonName);

private:
    engine::RefPtr<engine::Node> layout_;
    engine::RefPtr<OverlayScreen> backdrop_;
    // The node its owner shows it over (the owner's).
    engine::Node* parent_ = nullptr;
    std::string mode_;
    bool shown_ = false;
};
