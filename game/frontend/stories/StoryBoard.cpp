/*
 * Runs a story as a chain of pages, holding at most one current page and one on its way out. start
 * turns the player's input off and asks for page 1; each continue event from the current page
 * leads back to nextPage, until createPage returns null and the story is marked finished. Input
 * comes back at that point or in the destructor, whichever is first.
 */
#include "game/frontend/stories/StoryBoard.h"

#include "engine/events/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "game/data/GameManager.h"
#include "game/events/FrontEndEventNames.h"

StoryBoard::StoryBoard(engine::Node* parent) : parent_(parent) {
    root_ = engine::Node::create();
    if (parent_) parent_->addChild(root_.get(), kZOrder);
    init(root_.get());
}

StoryBoard::~StoryBoard() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    current_.reset();
    disposing_.reset();
    if (root_->getParent()) root_->removeFromParent();
    releaseInput();
}

void StoryBoard::start() {
    managers::GameManager::getInstance()->inputEnabled = false;
    holdsInput_ = true;
    nextPage(nullptr);
}

void StoryBoard::nextPage(engine::Ref* /*sender*/) {
    ++pageCounter_;
    if (current_) {
        // This call usually comes from the old page's own tap handler, so a reference is kept here
        // until update lets it go.
        disposing_ = current_;
        disposing_->dispose();
        disposing_->setFinished(true);
        current_.reset();
    }
    auto* center = engine::NotificationCenter::getInstance();
    // The old observer is bound to the page just left, so it goes before one for the new page is
    // added.
    center->removeObserver(this, frontend::eventNames().continuePage);
    Page* page = createPage(pageCounter_, root_.get());
    if (!page) {
        setFinished(true);
        releaseInput();
        return;
    }
    current_ = engine::RefPtr<Page>::adopt(page);
    // Only this page's button turns this story's page: another story showing at the same time keeps
    // its own.
    center->addObserver(
        this, [this](engine::Ref* sender) { nextPage(sender); }, frontend::eventNames().continuePage, page);
}

void StoryBoard::update(float dt) {
    FObject::update(dt);
    if (current_) current_->update(dt);
    if (disposing_ && disposing_->isFinished()) disposing_.reset();
}

void StoryBoard::releaseInput() {
    // A story that was never started, or has already given input back, must not switch it on over
    // someone else's lock.
    if (!holdsInput_) return;
    holdsInput_ = false;
    managers::GameManager::getInstance()->inputEnabled = true;
}
