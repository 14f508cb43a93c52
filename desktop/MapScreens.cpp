/*
 * Shows the running map as text and named buttons, and gathers the popups that can lie over it.
 * forLayer joins a printer for the map itself with a list of popup printers, some built here and
 * some by MapPopupPages. The map's printer reads the layer afresh on each call, and its digest is
 * the printed text without the countdown. The public helpers put a base's state into words, match
 * the truck's position to a level and scroll a level's base into view. The printers borrow the
 * layer, so they must not be used once that map is gone.
 */
#include "desktop/MapScreens.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "desktop/LevelPopups.h"
#include "desktop/MapPopupPages.h"
#include "desktop/PopupPrinter.h"
#include "desktop/StartScreens.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/WebView.h"
#include "game/data/DataManager.h"
#include "game/data/UserData.h"
#include "game/frontend/map/MapBase.h"
#include "game/frontend/map/MapComp.h"
#include "game/frontend/map/MapFace.h"
#include "game/frontend/map/MapScene.h"
#include "game/frontend/stories/StoryBoard.h"
#include "game/ui/LayoutParts.h"
#include "game/ui/ModalLayoutPopup.h"
#include "game/utils/ResolutionUtils.h"

namespace moxiban::desktop {

namespace {

// Looks only at the height of the node's own origin in world space, not at its size or its x. The
// top has 120 units of leeway and the bottom none: on a screen 960 high, 1080 still counts and -1
// does not.
bool onScreen(const engine::Node* node) {
    const float y = node->convertToWorldSpace(engine::Vec2::ZERO).y;
    return y >= 0.0f && y <= gameUtils::ResolutionUtils::getInstance()->getScreenHeight() + 120.0f;
}

// A base the player can see: bound, shown and inside the screen.
bool inView(const MapBase* base) {
    // The null test comes first because getBase can give null for a level that has no base bound
    // at the moment.
    return base && base->isInUse() && base->isVisible() && onScreen(base);
}

// Gives an empty string when the lives panel or its label is missing or the label is hidden;
// text() reads empty as "lives are full".
std::string timeText(const MapScene& layer) {
    engine::Node* panel = layer.getTopBar()->getChildByTag(MapScene::TAG_LIVES);
    engine::ui::Widget* timer = panel ? LayoutParts::find(panel, "livesIn_label") : nullptr;
    return timer && timer->isVisible() ? LayoutParts::getText(timer) : "";
}

// The top bar's buttons by name, with what they open.
struct TopButton {
    const char* name;
    const char* meaning;
    // Finds the panel among the top bar's direct children.
    int tag;
    // Searched for inside that panel alone, not in the whole bar.
    const char* widget;
};
// The order here is the order in which the buttons are listed. A new entry needs both the panel's
// tag and the widget's name; if either is not found, the button is silently left out.
constexpr TopButton kTopButtons[] = {
    {"lives", "the lives popup", MapScene::TAG_LIVES, "Button_1"},
    {"credits", "the credits", MapScene::TAG_INFO, "infoBtn"},
    {"inbox", "the messages", MapScene::TAG_INBOX, "inboxBtn"},
    {"boosters", "the booster shop", MapScene::TAG_BOOSTERS, "boosterBtn"},
    {"news", "the news", MapScene::TAG_NEWS, "greenBtn"},
    {"video", "watch a video for a free booster", MapScene::TAG_VIDEO, "getFreeBooster_btn"},
    {"settings", "the settings", MapScene::TAG_SETTINGS, "settingsBtn"},
    {"invite", "invite friends", MapScene::TAG_INVITE, "inviteBtn"},
};

// The screen beneath the popups: isPopup is false, and the bases in view are printed as text while
// the other things to tap are listed as buttons.
class MapScreenPrinter : public ScreenPrinter {
public:
    explicit MapScreenPrinter(MapScene* layer) : layer_(layer) {}

    std::string name() const override { return "map"; }
    bool isPopup() const override { return false; }
    bool isShown() const override {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // The layer must be the first child of the running scene. The empty test has to come
        // before front(), which is undefined on an empty list. The layer is only compared here,
        // not read.
        return scene && !scene->getChildren().empty() && scene->getChildren().front() == layer_;
    }
    void print(std::ostream& out) const override { out << text(true); }
    // Leaves the countdown out, so two digests taken while nothing but the time to the next life
    // changes are equal.
    std::string digest() const override { return text(false); }
    std::vector<ScreenButton> buttons() const override {
        std::vector<ScreenButton> shown;
        engine::Node* bar = layer_->getTopBar();
        for (const TopButton& row : kTopButtons) {
            engine::Node* panel = bar->getChildByTag(row.tag);
            engine::ui::Widget* widget = panel ? LayoutParts::find(panel, row.widget) : nullptr;
            if (widget && StartScreens::visibleUpTo(widget, layer_))
                shown.push_back({row.name, row.meaning, widget});
        }
        // The map can be null; the faces, the truck and the sign are then left out and the top
        // bar's buttons remain.
        MapComp* map = layer_->getMap();
        // A pile of friends' faces fans out; fanned, its "more" button lists who stands there.
        for (const auto& face : map ? map->getFaces() : std::vector<engine::RefPtr<MapFace>>{}) {
            const std::string level = std::to_string(face->getLevel());
            engine::ui::Widget* pile = face->getFrame(0);
            // Faces move with the map, so one can be visible and still be scrolled off the screen;
            // that is why both tests are made.
            if (pile && StartScreens::visibleUpTo(pile, layer_) && onScreen(pile))
                shown.push_back({"faces-" + level, "fan out the friends at level " + level, pile});
            // The fanned-out frame can be missing, so it is checked before its button is looked
            // for.
            engine::ui::Widget* more =
                face->getMoreFrame() ? LayoutParts::find(face->getMoreFrame(), "moreBtn") : nullptr;
            if (more && StartScreens::visibleUpTo(more, layer_) && onScreen(more))
                shown.push_back({"who-" + level, "who is playing level " + level, more});
        }
        // Listed wherever the map is scrolled to, as long as the truck has its UI; there is no
        // view test as for the faces.
        if (map && map->getTruck() && map->getTruck()->getUI())
            shown.push_back({"truck", "play the current level (or its roadblock)", map->getTruck()->getUI()});
        if (map && map->getComingSoon() && map->getComingSoon()->isVisible() &&
            onScreen(map->getComingSoon()))
            shown.push_back(
                {"coming-soon", "the coming-soon story, once every level is played", map->getComingSoon()});
        return shown;
    }

private:
    std::string text(bool withTimer) const {
        std::ostringstream out;
        const UserData* me = managers::DataManager::getInstance()->getMe();
        MapComp* map = layer_->getMap();
        out << "screen: map: lives " << me->getLives();
        const std::string timer = timeText(*layer_);
        // "(full)" is printed in both forms of the text, so the digest does change when the lives
        // become full or stop being so, though not with each tick of the timer.
        if (timer.empty()) {
            out << " (full)";
        } else if (withTimer) {
            out << ", next life in " << timer;
        }
        // Asked before the position: a driving truck is between two bases, where truckLevel gives
        // 0 and the text would wrongly say "a sign".
        if (map && map->isAnimating()) {
            out << "; the truck is driving";
        } else {
            const int truck = MapScreens::truckLevel(*layer_);
            out << "; the truck at "
                << (truck > 0 ? "level " + std::to_string(truck) : std::string("a sign"));
        }
        out << "\n  bases:";
        bool any = false;
        // Levels count from 1, as getBase expects, so the last one equals the size of the list. A
        // null map ends the loop at once and leads to "none in view".
        for (int level = 1; map && level <= static_cast<int>(map->getLevels().size()); ++level) {
            const MapBase* base = map->getBase(level);
            if (!inView(base)) continue;
            // Gives entries such as "12 done, 3 stars, 13 current"; a base's own text can hold a
            // comma too, so a comma does not always start a new base.
            out << (any ? ", " : " ") << level << " " << MapScreens::describe(*base, map->getCurrentLevel());
            any = true;
        }
        if (!any) out << " none in view";
        // Bases are not in the button list, hence the hint on how to tap one.
        out << "\n  " << buttonList(buttons()) << "; level N taps base N\n";
        return out.str();
    }

    // Borrowed: the running scene's layer (the screens are made again when it changes).
    MapScene* layer_;
};

// The news page the web view shows, or that it shows none.
std::string newsPage(MapScene* layer) {
    WhatsNewPopup* news = layer->getWhatsNewPopup();
    engine::ui::WebView* page = news ? news->getWebView() : nullptr;
    // A hidden web view or one with an empty address counts as showing no page. The text starts
    // with " / " because it is appended to the popup's own texts.
    return page && page->isVisible() && !page->getURL().empty() ? " / page " + page->getURL() : " / no page";
}

// A popup of the map whose buttons its own list gives (the ask popup's cells, the inbox's rows).
template <typename Popup>
std::unique_ptr<ScreenPrinter> popupWith(const std::string& name, std::function<Popup*()> find,
                                         std::function<std::vector<ScreenButton>(Popup*)> buttons) {
    // The functions keep their own copies of find and buttons, since the page outlives this call.
    return std::make_unique<PopupPrinter>(PopupPage{
        name, [find]() { return find() && find()->isShown(); },
        [find]() { return StartScreens::joined(StartScreens::visibleTexts(find()->getLayout())); },
        [find, buttons]() {
            Popup* shown = find();
            // Close always leads the list and does not pass through the filter below.
            std::vector<ScreenButton> list{
                {"close", "close it", engine::ui::Helper::seekWidgetByName(shown->getLayout(), "closeXBtn")}};
            for (ScreenButton& button : buttons(shown)) {
                // Drops missing and hidden buttons, so askButtons and inboxButtons may hand over
                // send, all or invite without checking them.
                if (button.widget && StartScreens::visibleUpTo(button.widget, shown->getLayout()))
                    list.push_back(std::move(button));
            }
            return list;
        }});
}

// The ask popup: send, and a cell of either grid (choose or unchoose that friend).
std::vector<ScreenButton> askButtons(AskPopup* ask) {
    std::vector<ScreenButton> buttons{{"send", "ask the chosen friends", ask->getSendButton()}};
    // List 0 is the grid of friends who play, list 1 the grid of those who can be invited.
    for (int list = 0; list < 2; ++list) {
        for (size_t i = 0; i < AskPopup::kCells; ++i) {
            InviteItem* cell = ask->getCell(list, i);
            // A cell can stand empty or hidden. The data must be tested before its name is read
            // below. The number is the cell's place, not a running count: with the second cell
            // empty, the names are playing-1 and playing-3.
            if (!cell->getData() || !cell->getCell()->isVisible()) continue;
            buttons.push_back({(list == 0 ? "playing-" : "invitable-") + std::to_string(i + 1),
                               "choose " + cell->getData()->getName(), cell->getTouchArea()});
        }
    }
    return buttons;
}

// The inbox: accept-all, invite (or log in), and a row's own button.
std::vector<ScreenButton> inboxButtons(MessagesPopUp* inbox) {
    std::vector<ScreenButton> buttons{{"all", "accept and send all", inbox->getAllButton()},
                                      {"invite", "invite friends (or log in)", inbox->getInviteButton()}};
    for (size_t i = 0; i < MessagesPopUp::kRows.size(); ++i) {
        MessageItem* row = inbox->getRow(i);
        // A hidden row is skipped but the others keep their numbers, so `row-3` is the third row
        // even when the second is hidden.
        if (row->getRow()->isVisible())
            buttons.push_back(
                {"row-" + std::to_string(i + 1), "answer or accept that message", row->getButton()});
    }
    return buttons;
}

std::unique_ptr<ScreenPrinter> story(const std::string& name, std::function<StoryBoard*()> held) {
    // A story counts as up only while it is unfinished and has a current page, because the text
    // and the button are both read from that page. The holder may give null, which means no story.
    auto current = [held]() -> StoryBoard* {
        StoryBoard* shown = held();
        return shown && !shown->isFinished() && shown->getCurrentPage() ? shown : nullptr;
    };
    return std::make_unique<PopupPrinter>(PopupPage{
        name, [current]() { return current() != nullptr; },
        [current]() {
            return StartScreens::joined(StartScreens::visibleTexts(current()->getCurrentPage()->getRoot()));
        },
        [current]() {
            StoryBoard* shown = current();
            engine::Node* button = shown ? shown->getCurrentPage()->getContinueButton() : nullptr;
            return std::vector<ScreenButton>{{"continue", "the next page, or the end of the story", button}};
        }});
}

}  // namespace

// The order of the tests matters: the current level reads "current" even if its state is done or
// disabled, and a state that is neither of those two reads "open".
std::string MapScreens::describe(const MapBase& base, int current) {
    std::string text;
    if (base.getID() == current) {
        text = "current";
    } else if (base.getCurrentState() == MapBase::STATE_DONE) {
        text = "done";
    } else if (base.getCurrentState() == MapBase::STATE_DISABLED) {
        text = "locked";
    } else {
        text = "open";
    }
    const int stars = base.getStars();
    // Stars are added whatever the state: level 7 as the current one with 2 stars gives "current,
    // 2 stars". Zero adds nothing.
    if (stars > 0) text += ", " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
    return text;
}

int MapScreens::truckLevel(const MapScene& layer) {
    MapComp* map = layer.getMap();
    if (!map || !map->getTruck()) return 0;
    const engine::Vec2 truck = map->getTruck()->getPosition();
    const auto& levels = map->getLevels();
    for (size_t i = 0; i < levels.size(); ++i) {
        // The truck parks beside a base, not on it, so the same offsets are applied to each
        // level's position before comparing.
        const engine::Vec2 parked(levels[i].position.x + MapComp::kTruckOffsetX,
                                  levels[i].position.y - MapComp::kTruckOffsetY);
        // Positions are floats, so less than one unit of difference on both axes counts as a
        // match. The first match wins, and index 4 gives level 5.
        if (std::fabs(parked.x - truck.x) < 1.0f && std::fabs(parked.y - truck.y) < 1.0f)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

bool MapScreens::bringIntoView(MapScene& layer, int level) {
    MapComp* map = layer.getMap();
    // With 50 levels, 0 and 51 are turned away here, which keeps the index level - 1 below within
    // the list.
    if (!map || level < 1 || level > static_cast<int>(map->getLevels().size())) return false;
    // A base already in view leaves the map where it is.
    if (inView(map->getBase(level))) return true;
    // Read from the level list and not from the base, which may not be bound while the level is
    // out of view.
    const float y = map->getLevels()[static_cast<size_t>(level - 1)].position.y;
    // As the map scrolls to the current level when it opens: the base in the middle of the screen.
    map->setPosition(map->getPositionY() + y - map->getLowerBound() / 2.0f, false);
    map->checkPosition();
    // Asked again after the move, since the base may have been bound only now. The result says
    // that a base is there; the view test is not repeated.
    return map->getBase(level) != nullptr;
}

// Two pages can be up at once, and the one on top comes first: the roadblock's tutorial before the
// roadblock, the log-out confirmation before the settings. Keep that order when adding a page.
std::unique_ptr<Screens> MapScreens::forLayer(MapScene* layer) {
    std::vector<std::unique_ptr<ScreenPrinter>> popups;
    popups.push_back(std::make_unique<PopupPrinter>(
        messageBoxPage("message", [] { return managers::DataManager::getInstance()->getMessageBox(); })));
    popups.push_back(MapPopupPages::question());
    popups.push_back(MapPopupPages::logOut(layer));
    popups.push_back(MapPopupPages::roadblockTutorial(layer));
    popups.push_back(story("story", [layer]() { return layer->getStory(); }));
    // The map can be missing; null then reads as no story.
    popups.push_back(
        story("coming soon", [layer]() { return layer->getMap() ? layer->getMap()->getStory() : nullptr; }));
    // The row shared by the plain popups that have a close button; it is listed as `close`.
    const std::pair<std::string, std::string> close = {"closeXBtn", "close it"};
    popups.push_back(layoutPopup("video reward", [layer]() { return layer->getVideoRewardPopup(); },
                                 {{"continue_btn", "take the prize"}}));
    // The last function adds the web page's address to the popup's visible texts.
    popups.push_back(layoutPopup(
        "news", [layer]() { return layer->getWhatsNewPopup(); }, {{"playBtn", "back to the map"}},
        [layer]() { return newsPage(layer); }));
    popups.push_back(layoutPopup("download", [layer]() { return layer->getDownloadPopup(); },
                                 {{"greenBtn", "the map again, with what was downloaded"}}));
    popups.push_back(layoutPopup("level intro", [layer]() { return layer->getLevelIntroPopup(); },
                                 {{"nextBtn", "on to the level"}}));
    popups.push_back(MapPopupPages::roadblock(layer));
    popups.push_back(popupWith<AskPopup>(
        "ask friends", [layer]() { return layer->getAskPopup(); }, askButtons));
    popups.push_back(layoutPopup("who is here", [layer]() { return layer->getWhosFriendPopup(); }, {close}));
    popups.push_back(layoutPopup(
        "lives", [layer]() { return layer->getLivesPopUp(); },
        {{"refillBtn", "buy a refill of the lives"}, {"askBtn", "ask friends for lives"}, close}));
    popups.push_back(MapPopupPages::settings(layer));
    popups.push_back(popupWith<MessagesPopUp>(
        "inbox", [layer]() { return layer->getMessagesPopUp(); }, inboxButtons));
    popups.push_back(MapPopupPages::boosterShop(layer));
    popups.push_back(MapPopupPages::credits(layer));
    // Takes over the popup printers, so the list is empty from here on.
    return std::make_unique<Screens>(std::make_unique<MapScreenPrinter>(layer), std::move(popups));
}

}  // namespace moxiban::desktop
