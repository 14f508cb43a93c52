/*
 * Keeps a stencil node that has no parent in step with the clipping node, since no child walk
 * reaches it. onEnter, onExit and cleanup each forward to the stencil by hand. setStencil swaps it
 * under a held reference and catches up on the running state.
 */
#include "engine/scene/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createAndInit<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    if (node) node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() {
    safeRelease(stencil_);
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    if (stencil && stencil->getParent()) {
        log("ClippingNode::setStencil: the stencil has a parent; refused");
        return;
    }
    // The new stencil is held before the old one exits and is released, so an onExit callback
    // cannot free it.
    safeRetain(stencil);
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    safeRelease(stencil_);
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::setAlphaThreshold(float alphaThreshold) {
    // NaN and both infinities become 1 without reaching clamp; 1.5 becomes 1 and -0.2 becomes 0.
    float clamped = std::isfinite(alphaThreshold) ? std::clamp(alphaThreshold, 0.0f, 1.0f) : 1.0f;
    if (clamped != alphaThreshold) {
        log("ClippingNode::setAlphaThreshold: %g is outside 0..1; %g used",
            static_cast<double>(alphaThreshold), static_cast<double>(clamped));
    }
    alphaThreshold_ = clamped;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (stencil_) stencil_->cleanup();
}

}  // namespace engine
