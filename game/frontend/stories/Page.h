#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"
#include "game/data/FObject.h"
#include "game/events/CustomListeners.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
}

// One page of a story: a full-screen picture that takes every touch, one or two text balloons and a
// continue button that works after half a second and posts "continuePage" (with the page as its
// object) once. The story updates it and disposes of it when the next page comes.
class Page : public FObject {
public:
    static constexpr const char* kBalloonLayout = "publish/story_balloonText_1.json";
    static constexpr const char* kButtonLayout = "publish/continueSmall_btn_1.json";
    static constexpr float kButtonDelay = 0.5f;

    // One balloon: its text keys (2, 3 or 4 lines) and where it stands.
    struct Balloon {
        std::vector<std::string> keys;
        engine::Vec2 position;
    };
    // What a page shows.
    struct Design {
        std::string background;
        std::vector<Balloon> balloons;
        // The first story's pictures stay in the texture cache; the others go with their page.
        bool keepsTexture = false;
    };

    ~Page() override;

    // Made on `parent`: the root, then the picture, the balloons and the button.
    bool initialize(engine::Node* parent);
    // Leaves the screen (the next page or the story's end).
    virtual void dispose();
    virtual void buildBG();
    virtual void buildMessages();
    virtual void builButton();

    void initButtonDelayed(engine::Ref* sender);
    void onClickConitnue(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // The balloon layout with every balloon hidden.
    engine::Node* showMessage();
    // The balloon of that many lines, shown and filled.
    engine::Node* showMessage(const std::string& line1, const std::string& line2);
    engine::Node* showMessage(const std::string& line1, const std::string& line2, const std::string& line3);
    engine::Node* showMessage(const std::string& line1, const std::string& line2, const std::string& line3,
                              const std::string& line4);
    // The four-line balloon with its first and last lines empty.
    engine::Node* showMessageBallonBig(const std::string& line1, const std::string& line2);

    const Design& getDesign() const { return design_; }
    engine::Node* getRoot() const { return root_.get(); }
    engine::Sprite* getBackground() const { return background_; }
    engine::ui::Button* getContinueButton() const { return continueButton_; }
    bool isContinuePressed() const { return continuePressed_; }
    bool isButtonReady() const { return buttonReady_; }

protected:
    explicit Page(Design design);

private:
    engine::Node* balloonWithLines(const std::vector<std::string>& texts);

    Design design_;
    // Borrowed: the node that shows the page (the story's root).
    engine::Node* parent_ = nullptr;
    engine::RefPtr<engine::Node> root_;
    // Borrowed: children of the root.
    engine::Sprite* background_ = nullptr;
    engine::ui::Button* continueButton_ = nullptr;
    // The picture's listener that takes every touch.
    gameUtils::CustomListeners touchShield_;
    bool continuePressed_ = false;
    bool buttonReady_ = false;
};
