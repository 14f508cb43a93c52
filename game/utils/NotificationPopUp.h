#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
class ImageView;
class TextBMFont;
}  // namespace engine::ui

class OverlayScreen;

// The game's message box over its backdrop: up to four lines, an optional icon, a close button
// and an optional extra button, from the layout "publish/notificationPopUp.json". One box is shown
// again and again; it is shown by adding it to a parent and hidden by removing it.
class NotificationPopUp : public engine::Node {
public:
    // Child tags of the layout's parts.
    static constexpr int TAG_CLOSE = 10007;
    static constexpr int TAG_TEXTS = 10008;
    static constexpr int TAG_BUTTON = 10921;
    static constexpr int TAG_ICONS = 11144;
    static constexpr int ICON_COUNT = 5;
    static constexpr int LINE_COUNT = 4;
    // How far the lines move down when the icon stands above them.
    static constexpr float LINE_DROP = 30.0f;
    static constexpr float LINE_WIDTH = 460.0f;
    static constexpr int Z_ORDER = 10001;
    // The tag of a box the level opened.
    static const std::string TAG_INGAME;

    static NotificationPopUp* create();
    bool init() override;

    // In the running scene.
    void show(const std::string& line1, const std::string& line2, bool closable,
              const std::string& line3 = "", const std::string& line4 = "", const std::string& tag = "");
    // A box already shown keeps its place and only takes the new texts and buttons. A closable box
    // pauses the level and closes on the back key.
    void show(const std::string& line1, const std::string& line2, bool closable, engine::Node* parent,
              const std::string& line3, const std::string& line4, const std::string& tag);
    // The icon (1 to 5) in place of the first line.
    void showWithIcon(const std::string& line1, const std::string& line2, bool closable,
                      const std::string& line3, const std::string& line4, const std::string& tag, int icon);
    // The icon above the lines, which move down until the next show in this form.
    void showWithIconDown(const std::string& line1, const std::string& line2, bool closable,
                          const std::string& line3, const std::string& line4, const std::string& tag,
                          int icon);
    // The extra button shows only with a title; with `closes`, it closes the box. The caller may
    // give it a handler of its own.
    engine::ui::Button* setOkButtonConfig(const std::string& title, bool closes);

    bool isShowed() const { return getParent() != nullptr; }
    void hide();
    // Called once the player has closed the box (its close button or the back key), then forgotten;
    // a `hide` by the game does not call it.
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    // On the touch's end: click sound, the level unpaused ("ingame" boxes send it twice), hidden.
    void onClickClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    const std::string& getTagText() const { return tag_; }
    engine::ui::TextBMFont* getLine(int index) const { return lines_.at(index); }
    engine::ui::Button* getCloseButton() const { return closeButton_; }
    engine::ui::Button* getOkButton() const { return okButton_; }
    engine::ui::ImageView* getIcon(int number) const;
    OverlayScreen* getOverlay() const { return overlay_; }
    engine::Node* getLayout() const { return layout_; }
    bool isListeningForBackKey() const;

private:
    void showIcon(int number);
    void listenForBackKey(bool listen);

    // Children of this popup (it holds them) and the layout's parts.
    engine::Node* layout_ = nullptr;
    OverlayScreen* overlay_ = nullptr;
    engine::ui::Button* closeButton_ = nullptr;
    engine::ui::Button* okButton_ = nullptr;
    engine::ui::TextBMFont* okTitle_ = nullptr;
    std::array<engine::ui::TextBMFont*, LINE_COUNT> lines_{};
    std::array<float, LINE_COUNT> lineY_{};
    // Parts of the layout.
    std::array<engine::ui::ImageView*, ICON_COUNT> icons_{};
    engine::RefPtr<engine::EventListenerCustom> backListener_;
    std::string tag_;
    std::function<void()> onClose_;
};
