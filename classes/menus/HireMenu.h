/// The hiring screen: candidates on three cards. A hire goes from a card through a confirmation and the token chest
/// to the choice of keeping or typing the recruit's name.
#pragma once

#include "classes/characters/CrewMemberType.h"
#include "classes/managers/Token.h"
#include "classes/menus/CrewPortrait.h"
#include "classes/menus/PurchaseScreen.h"
#include "classes/menus/RenamePanel.h"

namespace halvane {

class HireMenu : public PurchaseScreen {
public:
    using Candidates = std::vector<Ref<CrewMemberType>>;
    static constexpr std::size_t kCardCount = 3;

    static HireMenu* create() { return makeInitialised<HireMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;
    void onEnter() override;

    void accept(Node* sender) override;
    void decline(Node* sender) override;
    void prevItem(Node* sender) override;
    void nextItem(Node* sender) override;
    /// A card was tapped; its tag says which.
    void menuAction(Node* item);
    void keep();
    void rename();
    /// Also closes the screen. An empty name keeps the candidate's own.
    void hireCrewWithName(const std::string& name = {});

    void dialogAccepted(DialogOverlay* dialog) override;
    void didCraftTokenSet(const std::vector<Token>& tokens) override;
    void didCancelTokenChestOverlay() override { busy_ = false; }

    /// The item that takes the taps on a card.
    MenuItem* getCardItem(std::size_t card) const { return cards_.at(card).item; }
    Node* getKeepRenameOverlay() const { return keepRenameOverlay_; }
    void setKeepRenameOverlay(Node* overlay) { keepRenameOverlay_ = overlay; }
    RenamePanel* getRenameOverlay() const { return renameOverlay_; }
    void setRenameOverlay(RenamePanel* overlay) { renameOverlay_ = overlay; }
    const Candidates& getAvailableCrewMemberTypes() const { return candidates_; }
    void setAvailableCrewMemberTypes(Candidates candidates) { candidates_ = std::move(candidates); }
    /// At Noorfoo the candidates are aliens.
    bool getIsNoorfoo() const { return isNoorfoo_; }
    void setIsNoorfoo(bool isNoorfoo) { isNoorfoo_ = isNoorfoo; }

private:
    struct Card {
        Ref<Sprite> node, price;
        Ref<BitmapLabel> name, eng, sci, tac;
        CrewPortrait portrait;
        Ref<MenuItem> item;
    };

    void bindLayout();
    void setUpCard(std::size_t index);
    void refreshCards();
    void turnCards(std::size_t steps);
    CrewMemberType* candidateOnCard(std::size_t card) const;
    void askToKeepOrRename();
    bool isNaming() const { return isOpen(keepRenameOverlay_) || isOpen(renameOverlay_); }

    Candidates candidates_;
    bool isNoorfoo_ = false;
    std::size_t firstShown_ = 0;
    Weak<CrewMemberType> selected_;
    std::vector<Token> pendingTokens_;  // crafted, but in the chest until the hire
    Ref<Node> keepRenameOverlay_;
    Ref<RenamePanel> renameOverlay_;

    std::array<Card, kCardCount> cards_;
    Ref<MenuItemSprite> prevItem_, nextItem_;
    Ref<Menu> crewMenu_;
    Ref<BitmapLabel> titleLabel_, confirmMessageLabel_;
    Ref<Node> defaultPanel_, confirmDialogNode_;
    Ref<Sprite> itemDetailSprite_, nameLabelBg_;
};

using HireMenuLoader = ScreenLoader<HireMenu>;

}  // namespace halvane
