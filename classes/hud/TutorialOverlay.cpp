/*
 * Builds a modal card from a dim layer, a box with a picture and a text, and an accept button,
 * then reports to its delegate when accepted. The picture and the text are children of the box, so
 * they are laid out in its unscaled space and grow with it.
 */
#include "classes/hud/TutorialOverlay.h"

#include "classes/ScreenMetrics.h"
#include "classes/extensions/SpriteFactory.h"
#include "classes/hud/OverlayParts.h"

namespace halvane {
namespace {

constexpr float kTextWidth = 360;  // on the design screen
constexpr float kBoxScale = 2;     // times the large scale
// Where the picture and the text stand in the box, as fractions of its height.
constexpr float kPictureY = 0.4f;
constexpr float kTextY = 0.9f;
constexpr float kRaisedDepth = 960;
constexpr float kRaisedButtonDepth = 980;

}  // namespace

TutorialOverlay* TutorialOverlay::createWithFrameName(const std::string& frameName, const std::string& text,
                                                      bool raised) {
    TutorialOverlay* card = make<TutorialOverlay>();
    return card->initWithFrameName(frameName, text, raised) ? card : nullptr;
}

bool TutorialOverlay::initWithFrameName(const std::string& frameName, const std::string& text, bool raised) {
    if (frameName.empty() || text.empty() || !HVLayer::init()) return false;
    setTouchEnabled(true);
    LayerColor* dim = makeDimLayer();
    addChild(dim);

    Sprite* box = CreateWithSpriteFrameNameOrFile("detail_box_bg.png");
    if (!box) return true;
    const float scale = largeScale() * kBoxScale;
    box->setScale(scale);
    box->setPosition(winCenter());
    addChild(box);

    if (Sprite* picture = CreateWithSpriteFrameNameOrFile(frameName)) {
        picture->setPosition(box->getContentSize().at(0.5f, kPictureY));
        box->addChild(picture);
    }
    BitmapLabel* label =
        BitmapLabel::create(text, fonts::kSmall, kTextWidth * largeFactor() / scale, TextAlignment::Center);
    label->setPosition(box->getContentSize().at(0.5f, kTextY));
    box->addChild(label);

    showAccept(true);
    showDecline(false);
    if (raised) {
        // The buttons go above the dim layer and the box, which share one depth.
        getButtonMenu()->setVertexZ(kRaisedButtonDepth);
        dim->setVertexZ(kRaisedDepth);
        box->setVertexZ(kRaisedDepth);
    }
    return true;
}

void TutorialOverlay::accept(Node* /*sender*/) {
    // The delegate is told while the card is still in the scene.
    if (delegate_) delegate_->overlayDidClose(this);
    removeFromParent();
}

}  // namespace halvane
