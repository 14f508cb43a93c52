#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine
namespace engine::ui {
class TextBMFont;
}

// The still picture of the loading screens, with the localised "LOADING" caption over it: what the
// loading scene and the short stop on the way back to the map show.
class LoadingBackground {
public:
    static constexpr const char* kCaptionFont = "publish/fonts/Divodirozad150.fnt";
    static constexpr float kCaptionScale = 0.8f;
    static constexpr float kCaptionWidth = 790.0f;

    // Adds both to `layer` (laid out for 640 x 960); answers the caption.
    static engine::ui::TextBMFont* addTo(engine::Node* layer);
    // The picture alone (the main menu shows it under its layout).
    static engine::Sprite* addPicture(engine::Node* layer);
};
