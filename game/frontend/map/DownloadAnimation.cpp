/*
 * Fills in a download banner and animates it. The constructor hides the banner and looks up its
 * parts; `playIdle` shows it, lifts the titles and brings in the wheel, whose entry ends by
 * calling `repeat`, which then keeps calling itself. The callbacks hold a plain pointer to this
 * object, so it must live as long as the wheel's actions run.
 */
#include "game/frontend/map/DownloadAnimation.h"

#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextBMFont.h"
#include "game/ui/LayoutParts.h"
#include "game/utils/LocalizedString.h"

DownloadAnimation::DownloadAnimation(engine::ActionManager* actions, engine::Node* banner)
    : actions_(actions), banner_(banner) {
    if (!banner_) return;
    banner_->setVisible(false);
    title1_ =
        LayoutParts::setText(banner_, "downloading1_title", LocalizedString::getString("DOWNLOADING_MAP"));
    title2_ =
        LayoutParts::setText(banner_, "downloading2_title", LocalizedString::getString("NEW_CONTENT_MAP"));
    wheel_ = LayoutParts::find(banner_, "loadingWheel");
}

void DownloadAnimation::playIdle() {
    if (!banner_) return;
    banner_->setVisible(true);
    // The second title is placed from the first, so both are needed; the wheel plays without them.
    if (title1_ && title2_) {
        // With the first title laid out at y 300, the titles start at 250 and 200, rise to 320 and
        // 270, then settle at 310 and 260.
        title1_->setPositionY(title1_->getPositionY() - 50);
        title2_->setPosition(title1_->getPositionX(), title1_->getPositionY() - 50);
        for (engine::Node* title : {title1_, title2_}) {
            const engine::Vec2 from = title->getPosition();
            actions_->addAction(
                engine::Sequence::create(engine::MoveTo::create(kTime, from + engine::Vec2(0, 70)),
                                         engine::MoveTo::create(kTime, from + engine::Vec2(0, 60))),
                title, false);
        }
    }
    if (!wheel_) return;
    wheel_->setOpacity(0);
    // The fade takes 0.4 seconds and the scaling 0.8; turning starts once the scaling is over.
    actions_->addAction(
        engine::Spawn::create(engine::FadeIn::create(kTime),
                              engine::Sequence::create(engine::ScaleTo::create(kTime, 1.2f),
                                                       engine::ScaleTo::create(kTime, 1.0f),
                                                       engine::CallFunc::create([this] { repeat(); }))),
        wheel_, false);
}

void DownloadAnimation::repeat() {
    if (!wheel_) return;
    // `RotateTo` takes an absolute angle, so the goal is worked out afresh on each pass: 180 from
    // 0, then 360 from 180, each taking 1.6 seconds.
    actions_->addAction(
        engine::Sequence::create(engine::RotateTo::create(4 * kTime, wheel_->getRotation() + 180),
                                 engine::CallFunc::create([this] { repeat(); })),
        wheel_, false);
}
