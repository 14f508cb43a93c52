#pragma once

#include <string>

#include "engine/scene/Node.h"

// A popup node over a layout: `show` adds the layout and takes the game manager's input away,
// `hidden` removes it and gives the input back. The popups that are still to be completed (the
// purchase, lives and ask popups) build on it.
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
    engine::Node* getLayout() const { return layout_; }
    engine::Node* getOwner() const { return parent_; }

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

private:
    engine::Node* layout_ = nullptr;
    engine::Node* parent_ = nullptr;
    std::string mode_;
    bool shown_ = false;
};
