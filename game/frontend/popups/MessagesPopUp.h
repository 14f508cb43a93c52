#pragma once

#include "game/frontend/popups/MapPopup.h"

// The inbox: gifts and requests between friends. This form shows its layout and closes on its close
// button; the messages join with the inbox's own work.
class MessagesPopUp : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/messageInbox_popUp.json";

    static MessagesPopUp* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<MessagesPopUp>(layout, parent, "closeXBtn");
    }
    void show() { ModalLayoutPopup::show(""); }
    // The owner's frame step.
    void update(float /*dt*/) override {}

private:
    using ModalLayoutPopup::show;
};
