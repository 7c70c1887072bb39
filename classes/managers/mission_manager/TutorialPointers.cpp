// The tutorial's two arrows and its message box. Each piece is made when first needed, and found again by its tag.
#include "classes/ScreenMetrics.h"
#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/hud/OverlayParts.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/CameraManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

struct Piece {
    int tag;
    int depth;  // both z order and vertex depth
};

// Tags serve as the pieces' identity under their parent, so they must differ from one another. The
// message's depths exceed those of both arrows, and its label lies above its box.
constexpr Piece kUIArrow{kTagTutorialUIArrow, 960};
constexpr Piece kUIBox{kTagTutorialUIBox, 961};
constexpr Piece kUILabel{kTagTutorialUILabel, 961};
constexpr Piece kTileArrow{kTagTutorialTileArrow, 960};
constexpr Piece kTileBox{kTagTutorialTileBox, 960};
constexpr Piece kTileLabel{kTagTutorialTileLabel, 960};
constexpr Piece kMessageBox{kTagTutorialMessageBox, 963};
constexpr Piece kMessageLabel{kTagTutorialMessageLabel, 964};

// Lets showBobbing stop the old bob alone, without touching other actions such as the arrow's
// looped animation.
constexpr int kTagBobAction = 163;
constexpr float kBobSeconds = 0.3f;
constexpr float kBobHeight = 20;
constexpr float kScreenMargin = 10;
constexpr float kTileBoxLift = 40;
constexpr Point kCameraLift{0, 20};
constexpr float kCameraSeconds = 0.6f;
constexpr std::size_t kMessageLineLength = 41;
// The message's height on the screen, as a fraction of it, above and below the middle.
constexpr float kMessageHighY = 0.75f;
constexpr float kMessageLowY = 0.28125f;
constexpr float kMessageSideMargins = 8;  // points, both sides together
// The UI arrow's label keeps half its own height clear of the arrow, and the margin besides.
constexpr float kLabelLift = 1.5f;

/// A new piece stays hidden until it has something to show.
template <class T>
T* addPiece(Node* parent, Piece piece, T* node, float scale) {
    // Scale and depth are set here, once. Later showings find the piece by its tag and do not pass
    // through here again.
    node->setScale(scale);
    node->setVertexZ(static_cast<float>(piece.depth));
    node->setVisible(false);
    parent->addChild(node, piece.depth, piece.tag);
    return node;
}

// `picture` matters only when the sprite is made; one that exists is returned with whatever
// picture it has. Callers whose picture varies must therefore follow up with updateSprite.
Sprite* picturePiece(Node* parent, Piece piece, const std::string& picture, float scale) {
    if (auto* sprite = parent->getChildByTag<Sprite>(piece.tag)) return sprite;
    return addPiece(parent, piece, pictureOrBlank(picture), scale);
}

// Like the picture, the width takes effect only at creation. The "-0-" is not seen, because the
// label stays hidden until its caller has set a text.
BitmapLabel* labelPiece(Node* parent, Piece piece, float width, float scale) {
    if (auto* label = parent->getChildByTag<BitmapLabel>(piece.tag)) return label;
    return addPiece(parent, piece, BitmapLabel::create("-0-", fonts::kMedium, width, TextAlignment::Center), scale);
}

Sprite* tileArrowPiece(Node* map) {
    // Returning early keeps the animation from being started again on each showing; it begins
    // once, when the arrow is made.
    if (auto* arrow = map->getChildByTag<Sprite>(kTileArrow.tag)) return arrow;
    constexpr const char* kAnimation = "arrow";
    Sprite* arrow = picturePiece(map, kTileArrow, formatText("%s_00.png", kAnimation), 1);
    loopAnimation(arrow, AssetManager::sharedManager()->animationByName(kAnimation));
    return arrow;
}

void showAt(Node* node, Point position) {
    node->setPosition(position);
    node->setVisible(true);
}

void showBobbing(Node* arrow, Point position, float height) {
    // moveBy is relative, so an old bob left running would add its motion to the new one. It is
    // stopped before the arrow is placed, so that the new bob starts from the exact position. The
    // two halves cancel out, and the arrow does not drift however long it repeats.
    arrow->stopActionByTag(kTagBobAction);
    showAt(arrow, position);
    Action* bob = sequence(moveBy(kBobSeconds, {0, height}), moveBy(kBobSeconds, {0, -height}));
    arrow->runAction(tagged(kTagBobAction, repeatForever(bob)));
}

// Tolerates a null parent and pieces not yet made, so hiding is allowed before anything was shown.
// Pieces are hidden rather than removed, ready for the next showing.
void hidePieces(const Node* parent, std::initializer_list<Piece> pieces) {
    if (!parent) return;
    for (const Piece& piece : pieces) {
        if (Node* node = parent->getChildByTag(piece.tag)) node->setVisible(false);
    }
}

/// The centre nearest to `wanted` at which something of that extent keeps the margin on both sides.
float keepOnScreen(float wanted, float extent, float screenExtent) {
    // With an extent of 100 the inset is 60. On a screen of 480 a wanted 20 becomes 60, 470
    // becomes 420, and 200 stays. If the piece is too large for both margins, the min, applied
    // last, decides and keeps the far one.
    const float inset = extent / 2 + kScreenMargin;
    return std::min(std::max(wanted, inset), screenExtent - inset);
}

// Up to 41 characters take the one-line box, 42 to 82 the two-line box, and anything longer the
// three-line box.
const char* messageBoxPicture(std::size_t length) {
    if (length > 2 * kMessageLineLength) return "tutorial_dialog_3_line.png";
    return length > kMessageLineLength ? "tutorial_dialog_2_line.png" : "tutorial_dialog_1_line.png";
}

KVTMXTiledMap* shipMap() {
    const GameLayer* view = GameManager::gameLayer();
    return view ? view->getTileMap() : nullptr;
}

}  // namespace

void MissionManager::showUIArrowAt(Point point, const std::string& text, bool up, Node* layer) {
    if (!layer) return;
    // The two kinds of arrow replace each other: showTileArrowAt hides this one in the same way.
    hideTileArrow();

    const char* picture = up ? "ui_arrow_up.png" : "ui_arrow_down.png";
    Sprite* arrow = picturePiece(layer, kUIArrow, picture, largeScale());
    // The arrow may have been made for the other direction, and picturePiece does not change a
    // sprite that exists.
    SpriteFrameCache::shared().updateSprite(arrow, picture);
    Sprite* box = picturePiece(layer, kUIBox, "tutorial_ui_box.png", largeScale());
    // The bounding box includes the scale, so these are the sizes as drawn, which the placing
    // below needs.
    const Size boxSize = box->boundingBox().size;
    BitmapLabel* label = labelPiece(layer, kUILabel, boxSize.width, largeScale());
    label->setString(text);

    const Size screen = winSize();
    const Point position = screen.at(point.x / kDesignSize.width, point.y / kDesignSize.height);
    // The label goes on the tail's side: below an arrow that points up, above one that points
    // down. For a box 40 high and an upward arrow at 200, the centre is 200 - (1.5 * 40 + 10) =
    // 130.
    const float tailSide = up ? -1 : 1;
    const float boxY = position.y + tailSide * (kLabelLift * boxSize.height + kScreenMargin);
    // Clamped last, so near an edge the box moves closer to the arrow rather than off the screen.
    const Point boxPosition(keepOnScreen(position.x, boxSize.width, screen.width),
                            keepOnScreen(boxY, boxSize.height, screen.height));
    showAt(box, boxPosition);
    showAt(label, boxPosition);
    // The bob is scaled from design height to screen height: on a screen twice as high it is 40
    // instead of 20. Its sign makes the arrow draw back towards its tail first, then return to the
    // point.
    showBobbing(arrow, position, tailSide * kBobHeight / kDesignSize.height * screen.height);
}

void MissionManager::showUIArrowAt(Point point, const std::string& text, bool up) {
    showUIArrowAt(point, text, up, GameManager::gameLayer());
}

void MissionManager::showTileArrowAt(Point position, const std::optional<std::string>& text) {
    KVTMXTiledMap* map = shipMap();
    if (!map) return;
    hideUIArrow();

    Sprite* arrow = tileArrowPiece(map);
    Sprite* box = picturePiece(map, kTileBox, "tutorial_tile_box.png", 1);
    BitmapLabel* label = labelPiece(map, kTileLabel, box->boundingBox().size.width, 1);
    // The pieces are children of the map, so positions are in the map's coordinates and the pieces
    // move along with it.
    const Point boxPosition = position + Point(0, kTileBoxLift / contentScale());
    if (text) {
        label->setString(*text);
        showAt(label, boxPosition);
    }
    showAt(box, boxPosition);
    showBobbing(arrow, position, kBobHeight / contentScale());
    CameraManager::sharedManager()->moveTo(position + kCameraLift, true, kCameraSeconds);
}

void MissionManager::showTutorialMessage(const std::optional<std::string>& text, bool top) {
    GameLayer* view = GameManager::gameLayer();
    // Without a text this returns early, and a message already on display stays.
    if (!text || !view) return;

    const char* picture = messageBoxPicture(characterCount(*text));
    Sprite* box = picturePiece(view, kMessageBox, picture, uiScale());
    // Overrides the horizontal part of the uniform scale given at creation, so the box spans the
    // screen while its height keeps uiScale.
    box->setScaleX(fullWidthScale());
    SpriteFrameCache::shared().updateSprite(box, picture);
    BitmapLabel* label =
        labelPiece(view, kMessageLabel, winSize().width - kMessageSideMargins * largeFactor(), largeScale());
    label->setString(*text);

    // On a screen 640 high the message is centred at 480 or at 180.
    const Point position = winSize().at(0.5f, top ? kMessageHighY : kMessageLowY);
    showAt(box, position);
    showAt(label, position);
}

// For arrows shown on a layer of the caller's choice: pass the same layer as to showUIArrowAt,
// since hideUIArrow looks only in the game layer.
void MissionManager::hideUIArrowWithLayer(Node* layer) {
    hidePieces(layer, {kUIArrow, kUIBox, kUILabel});
}

void MissionManager::hideUIArrow() {
    hideUIArrowWithLayer(GameManager::gameLayer());
}

void MissionManager::hideTileArrow() {
    hidePieces(shipMap(), {kTileArrow, kTileBox, kTileLabel});
}

void MissionManager::hideTutorialMessage() {
    hidePieces(GameManager::gameLayer(), {kMessageBox, kMessageLabel});
}

}  // namespace halvane
