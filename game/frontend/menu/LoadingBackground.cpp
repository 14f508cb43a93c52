/*
 * Builds the loading picture and its caption and adds them to a layer, the picture first so that
 * the caption is drawn over it.
 */
#include "game/frontend/menu/LoadingBackground.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/TextBMFont.h"
#include "game/content/ResourcePaths.h"
#include "game/utils/LocalizedString.h"
#include "game/utils/ResolutionUtils.h"

engine::Sprite* LoadingBackground::addPicture(engine::Node* layer) {
    engine::Sprite* picture = engine::Sprite::create(ResourcePaths[res::PRELOADER]);
    // The point 7.7% up the picture sits on the layer's bottom edge, so a picture 1000 high
    // reaches 77 below it.
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.077f));
    picture->setPositionX(gameUtils::ResolutionUtils::kBaseWidth / 2.0f);
    layer->addChild(picture);
    return picture;
}

engine::ui::TextBMFont* LoadingBackground::addTo(engine::Node* layer) {
    addPicture(layer);
    engine::ui::TextBMFont* caption =
        engine::ui::TextBMFont::create(LocalizedString::getString("LOADING"), kCaptionFont);
    caption->setScale(kCaptionScale);
    caption->setPosition(gameUtils::ResolutionUtils::kBaseWidth / 2.0f, 115.0f);
    LocalizedString::adjustsLabelToFitWidth(caption, kCaptionWidth, true);
    layer->addChild(caption);
    return caption;
}
