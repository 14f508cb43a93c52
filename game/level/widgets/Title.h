#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Node;
}
namespace engine::ui {
class TextBMFont;
}

// The title of the pre-game screen: the level's number.
class Title : public engine::Ref {
public:
    static Title* createWithUI(engine::Node* node);
    bool initWithUI(engine::Node* node);

    void setTitle(const std::string& text);
    virtual void setTitle();

    engine::ui::TextBMFont* getLabel() const { return label_; }

protected:
    Title() = default;

private:
    // A part of the layout it was made on (the layout holds it).
    engine::ui::TextBMFont* label_ = nullptr;
};

// The won popup's title.
class PostGameTitle : public Title {
public:
    static PostGameTitle* createWithUI(engine::Node* node);

    using Title::setTitle;
    void setTitle() override;

private:
    PostGameTitle() = default;
};
