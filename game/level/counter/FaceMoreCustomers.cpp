/*
 * Shows one head and one badge at a time out of a layout that holds them all. initWithUI hides the
 * parts it knows by name; after that both setters go through show, which hides the part recorded
 * as current before it reveals the next.
 */
#include "game/level/counter/FaceMoreCustomers.h"

#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "game/ui/LayoutParts.h"

const std::string FaceMoreCustomers::LAYOUT = "publish/moreCust_1.json";
const std::string FaceMoreCustomers::MORE_MARK = "2points";

namespace {

bool hasHead(int h) {
    return (h >= 1 && h <= 6) || (h >= 9 && h <= 14);
}

}  // namespace

FaceMoreCustomers* FaceMoreCustomers::createWithUI() {
    auto* face = new FaceMoreCustomers();
    if (!face->initWithUI()) {
        face->release();
        return nullptr;
    }
    face->autorelease();
    return face;
}

bool FaceMoreCustomers::initWithUI() {
    if (!engine::Node::init()) return false;
    widget_ = engine::ui::LayoutReader::widgetFromJsonFile(LAYOUT);
    if (!widget_) return false;
    addChild(widget_);
    std::vector<std::string> names{MORE_MARK};
    for (int h = 1; h <= 14; ++h) {
        if (hasHead(h)) names.push_back("head_" + std::to_string(h));
    }
    for (int badge = 1; badge <= 6; ++badge) {
        for (const char* side : {"R", "L"})
            names.push_back("moreCust_" + std::string(side) + "_" + std::to_string(badge));
    }
    for (const auto& name : names) {
        if (engine::Node* part = LayoutParts::find(widget_, name)) part->setVisible(false);
    }
    return true;
}

std::string FaceMoreCustomers::headName(int type) {
    if (type == -1) return MORE_MARK;
    int h = type + 1;
    // Numbers without a head borrow one by parity: type 6 gives 7, which is odd, hence head_1, and
    // type 7 gives 8, hence head_2.
    if (!hasHead(h)) h = h % 2 != 0 ? 1 : 2;
    return "head_" + std::to_string(h);
}

std::string FaceMoreCustomers::badgeName(int mood, const std::string& side) {
    // Mood 5 takes badge 1 and the others shift up by two, so 0 gives badge 2 and 4 gives badge 6.
    return "moreCust_" + side + "_" + std::to_string(mood == 5 ? 1 : mood + 2);
}

// The caller passes head_ or badge_ as current, so the two change independently. The name is
// stored even when the layout has no such part; then nothing shows.
void FaceMoreCustomers::show(std::string& current, const std::string& name) {
    if (!current.empty()) {
        if (engine::Node* previous = LayoutParts::find(widget_, current)) previous->setVisible(false);
    }
    current = name;
    if (engine::Node* part = LayoutParts::find(widget_, current)) part->setVisible(true);
}

void FaceMoreCustomers::setCustomerId(int type) {
    show(head_, headName(type));
}

void FaceMoreCustomers::setMoodCustomer(int mood, const std::string& side) {
    show(badge_, badgeName(mood, side));
}
