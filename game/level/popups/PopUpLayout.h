#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class OverlayScreen;

// What a popup shows: its layout and, for most popups, the backdrop under it. Both are added to the
// popup's own node when it shows and taken away when it hides.
class PopUpLayout {
public:
    PopUpLayout();
    ~PopUpLayout();
    PopUpLayout(const PopUpLayout&) = delete;
    PopUpLayout& operator=(const PopUpLayout&) = delete;

    // False without a layout.
    bool init(engine::Node* root, bool withOverlay);
    // The backdrop, then the layout; nothing that is already shown is added again.
    void addTo(engine::Node* host);
    void remove();

    engine::Node* getRoot() const { return root_.get(); }
    OverlayScreen* getOverlay() const { return overlay_.get(); }

private:
    engine::RefPtr<engine::Node> root_;
    engine::RefPtr<OverlayScreen> overlay_;
};
