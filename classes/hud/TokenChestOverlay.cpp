/*
 * Runs the chest from entering the stage to leaving it. onEnter rebuilds the recipe and the token
 * sprites, then touches pick a token up and end in dropAt or, after a short wait, in resolveTaps,
 * which trash it, put it in a slot or send it back. An index into tokens_ ties everything
 * together: it is the sprite's tag offset and the value kept in slots_, so tokens_ must not be
 * reordered or shortened while the chest is open. accept hands the filled slots to the delegate,
 * decline reports a cancel, and both then remove the overlay.
 */
#include "classes/hud/TokenChestOverlay.h"

#include "classes/extensions/KVExtensions.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/menus/MenuWidgets.h"

namespace halvane {

namespace {

constexpr int kPurchaseZ = 750;
constexpr int kRecipePictureZ = 10;

// In design units, within a panel.
constexpr std::size_t kColumns = 5;
constexpr float kPitch = 52;
constexpr Point kFirstCell{38, 30};
constexpr Point kFirstSlot{38, 37};

struct TokenLook {
    int depth;  // both z order and vertex depth
    float scale;
};
constexpr TokenLook kResting{940, 2};
// Deeper in both orders than a resting token, so the held one is drawn over the others.
constexpr TokenLook kHeld{999, 3};
constexpr float kGlideSeconds = 0.2f;

constexpr int kRecipeOpacity = 125;
constexpr int kIdleTrashOpacity = 100;
constexpr int kReadyTrashOpacity = 255;

// Squared distances from where the touch began.
constexpr float kDragDistance = 100;
// Larger than the drag limit: a move of 12 units squares to 144, which is already a drag but
// leaves the bin dim.
constexpr float kTrashWakingDistance = 200;
constexpr float kDoubleTapSeconds = 0.24f;

// The offsets by which a tutorial step names a node.
constexpr Point kSlotOffsets[] = {{114, 190}, {160, 180}, {204, 180}};
constexpr Point kCraftButtonOffset{364, 189};
constexpr Point kTrashOffset{356, 70};
// Where the arrow at the craft button points: across the recipe panel, and up from its foot in design units.
constexpr float kCraftArrowAcross = 0.88f;
constexpr float kCraftArrowRise = 6;

// How far, in points, the craft button stands from where the layout puts it.
constexpr Point kCraftButtonNudge{1, 0.5f};

std::string pictureOf(const std::string& token) {
    return formatText("%s.png", token);
}

}  // namespace

// Everything is set before addChild, because entering the stage reads the panel flag and the
// recipe to build the table. Null when the chest could not be initialised; otherwise the screen
// holds the chest as its child.
TokenChestOverlay* TokenChestOverlay::openForPurchase(Node* screen, TokenChestOverlayDelegate* buyer, TokenNames price,
                                                      int tag) {
    TokenChestOverlay* chest = create();
    if (!chest) return nullptr;
    chest->setShowCraftPanel(true);
    chest->setRequiredTokens(std::move(price));
    chest->setDelegate(buyer);
    screen->addChild(chest, kPurchaseZ, tag);
    return chest;
}

bool TokenChestOverlay::init() {
    if (!LayoutScreen::init()) return false;
    showCraftPanel_ = true;
    useVertexZForTokens_ = true;

    // The bindings come before readLayout, which fills them by name. The check after it makes init
    // fail when a node is absent, so the rest of the class uses these members without testing
    // them.
    bindMembers({
        {"recipePanel", recipePanel_},
        {"tokenPanel", tokenPanel_},
        {"trashSprite", trashSprite_},
        {"titleLabel", titleLabel_},
        {"purchaseMenuItem", purchaseMenuItem_},
    });
    bindSelectors({{"accept:", [this](Node* sender) { accept(sender); }}});
    addChild(readLayout("TokenChestOverlay", TokenChestOverlayLoader::loader()));
    if (!recipePanel_ || !tokenPanel_ || !trashSprite_ || !titleLabel_ || !purchaseMenuItem_) return false;

    scaleNodes({titleLabel_->getParent(), tokenPanel_, recipePanel_}, exactScale());
    purchaseMenuItem_->setPosition(purchaseMenuItem_->getPosition() + kCraftButtonNudge);
    trashSprite_->setOpacity(kIdleTrashOpacity);
    // The grid's picture depends on the chest's capacity: a maximum of 10 asks for
    // chest_tokenbox_10.png.
    SpriteFrameCache::shared().updateSprite(
        tokenPanel_, formatText("chest_tokenbox_%d.png", GameManager::sharedManager()->getMaxTokens()));
    recipePanel_->setVisible(false);
    titleLabel_->setString("TOKEN CHEST");
    showDecline(true);
    showAccept(false);
    return true;
}

void TokenChestOverlay::setRequiredTokens(TokenNames recipe) {
    // slots_ has a fixed size and is indexed by recipe position, so a longer recipe would run past
    // its end. Of seven names, the first five stay.
    if (recipe.size() > kSlotCount) {
        logError("a recipe of %d tokens does not fit the chest's slots", recipe.size());
        recipe.resize(kSlotCount);
    }
    requiredTokens_ = std::move(recipe);
}

// ---- The stage. A screen pushed over an open chest takes it off stage, so entering starts from a clean table.

void TokenChestOverlay::onEnter() {
    LayoutScreen::onEnter();
    hand_ = {};
    // The recipe goes first, since it clears slots_, whose indexes refer to the tokens_ that
    // buildTokens is about to replace. The tutorial follows both, as its pointers look up the
    // recipe pictures by tag.
    buildRecipe();
    buildTokens();
    startTutorialIfDue();
    playSound("chest_open");
}

void TokenChestOverlay::onExit() {
    // By name: of tokens that look alike, the last one goes.
    for (const Token& token : std::exchange(trashed_, {})) GameManager::sharedManager()->removeToken(token.name);
    LayoutScreen::onExit();
}

void TokenChestOverlay::buildRecipe() {
    recipePanel_->setVisible(showCraftPanel_);
    slots_ = {};
    // Asked after the slots are cleared, so the button starts disabled unless the recipe has no
    // entries at all.
    purchaseMenuItem_->setEnabled(completedTokenSet().has_value());
    if (!showCraftPanel_ || !requiredTokens_) return;

    for (std::size_t slot = 0; slot < requiredTokens_->size(); ++slot) {
        const int tag = kTagFirstRecipePicture + static_cast<int>(slot);
        // The panel outlives an exit and a new entry, so the picture from the last entry has to go
        // before its successor is added.
        recipePanel_->removeChildByTag(tag);
        // In the panel's own coordinates: before the division, slot 2 lies at x = 38 + 2 * 52 =
        // 142. The panel was scaled in init, so the picture's scale is not multiplied by
        // exactScale() as a token's is.
        const Point position = (kFirstSlot + Point(slot, 0) * kPitch) / contentScale();
        if (Sprite* picture = addPicture(nullptr, pictureOf((*requiredTokens_)[slot]), position, kResting.scale)) {
            picture->setOpacity(kRecipeOpacity);
            recipePanel_->addChild(picture, kRecipePictureZ, tag);
        }
    }
}

void TokenChestOverlay::buildTokens() {
    // Must run while tokens_ still has its old length, which tells how many tags to look up.
    for (std::size_t index = 0; index < tokens_.size(); ++index) removeChild(getTokenSprite(index));

    GameManager* game = GameManager::sharedManager();
    tokens_ = game->getTokenChest();
    // The smallest of the three limits counts: with 18 tokens and a maximum of 10, the first 10
    // are shown. Cutting only at the end keeps each index equal to the one in the chest.
    tokens_.resize(std::min({tokens_.size(), std::size_t{game->getMaxTokens()}, kCellCount}));
    for (std::size_t index = 0; index < tokens_.size(); ++index) {
        Sprite* sprite =
            addPicture(nullptr, pictureOf(tokens_[index].name), cellPosition(index), kResting.scale * exactScale());
        // The token keeps its entry in tokens_, so the indexes behind it stay right, but without a
        // sprite it is never loose and cannot be picked up.
        if (!sprite) continue;
        if (useVertexZForTokens_) sprite->setVertexZ(kResting.depth);
        addChild(sprite, kResting.depth, kTagFirstToken + static_cast<int>(index));
    }
}

Point TokenChestOverlay::cellPosition(std::size_t index) const {
    // Five to a row: index 7 is column 2 of row 1, so it lies at (38 + 104, 30 + 52) = (142, 82)
    // before scaling.
    const Point inPanel = kFirstCell + Point(index % kColumns, index / kColumns) * kPitch;
    return tokenPanel_->getPosition() + inPanel * exactFactor() - tokenPanel_->boundingBox().size.at(0.5f, 0);
}

// The place of a slot in the overlay's coordinates, because tokens stay children of the overlay
// even when they lie in the recipe. buildRecipe works out the same columns inside the panel.
Point TokenChestOverlay::slotPosition(std::size_t slot) const {
    const Point inPanel = Point(kFirstSlot.x, 0) + Point(slot, 0) * kPitch;
    return recipePanel_->getPosition() + inPanel * exactFactor() - recipePanel_->boundingBox().size.at(0.5f, 0);
}

// ---- The recipe

bool TokenChestOverlay::validToken(const std::string& token, const std::string& recipeEntry) {
    // Tested before equality, so that two empty names do not match.
    if (token.empty() || recipeEntry.empty()) return false;
    if (token == recipeEntry) return true;
    const auto mentions = [&token](const char* kind) { return token.find(kind) != std::string::npos; };
    // The wildcard accepts a name that contains one of the three kinds, wherever it stands:
    // "token_sci_2" fits, while a name with none of them does not.
    return recipeEntry == kAnyToken && (mentions("token_eng") || mentions("token_sci") || mentions("token_tac"));
}

bool TokenChestOverlay::tokenSetEqual(const std::vector<Token>& a, const std::vector<Token>& b) {
    // Order and length count as well as names: {a, b} differs from {b, a} and from {a}.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Token& one, const Token& other) { return one.name == other.name; });
}

// No recipe gives no set, but a recipe without entries gives an empty set, which counts as
// complete. Callers must test for a value, not for tokens.
std::optional<std::vector<Token>> TokenChestOverlay::completedTokenSet() const {
    if (!requiredTokens_) return std::nullopt;
    std::vector<Token> set;
    for (std::size_t slot = 0; slot < requiredTokens_->size(); ++slot) {
        if (!slots_[slot]) return std::nullopt;
        set.push_back(tokens_[*slots_[slot]]);
    }
    return set;
}

/// A filled wildcard takes another token only when no empty slot does; otherwise the slots behind it could never fill.
std::optional<std::size_t> TokenChestOverlay::slotFor(std::size_t index) const {
    if (!requiredTokens_) return std::nullopt;
    // The first filled wildcard, kept as a fallback. With {token_any, token_eng} and slot 0
    // filled, an engineering token named token_eng goes to slot 1; once both are filled, it
    // replaces the one in slot 0. A filled slot with a specific name is not offered again.
    std::optional<std::size_t> wildcard;
    for (std::size_t slot = 0; slot < requiredTokens_->size(); ++slot) {
        const std::string& entry = (*requiredTokens_)[slot];
        if (!validToken(tokens_[index].name, entry)) continue;
        if (!slots_[slot]) return slot;
        if (entry == kAnyToken && !wildcard) wildcard = slot;
    }
    return wildcard;
}

/// On show and in no slot, not even on its way to one: picked up again, it would pay twice, or go to the trash and
/// still be crafted.
bool TokenChestOverlay::isLoose(std::size_t index) const {
    // An empty slot holds no value and so equals no index.
    return getTokenSprite(index) && std::find(slots_.begin(), slots_.end(), index) == slots_.end();
}

/// What a touch may pick up: a loose token, not darkened, under the finger.
bool TokenChestOverlay::canPickUp(std::size_t index, Touch* touch) const {
    if (!isLoose(index)) return false;
    const Node* sprite = getTokenSprite(index);
    const Color color = sprite->getColor();
    // A single colour channel at zero is enough to count as darkened.
    return color.r != 0 && color.g != 0 && color.b != 0 && KVExtensions::node_containsTouch(sprite, touch);
}

// Tells decline whether a lesson that waits for a dropped token can still be fulfilled. A filled
// wildcard counts too, since slotFor may offer it.
bool TokenChestOverlay::canFillASlot() const {
    for (std::size_t index = 0; index < tokens_.size(); ++index) {
        if (isLoose(index) && slotFor(index)) return true;
    }
    return false;
}

void TokenChestOverlay::fillSlot(std::size_t slot, bool glides) {
    // The old occupant is sent home while slots_ still names it, as its index gives both its
    // sprite and its cell. Once the entry is overwritten, it is loose again.
    if (Node* displaced = slots_[slot] ? getTokenSprite(*slots_[slot]) : nullptr) {
        rest(displaced);
        displaced->runAction(moveTo(kGlideSeconds, cellPosition(*slots_[slot])));
    }
    // heldIndex reads the tag of the token in hand, so this must come before letGo. That also
    // empties the hand, hence the local pointer.
    slots_[slot] = heldIndex();

    Node* token = hand_.token;
    letGo();
    if (glides) {
        // Started after letGo, whose rest() stops all actions and would cancel the glide.
        token->runAction(moveTo(kGlideSeconds, slotPosition(slot)));
    } else {
        token->setPosition(slotPosition(slot));
    }
    playSound("chest_token_accepted");
    // Nothing disables the button again here: a filled slot can be swapped but not emptied until
    // buildRecipe clears them all.
    if (completedTokenSet()) purchaseMenuItem_->setEnabled(true);
}

// ---- The hand

void TokenChestOverlay::pickUp(Node* token) {
    // One that a first finger still drags goes back: where it lies, perhaps over the recipe, nothing could lift it.
    if (hand_.token != token) putBack();
    hand_.token = token;
    hand_.origin = token->getPosition();
    // Kept so the token does not jump under the finger: touched at (100, 80) while standing at
    // (90, 75), the grip is (10, 5), and a finger at (130, 80) puts the token at (120, 75).
    // touchBegan must have set start first.
    hand_.grip = hand_.start - token->getPosition();
    if (useVertexZForTokens_) token->setVertexZ(kHeld.depth);
    token->setZOrder(kHeld.depth);
    // Ends a glide or a shrinking still under way, which would fight the finger; the growing must
    // start after it.
    token->stopAllActions();
    token->runAction(scaleTo(kGlideSeconds, kHeld.scale * exactScale()));
}

// Gives a token its resting depth and size but does not move it. It stops all running actions, so
// callers start any movement afterwards.
void TokenChestOverlay::rest(Node* token) const {
    if (useVertexZForTokens_) token->setVertexZ(kResting.depth);
    token->setZOrder(kResting.depth);
    token->stopAllActions();
    token->runAction(scaleTo(kGlideSeconds, kResting.scale * exactScale()));
}

// Empties the hand and leaves the token where it is; putBack is the variant that returns it to its
// origin first.
void TokenChestOverlay::letGo() {
    if (hand_.token) rest(hand_.token);
    hand_.token.reset();
}

void TokenChestOverlay::putBack() {
    if (hand_.token) hand_.token->setPosition(hand_.origin);
    letGo();
}

bool TokenChestOverlay::touchBegan(Touch* touch) {
    // Only when the lesson refuses both a tap and a drop is the touch turned away here.
    if (tutorialManager_->checkFlagNotAllowed(kAllowFlagMenuTouched) &&
        tutorialManager_->checkFlagNotAllowed(kAllowFlagTokenDropped)) {
        return false;
    }
    // A step that waits for a tap anywhere is completed by this touch, which is then not claimed,
    // so it picks nothing up.
    if (tutorialManager_->checkFlagAllowed(kAllowFlagMenuTouched)) {
        tutorialNextStep();
        return false;
    }

    hand_.start = convertToNodeSpace(touch->getLocation());
    // A touch on the recipe is claimed without looking for a token under it.
    if (KVExtensions::node_containsTouch(recipePanel_, touch)) return true;
    // Where sprites overlap, the lowest index wins. The touch is claimed even when it hits no
    // token.
    for (std::size_t index = 0; index < tokens_.size(); ++index) {
        if (!canPickUp(index, touch)) continue;
        pickUp(getTokenSprite(index));
        break;
    }
    return true;
}

void TokenChestOverlay::touchMoved(Touch* touch) {
    if (!hand_.token) return;
    const Point point = convertToNodeSpace(touch->getLocation());
    hand_.token->setPosition(point - hand_.grip);
    if ((point - hand_.start).lengthSquared() > kTrashWakingDistance) trashSprite_->setOpacity(kReadyTrashOpacity);
}

void TokenChestOverlay::touchEnded(Touch* touch) {
    if (!hand_.token) return;
    // The first tap is still waiting, so this lift only raises the count, and resolveTaps decides
    // what it means.
    if (hand_.taps > 0) {
        ++hand_.taps;
        return;
    }
    hand_.end = convertToNodeSpace(touch->getLocation());
    // A move of (6, 8) gives 36 + 64 = 100 and is a drag; (5, 8) gives 89 and is a tap.
    if ((hand_.end - hand_.start).lengthSquared() >= kDragDistance) {
        dropAt(hand_.end);
        return;
    }
    // The token stays in hand during the wait, so a second touch can pick up the same one and
    // count as its second tap.
    hand_.taps = 1;
    runAction(callAfter(kDoubleTapSeconds, [this] { resolveTaps(); }));
}

void TokenChestOverlay::touchCancelled(Touch* /*touch*/) {
    hand_.taps = 0;
    putBack();
}

// Takes a point in the overlay's coordinates and needs a token in hand. The bin is tested before
// the recipe, so it wins where the two overlap.
void TokenChestOverlay::dropAt(Point point) {
    trashSprite_->setOpacity(kIdleTrashOpacity);
    const Point world = convertToWorldSpace(point);
    if (KVExtensions::node_containsPoint(trashSprite_, world)) {
        // Recorded before the hand is emptied, as heldIndex needs the token. The entry stays in
        // tokens_ to keep the other indexes valid; the missing sprite marks it as gone.
        trashed_.push_back(tokens_[heldIndex()]);
        removeChild(hand_.token);
        hand_.token.reset();
        playSound("chest_token_deleted");
    } else if (const auto slot = slotFor(heldIndex()); slot && KVExtensions::node_containsPoint(recipePanel_, world)) {
        if (tutorialManager_->checkFlagAllowed(kAllowFlagTokenDropped)) tutorialNextStep();
        fillSlot(*slot, false);
        return;
    }
    playSound("chest_token_declined");
    putBack();
}

void TokenChestOverlay::resolveTaps() {
    // Resets the count for the next touch while reading it: 1 is a single tap, 2 or more a double
    // tap.
    const bool doubleTap = std::exchange(hand_.taps, 0) > 1;
    trashSprite_->setOpacity(kIdleTrashOpacity);
    // A cancelled touch may have emptied the hand during the wait.
    if (!hand_.token) return;

    if (!doubleTap) {
        // A single tap is treated as a drop where the finger rose; away from the bin and the
        // recipe, that sends the token back.
        dropAt(hand_.end);
    } else if (const auto slot = slotFor(heldIndex())) {
        if (tutorialManager_->checkFlagAllowed(kAllowFlagTokenChestTap)) tutorialNextStep();
        fillSlot(*slot, true);
        // Asked again after the token is placed: if the advance above led to a step that waits for
        // a drop, this double tap fulfils that one too.
        if (tutorialManager_->checkFlagAllowed(kAllowFlagTokenDropped)) tutorialNextStep();
    } else {
        // No slot takes the token, so it only shrinks back to its resting look.
        letGo();
    }
}

// ---- Leaving

void TokenChestOverlay::accept(Node* /*sender*/) {
    // Without a parent the chest has already left, so a second press does nothing.
    if (!getParent() || tutorialManager_->checkFlagNotAllowed(kAllowFlagAccept)) return;
    advanceTutorialIfActive();
    const auto set = completedTokenSet();
    if (!set) return;

    // The buyer is told while the chest is on stage, so it takes its tokens out before onExit
    // removes the trashed ones. removeFromParent stays last, since it can release this object.
    if (delegate_) delegate_->didCraftTokenSet(*set);
    // Recorded for a completed craft only; decline does not do so itself.
    tutorialManager_->firstTimeCompleted(kFirstTimeTokenChest);
    playSound("chest_build");
    removeFromParent();
}

void TokenChestOverlay::decline(Node* /*sender*/) {
    if (!getParent()) return;
    // A lesson that waits for a token which the player does not have must let them go.
    if (tutorialManager_->checkFlagAllowed(kAllowFlagTokenDropped) && !canFillASlot()) disableTutorialWithEvent({});
    // Asked after the lesson may have been ended above, or its ban on leaving would still hold. A
    // cancel does not bring trashed tokens back, as onExit runs all the same.
    if (tutorialManager_->checkFlagNotAllowed(kAllowFlagDecline)) return;
    advanceTutorialIfActive();

    if (delegate_) delegate_->didCancelTokenChestOverlay();
    playSound("menu_cancel");
    removeFromParent();
}

bool TokenChestOverlay::keypadDown(int keyCode) {
    logDebug("[tokenchest:cclog] Key with keycode %d pressed", keyCode);
    // The key code makes no difference: each key tries to close the chest and is claimed, even
    // when decline refuses.
    decline(nullptr);
    return true;
}

// ---- The tutorial

void TokenChestOverlay::startTutorialIfDue() {
    const bool due = showCraftPanel_ && tutorialManager_->firstTime(kFirstTimeTokenChest);
    // Set in both cases, so a chest that needs no lesson also switches off one left active.
    tutorialManager_->setIsActive(due);
    tutorialStep_ = 0;
    if (due) tutorialSetup();
}

void TokenChestOverlay::advanceTutorialIfActive() {
    if (tutorialManager_->getIsEnabled() && tutorialManager_->getIsActive()) tutorialNextStep();
}

Point TokenChestOverlay::tutorialPointFromOffset(Point offset) {
    // Offsets serve as keys and must match exactly: (160, 180) gives the centre of the picture in
    // slot 1. If that slot has no picture, the offset is returned unchanged, like one that matches
    // nothing.
    for (std::size_t slot = 0; slot < std::size(kSlotOffsets); ++slot) {
        const Node* picture = recipePanel_->getChildByTag(kTagFirstRecipePicture + static_cast<int>(slot));
        if (offset == kSlotOffsets[slot] && picture) return toDesignFrame(picture->worldBoundingBox().center());
    }
    if (offset == kCraftButtonOffset) {
        // Across a panel 300 wide, this points at x = 264.
        return toDesignFrame(recipePanel_->convertToWorldSpace(
            {kCraftArrowAcross * recipePanel_->getContentSize().width, kCraftArrowRise}));
    }
    if (offset == kTrashOffset) {
        const Node* bin = trashSprite_->getParent();
        const Size binBox = bin->boundingBox().size;
        const Size trashBox = trashSprite_->boundingBox().size;
        // The trash sprite's position is in its parent's space, so it is scaled and added to the
        // parent's left edge. With a parent at (400, 0), 100 wide and scaled by 2, and a 30 by 40
        // sprite at (20, 10), x is 400 - 50 + 40 - 15 = 375 and y is 20 + 40 = 60.
        return toDesignFrame(bin->getPosition() - Point(binBox.width / 2, 0) +
                             trashSprite_->getPosition() * bin->getScale() +
                             Point(-trashBox.width / 2, trashBox.height));
    }
    return offset;
}

}  // namespace halvane
