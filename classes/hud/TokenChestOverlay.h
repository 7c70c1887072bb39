/// The chest: the ship's tokens in a grid, a trash bin and, for a purchase, a recipe whose slots the player fills.
/// It reports to its delegate and removes itself. It spends nothing: the buyer takes the crafted tokens out of the
/// chest. What was dropped in the trash leaves the chest when the overlay leaves the stage.
#pragma once

#include <optional>

#include "classes/hud/OverlayDelegates.h"
#include "classes/managers/Token.h"
#include "classes/menus/LayoutScreen.h"

namespace halvane {

class TokenChestOverlay : public LayoutScreen {
public:
    using TokenNames = std::vector<std::string>;

    static constexpr const char* kAnyToken = "token_any";
    static constexpr std::size_t kSlotCount = 5;
    static constexpr std::size_t kCellCount = 15;
    /// Plus the token's index in the chest; a child of the overlay.
    static constexpr int kTagFirstToken = 10200;
    /// Plus the slot; a child of the recipe panel.
    static constexpr int kTagFirstRecipePicture = 10300;

    static TokenChestOverlay* create() { return makeInitialised<TokenChestOverlay>(); }
    /// Opens a chest over a screen that sells something for these tokens.
    static TokenChestOverlay* openForPurchase(Node* screen, TokenChestOverlayDelegate* buyer, TokenNames price,
                                              int tag = kNoTag);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// The craft button.
    void accept(Node* sender) override;
    void decline(Node* sender) override;
    bool keypadDown(int keyCode) override;

    void registerWithTouchDispatcher() override { registerTargeted(Menu::kDefaultPriority); }
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    Value tutorialSequence() override { return loadPropertyList("tutorialmenu-tokenchest.plist"); }
    Point tutorialPointFromOffset(Point offset) override;

    /// The tokens in the slots, once there is a recipe and all its slots are filled.
    std::optional<std::vector<Token>> completedTokenSet() const;
    static bool validToken(const std::string& token, const std::string& recipeEntry);
    static bool tokenSetEqual(const std::vector<Token>& a, const std::vector<Token>& b);

    // To be set before the overlay enters the stage.
    TokenChestOverlayDelegate* getDelegate() const { return delegate_; }
    void setDelegate(TokenChestOverlayDelegate* delegate) { delegate_ = delegate; }
    bool getShowCraftPanel() const { return showCraftPanel_; }
    void setShowCraftPanel(bool show) { showCraftPanel_ = show; }
    bool getUseVertexZForTokens() const { return useVertexZForTokens_; }
    void setUseVertexZForTokens(bool use) { useVertexZForTokens_ = use; }
    const std::optional<TokenNames>& getRequiredTokens() const { return requiredTokens_; }
    /// Entries beyond the fifth are logged and dropped.
    void setRequiredTokens(TokenNames recipe);

    /// The tokens on show, by their index in the chest.
    const std::vector<Token>& getShownTokens() const { return tokens_; }
    /// Null for one that is trashed, or has no picture.
    Node* getTokenSprite(std::size_t index) const { return getChildByTag(kTagFirstToken + static_cast<int>(index)); }
    /// The index of the token that lies in a slot.
    std::optional<std::size_t> getSlotToken(std::size_t slot) const { return slots_.at(slot); }
    Node* getRecipePanel() const { return recipePanel_; }
    Node* getTrashSprite() const { return trashSprite_; }
    MenuItem* getPurchaseMenuItem() const { return purchaseMenuItem_; }

private:
    /// The finger's token, and the taps on it that wait to be told from a double tap.
    struct Hand {
        Weak<Node> token;
        Point grip;    // from the token's position to the touch
        Point origin;  // where the token stood when it was picked up
        Point start;
        Point end;
        int taps = 0;
    };

    void buildRecipe();
    void buildTokens();
    void startTutorialIfDue();
    void advanceTutorialIfActive();
    Point cellPosition(std::size_t index) const;
    Point slotPosition(std::size_t slot) const;

    std::size_t heldIndex() const { return static_cast<std::size_t>(hand_.token->getTag() - kTagFirstToken); }
    bool isLoose(std::size_t index) const;
    bool canPickUp(std::size_t index, Touch* touch) const;
    std::optional<std::size_t> slotFor(std::size_t index) const;
    bool canFillASlot() const;
    void pickUp(Node* token);
    void rest(Node* token) const;
    void letGo();
    void putBack();
    void dropAt(Point point);
    void resolveTaps();
    void fillSlot(std::size_t slot, bool glides);

    Weak<TokenChestOverlayDelegate> delegate_;
    bool showCraftPanel_ = false;
    bool useVertexZForTokens_ = false;
    std::optional<TokenNames> requiredTokens_;

    std::vector<Token> tokens_;
    std::vector<Token> trashed_;
    std::array<std::optional<std::size_t>, kSlotCount> slots_;
    Hand hand_;

    Ref<Sprite> recipePanel_;
    Ref<Sprite> tokenPanel_;
    Ref<Sprite> trashSprite_;
    Ref<BitmapLabel> titleLabel_;
    Ref<MenuItemSprite> purchaseMenuItem_;
};

using TokenChestOverlayLoader = ScreenLoader<TokenChestOverlay>;

}  // namespace halvane
