/*
 * Turns the name of a voice file into the caption motion that goes with it. init loads the layout,
 * looks up its five titles, hides them and creates the animation object. showVOText then compares
 * the name with four known paths and hands the matching title, or the kitchen and fever pair with
 * the layout, to that object. Any other name changes nothing.
 */
#include "game/level/hud/VOText.h"

#include "engine/ui/LayoutReader.h"
#include "game/level/hud/VOAnimation.h"
#include "game/ui/LayoutParts.h"

VOText* VOText::create() {
    return engine::createAndInit<VOText>();
}

VOText::~VOText() = default;

bool VOText::init() {
    if (!Node::init()) return false;
    layout_ = engine::ui::LayoutReader::widgetFromJsonFile(kLayout);
    if (!layout_) return false;
    addChild(layout_);
    kitchen_ = LayoutParts::find(layout_, "kitchen_title");
    fever_ = LayoutParts::find(layout_, "fever_title");
    good_ = LayoutParts::find(layout_, "good_title");
    yummy_ = LayoutParts::find(layout_, "yummy_title");
    wonderful_ = LayoutParts::find(layout_, "wonderful_title");
    // One missing title fails the whole init, so showVOText can pass these pointers on unchecked.
    for (engine::ui::Widget* title : {kitchen_, fever_, good_, yummy_, wonderful_}) {
        if (!title) return false;
        title->setVisible(false);
    }
    animation_ = VOAnimation::create();
    return true;
}

void VOText::showVOText(const std::string& name) {
    if (name == "audio/vo_good.mp3") {
        animation_->playSimple(good_);
    } else if (name == "audio/vo_yummy.mp3") {
        animation_->playSimple(yummy_);
    } else if (name == "audio/vo_wonderful.mp3") {
        animation_->playSimple(wonderful_);
    } else if (name == "audio/vo_fever.mp3") {
        animation_->playKitchen(kitchen_, fever_, layout_);
    }
}
