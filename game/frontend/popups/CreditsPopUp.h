#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "game/events/CustomListeners.h"
#include "game/frontend/popups/MapPopup.h"

namespace engine {
class Touch;
}

// Who made the game, with the player's id and the application version. Hidden touch areas: fifteen
// taps on the id line ask (in the native box) whether to wipe the player's data, and only a yes wipes
// it; where the build has its development aids, the logos add a life or open every level and the
// title cycles the stored language.
class CreditsPopUp : public MapPopup {
public:
    static constexpr const char* kLayout = "publish/credits_popUp.json";
    static constexpr int TAG_PANEL = 10004;
    static constexpr int TAG_CLOSE = 10005;
    static constexpr int kWipeTaps = 15;
    // The languages the title cycles through, "" the device's.
    static constexpr const char* kLanguages[] = {"", "en", "es", "de", "fr", "it", "pt"};

    static CreditsPopUp* createWithUI(engine::Node* layout, engine::Node* parent) {
        return makeMapPopup<CreditsPopUp>(layout, parent, "closeXBtn");
    }
    ~CreditsPopUp() override;
    bool initWithUI(engine::Node* layout, engine::Node* parent, const std::string& closeButton);
    void show();

    // The language after `stored` in the cycle ("" after "pt" and after a code outside it).
    static std::string nextLanguage(const std::string& stored);
    int getTaps() const { return taps_; }
    // The data wipe's question waits for its answer.
    bool isAskingToWipe() const { return wipeBox_ != 0; }

private:
    using ModalLayoutPopup::show;
    bool onTouchBegan(engine::Touch* touch);
    void askToWipe();

    int taps_ = 0;
    // The native box's id while it waits.
    int wipeBox_ = 0;
    gameUtils::CustomListeners touches_;
};
