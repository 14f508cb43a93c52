#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where the stencil has content (or only where it has none, inverted),
// counting stencil pixels whose alpha is above the threshold. Nothing is drawn: the stencil, the
// inversion and the threshold are kept for inspection (the holes of a tutorial mask are the
// stencil's shapes, e.g. a DrawNode's rectangles).
//
// The stencil is held (one reference) but is not a child: it has no parent, is not found by child
// look-ups, and enters, exits and is cleaned up with the clipping node.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return stencil_; }
    void setStencil(Node* stencil);
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    // 0..1 (a value outside is logged and clamped); 1, the default, counts every stencil pixel drawn.
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float alphaThreshold);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    Node* stencil_ = nullptr;
    bool inverted_ = false;
    float alphaThreshold_ = 1.0f;
};

}  // namespace engine
