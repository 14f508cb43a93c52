/*
 * Chooses the printers for a running layer and reads a screen's text and buttons straight from its
 * node tree. forLayer() tells the scenes apart by type: loading scenes and the main menu are built
 * here, the map and the pre-game screen elsewhere. The printers store lookups, not widgets, so
 * each print or button list shows the tree as it is at that moment. They borrow the layer, so they
 * must be replaced when the scene changes, as StartPlay does.
 */
#include "desktop/StartScreens.h"

#include <functional>
#include <ostream>
#include <utility>

#include "desktop/MapScreens.h"
#include "desktop/PopupPrinter.h"
#include "desktop/PreGameScreens.h"
#include "desktop/ScreenPrinter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/frontend/map/MapScene.h"
#include "game/frontend/menu/DummyLoadingScene.h"
#include "game/frontend/menu/LoadingScreenScene.h"
#include "game/frontend/menu/MainGameScene.h"
#include "game/frontend/pregame/PreGameScene.h"
#include "game/frontend/stories/StoryBoard.h"

namespace moxiban::desktop {

namespace {

// Goes depth first, a node's own text before its children's. A hidden node or `skip` cuts off
// everything below it, so a visible label in a hidden panel is not read. The node must not be
// null.
void collect(engine::Node* node, const engine::Node* skip, std::vector<std::string>& texts) {
    if (node == skip || !node->isVisible()) return;
    std::string text;
    if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(node)) {
        text = bitmap->getString();
    } else if (auto* label = dynamic_cast<engine::ui::Text*>(node)) {
        text = label->getString();
    }
    if (!text.empty()) texts.push_back(text);
    for (engine::Node* child : node->getChildren())
        collect(child, skip, texts);
}

// A button of a screen: its name and meaning for the player, and how to find its widget now.
struct ButtonRow {
    std::string name;
    std::string meaning;
    // Called again for each button list; a null answer leaves the button out.
    std::function<engine::Node*()> widget;
};

// A screen of the start: shown while its layer runs; its texts are the layer's visible labels.
class StartScreenPrinter : public ScreenPrinter {
public:
    StartScreenPrinter(std::string name, engine::Node* layer, std::vector<ButtonRow> rows,
                       std::function<const engine::Node*()> skip = nullptr, std::string note = "")
        : name_(std::move(name)),
          layer_(layer),
          rows_(std::move(rows)),
          skip_(std::move(skip)),
          note_(std::move(note)) {}

    std::string name() const override { return name_; }
    bool isPopup() const override { return false; }
    bool isShown() const override {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // The same first-child rule by which StartPlay finds the running layer; the two must
        // agree, or the screen made for a layer would not count as shown.
        return scene && !scene->getChildren().empty() && scene->getChildren().front() == layer_;
    }
    // The main menu with labels A and B starts "screen: main menu: A / B", and its buttons follow
    // on a second, indented line.
    void print(std::ostream& out) const override {
        out << "screen: " << name_;
        const std::string texts =
            StartScreens::joined(StartScreens::visibleTexts(layer_, skip_ ? skip_() : nullptr));
        if (!texts.empty()) out << ": " << texts;
        if (!note_.empty()) out << " (" << note_ << ")";
        out << "\n  " << buttonList(buttons()) << "\n";
    }
    std::vector<ScreenButton> buttons() const override {
        std::vector<ScreenButton> shown;
        for (const ButtonRow& row : rows_) {
            engine::Node* widget = row.widget();
            // Visibility decides what is listed. A disabled button stays in the list, and
            // StartPlay tests separately whether it takes taps.
            if (widget && StartScreens::visibleUpTo(widget, layer_))
                shown.push_back({row.name, row.meaning, widget});
        }
        return shown;
    }

private:
    std::string name_;
    // Borrowed: the running scene's layer (the screens are made again when it changes).
    engine::Node* layer_;
    std::vector<ButtonRow> rows_;
    // May be empty, so it is tested before the call: calling an empty std::function throws. It is
    // asked at each print because the part to leave out can come and go.
    std::function<const engine::Node*()> skip_;
    std::string note_;
};

// No buttons and no popups. StartPlay::settled() knows the screen by the name "loading" and lets
// the game run on past it.
std::unique_ptr<Screens> loading(engine::Node* layer) {
    return std::make_unique<Screens>(
        std::make_unique<StartScreenPrinter>("loading", layer, std::vector<ButtonRow>{}),
        std::vector<std::unique_ptr<ScreenPrinter>>{});
}

std::unique_ptr<Screens> menu(MainGameScene* layer) {
    // One test for the story being up, shared by the lambdas below: it exists, is not finished and
    // has a page. In all other cases it is null, so a non-null answer has a page to read.
    auto story = [layer]() -> StoryBoard* {
        StoryBoard* shown = layer->getStory();
        return shown && !shown->isFinished() && shown->getCurrentPage() ? shown : nullptr;
    };
    std::vector<ButtonRow> rows = {
        {"play", "play: the first time through the first story, then the map",
         [layer]() -> engine::Node* { return layer->getPlayButton()->getButton(); }},
        {"more-games", "the advertising network's page of other games",
         [layer]() -> engine::Node* { return layer->getMoreButton()->getButton(); }},
        {"connect", "log in to the social network",
         [layer]() -> engine::Node* { return layer->getFBButton()->getButton(); }},
    };
    // While the story is up its root is left out of the menu's texts, so its words are printed
    // with the popup and not a second time as the menu's.
    auto screen = std::make_unique<StartScreenPrinter>(
        "main menu", layer, std::move(rows),
        [story]() -> const engine::Node* { return story() ? story()->getRoot() : nullptr; });
    std::vector<std::unique_ptr<ScreenPrinter>> popups;
    popups.push_back(std::make_unique<PopupPrinter>(PopupPage{
        "story", [story]() { return story() != nullptr; },
        [story]() {
            // Needs the story to be up, since the page is read without a test.
            StoryBoard* shown = story();
            return "page " + std::to_string(shown->getPageCount()) + ": " +
                   StartScreens::joined(StartScreens::visibleTexts(shown->getCurrentPage()->getRoot()));
        },
        [story]() {
            // Without a story the row is still returned, with a null widget that cannot be
            // pressed.
            StoryBoard* shown = story();
            engine::Node* button = shown ? shown->getCurrentPage()->getContinueButton() : nullptr;
            return std::vector<ScreenButton>{{"continue", "the next page, or the end of the story", button}};
        }}));
    return std::make_unique<Screens>(std::move(screen), std::move(popups));
}

}  // namespace

// The casts give null for a null layer, so that and an unknown scene both end at null, which
// StartPlay reports as a screen it does not show. A new kind of scene needs its own branch here.
std::unique_ptr<Screens> StartScreens::forLayer(engine::Node* layer) {
    if (auto* start = dynamic_cast<LoadingScreenScene*>(layer)) return loading(start);
    // The stop on the way back to the map shows the loading picture too.
    if (auto* stop = dynamic_cast<DummyLoadingScene*>(layer)) return loading(stop);
    if (auto* main = dynamic_cast<MainGameScene*>(layer)) return menu(main);
    if (auto* world = dynamic_cast<MapScene*>(layer)) return MapScreens::forLayer(world);
    if (auto* preGame = dynamic_cast<PreGameScene*>(layer)) return PreGameScreens::forLayer(preGame);
    return nullptr;
}

std::vector<std::string> StartScreens::visibleTexts(engine::Node* root, const engine::Node* skip) {
    std::vector<std::string> texts;
    // collect() reads its node at once, so a null root is caught here and gives an empty list.
    if (root) collect(root, skip, texts);
    return texts;
}

// Walks up the parents and stops at `root`, whose own visibility counts while that of the nodes
// above it does not. A null node answers true, which is why buttons() tests the widget first. If
// `root` is not among the parents, the whole chain has to be visible.
bool StartScreens::visibleUpTo(const engine::Node* node, const engine::Node* root) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (node == root) return true;
    }
    return true;
}

// "A" and "B" become "A / B"; an empty list gives an empty string, which print() uses to leave the
// colon out.
std::string StartScreens::joined(const std::vector<std::string>& texts) {
    std::string line;
    for (const std::string& text : texts)
        line += (line.empty() ? "" : " / ") + text;
    return line;
}

}  // namespace moxiban::desktop
