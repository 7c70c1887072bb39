/*
 * Draws up to 30 random recruits when the screen enters the stage and shows them on a ring of
 * cards. A tapped card starts a chain that callbacks carry on: menuAction asks, dialogAccepted
 * opens the token chest, didCraftTokenSet stores the tokens, and keep or accept ends in
 * hireCrewWithName, which does both the hiring and the charging. selected_ and pendingTokens_
 * carry the choice from step to step. decline walks back through the naming panels before it
 * leaves the screen.
 */
#include "classes/menus/HireMenu.h"

#include "classes/characters/CrewMember.h"
#include "classes/helpers/KVAnalytics.h"
#include "classes/hud/DialogOverlay.h"
#include "classes/hud/OverlayParts.h"
#include "classes/hud/TokenChestOverlay.h"
#include "classes/managers/AVManager.h"
#include "classes/managers/GameManager.h"
#include "classes/managers/MissionManager.h"
#include "classes/managers/TutorialManager.h"
#include "classes/menus/MenuWidgets.h"

namespace halvane {
namespace {

constexpr std::size_t kMostCandidates = 30;
constexpr std::size_t kCardNameLength = 8;
constexpr Size kCardSize{120, 230};
// Almost clear, so that the card drawn beneath shows through; a press darkens it.
constexpr Color kCardAtRest{0, 0, 0, 1};
constexpr Color kCardPressed{0, 0, 0, 50};
constexpr Color kQuestionColor{220, 200, 0};
constexpr float kQuestionHeight = 0.8125f;  // of the window
constexpr float kChoiceHeight = 0.625f;
constexpr float kChoicePadding = 20;
constexpr float kDialogFontSize = 20;
constexpr int kNameBoxTouchPriority = -32000;

/// A kind of recruit, and where in its list of names the next one is taken.
struct People {
    // A reference, so the list has to outlive this object; the lists used below belong to
    // HVGlobals.
    const std::vector<std::string>& names;
    const char* gender;
    std::size_t index = randomIndex(names.size());

    // An index at or past the end returns to 0 as well: with wrapAt 5, both 4 and 7 go to 0.
    void advance(std::size_t wrapAt) { index = index + 1 < wrapAt ? index + 1 : 0; }
    // The check covers an empty list, where no index is valid.
    std::string name() const { return index < names.size() ? names[index] : ""; }
};

HireMenu::Candidates humanCandidates() {
    People women{HVGlobals::humanFemaleNames, "female"};
    People men{HVGlobals::humanMaleNames, "male"};
    // Lists of 40 and 50 names give 30 recruits, lists of 5 and 6 give 11.
    HireMenu::Candidates candidates(std::min(women.names.size() + men.names.size(), kMostCandidates));
    for (Ref<CrewMemberType>& candidate : candidates) {
        const bool female = randomIndex(2) == 1;
        People& people = female ? women : men;
        // Read before advance, so the random starting name is used first. The list is then walked
        // in order, and a name comes back only after a full round.
        const CrewName name = CrewName::split(people.name());
        const std::string look = randomName(female ? HVGlobals::humanSkinHairFemale : HVGlobals::humanSkinHairMale);
        people.advance(people.names.size());
        candidate = CrewMemberType::create(name.first, name.last, people.gender, "human", look, "white");
    }
    return candidates;
}

HireMenu::Candidates alienCandidates() {
    struct Kind {
        People people;
        const char* skin;
        const char* raceName;
    };
    Kind kinds[] = {
        {{HVGlobals::midorianFemaleNames, "female"}, "midorian", "Midorian"},
        {{HVGlobals::midorianMaleNames, "male"}, "midorian", "Midorian"},
        {{HVGlobals::trilaxNames, "male"}, "trilaxian", "Trilaxian"},
    };
    std::size_t nameCount = 0;
    // Starts at the largest value so that the first list's size replaces it.
    std::size_t shortestList = SIZE_MAX;
    for (const Kind& kind : kinds) {
        nameCount += kind.people.names.size();
        shortestList = std::min(shortestList, kind.people.names.size());
    }
    HireMenu::Candidates candidates(std::min(nameCount, kMostCandidates));
    for (Ref<CrewMemberType>& candidate : candidates) {
        Kind& kind = kinds[randomIndex(std::size(kinds))];
        // Advancing comes before the name is read, so the index is already below the shortest
        // list's length and is valid in whichever list it belongs to.
        kind.people.advance(shortestList);
        // These lists are not split into words: the whole entry becomes the first name and the
        // last name stays empty.
        candidate = CrewMemberType::create(kind.people.name(), "", kind.people.gender, "human", kind.skin, "white");
        candidate->setRaceName(kind.raceName);
    }
    return candidates;
}

}  // namespace

bool HireMenu::init() {
    if (!PurchaseScreen::init()) return false;
    bindLayout();
    if (Node* root = readLayout("HireMenu", HireMenuLoader::loader())) {
        addChild(root);
        // Put behind the layout's own nodes by the negative order, as a child of the same root.
        addCoveringBackground(root, -1);
    }
    scaleNodes({titleLabel_}, 2 * largeScale());
    scaleNodes({prevItem_, nextItem_}, uiScale());
    // Has to follow readLayout, because setUpCard gives up on a card whose node or menu is not
    // there yet.
    for (std::size_t index = 0; index < kCardCount; ++index) setUpCard(index);
    showAccept(false);
    return true;
}

void HireMenu::bindLayout() {
    bindMembers({
        {"prevMenuItem", prevItem_},
        {"nextMenuItem", nextItem_},
        {"defaultPanel", defaultPanel_},
        {"titleLabel", titleLabel_},
        {"itemDetailSprite", itemDetailSprite_},
        {"crewMenu", crewMenu_},
        {"confirmDialogNode", confirmDialogNode_},
        {"confirmMessageLabel", confirmMessageLabel_},
        {"nameLabelBg", nameLabelBg_},
    });
    for (std::size_t index = 0; index < kCardCount; ++index) {
        Card& card = cards_[index];
        // The layout counts cards from 1, so cards_[0] is bound to "crew1Node", "crew1NameLabel"
        // and so on.
        const std::string crew = formatText("crew%d", index + 1);
        bindMembers({
            {crew + "Node", card.node},
            {crew + "NameLabel", card.name},
            {crew + "EngLabel", card.eng},
            {crew + "SciLabel", card.sci},
            {crew + "TacLabel", card.tac},
            {crew + "BodySprite", card.portrait.body},
            {crew + "HeadSprite", card.portrait.head},
            {crew + "PriceSprite", card.price},
        });
    }
    bindSelectors({
        {"prevItem:", [this](Node* sender) { prevItem(sender); }},
        {"nextItem:", [this](Node* sender) { nextItem(sender); }},
    });
}

void HireMenu::setUpCard(std::size_t index) {
    Card& card = cards_[index];
    if (!card.node || !crewMenu_) return;
    card.node->setScale(2 * largeScale());
    // The layout's card is only a picture; this nearly invisible item laid over it takes the taps.
    card.item =
        MenuItemSprite::create(LayerColor::create(kCardAtRest, kCardSize), LayerColor::create(kCardPressed, kCardSize),
                               [this](Node* item) { menuAction(item); });
    card.item->setPosition(card.node->getPosition());
    card.item->setScale(largeFactor());
    // The tag is the card's index, which menuAction uses to find the candidate. Another tag would
    // pick another recruit.
    crewMenu_->addChild(card.item, 0, static_cast<int>(index));
}

void HireMenu::onEnter() {
    PurchaseScreen::onEnter();
    // A new set is drawn each time the screen enters the stage, replacing the one before.
    candidates_ = isNoorfoo_ ? alienCandidates() : humanCandidates();
    refreshCards();
    AVManager::sharedManager()->playMusic("hire_menu.mp3", kLoopMusic);
}

// ---- The cards

CrewMemberType* HireMenu::candidateOnCard(std::size_t card) const {
    // The modulo closes the ring: with 30 candidates and firstShown_ at 29, card 0 shows number 29
    // and card 1 shows number 0. With fewer candidates than cards, the same one appears on
    // several.
    return candidates_.empty() ? nullptr : candidates_[(firstShown_ + card) % candidates_.size()].get();
}

void HireMenu::refreshCards() {
    const GameManager* game = GameManager::sharedManager();
    setLabel(titleLabel_, formatText("Crew %d/%d", game->numCrew(), game->maxCrew()));
    // The crew count above is still refreshed for an empty list; below, each card uses its
    // candidate without a null check.
    if (candidates_.empty()) return;

    for (std::size_t index = 0; index < kCardCount; ++index) {
        const Card& card = cards_[index];
        const CrewMemberType* candidate = candidateOnCard(index);
        const HVResource& levels = candidate->getSkillLevels();
        setLabel(card.name, firstCharacters(candidate->getFirstName(), kCardNameLength));
        setLabel(card.eng, formatText("%02d", static_cast<int>(levels.eng)));
        setLabel(card.sci, formatText("%02d", static_cast<int>(levels.sci)));
        setLabel(card.tac, formatText("%02d", static_cast<int>(levels.tac)));
        card.portrait.show(candidate->getGender(), candidate->getSkin(), crewOutfit(candidate->getUniform()));
        showPicture(card.node, "hirebox.png");
        showNodes({card.price}, false);
    }
}

void HireMenu::turnCards(std::size_t steps) {
    // The sum is wrapped at once, so firstShown_ stays a valid index for as long as the list keeps
    // its size.
    if (!candidates_.empty()) firstShown_ = (firstShown_ + steps) % candidates_.size();
    refreshCards();
}

void HireMenu::prevItem(Node* sender) {
    if (isNaming()) return;
    PurchaseScreen::prevItem(sender);
    // One step back is taken as size minus one steps forward, since the index is unsigned: from 0
    // with 30 candidates, 29 steps lead to 29. With an empty list the subtraction wraps to a huge
    // number, which turnCards then leaves unused.
    turnCards(candidates_.size() - 1);
}

void HireMenu::nextItem(Node* sender) {
    if (isNaming()) return;
    PurchaseScreen::nextItem(sender);
    turnCards(1);
}

// ---- From a card to the hire

void HireMenu::menuAction(Node* item) {
    // A tap that the lesson refuses goes through the open chest; a second question would lie under it and take
    // every tap meant for the chest.
    if (isNaming() || busy_) return;
    // Checked before the question, so that a player with a full ship is not led into crafting
    // tokens for nobody.
    if (GameManager::sharedManager()->hasMaxCrewForShip()) {
        flashMessage("Crew Max Reached, Build more rooms if there are empty spaces.");
        return;
    }
    CrewMemberType* candidate = candidateOnCard(static_cast<std::size_t>(item->getTag()));
    if (!candidate) return;

    const std::string name = candidate->getFirstName().empty() ? "N/A" : candidate->getFirstName();
    openDialog(DialogOverlay::create(this, {formatText("Hire %s?", name)}, {},
                                     standingBodyFrame(candidate->getGender(), crewOutfit(candidate->getUniform())),
                                     standingHeadFrame(candidate->getGender(), candidate->getSkin()), true,
                                     kDialogFontSize, TextAlignment::Left));
    // Remembered for the callbacks, which are not told which card was tapped. Tapping another card
    // later replaces it.
    selected_ = candidate;
    playSound("left_right_arrow");
}

void HireMenu::dialogAccepted(DialogOverlay* /*dialog*/) {
    // Accepting the question does not hire yet; the chest comes first, and didCraftTokenSet
    // carries on from there.
    if (selected_) openTokenChest({TokenChestOverlay::kAnyToken});
}

void HireMenu::didCraftTokenSet(const std::vector<Token>& tokens) {
    // Cleared even when no recruit is selected, as menuAction refuses taps while it is set.
    busy_ = false;
    if (!selected_) return;
    // Only the latest craft is charged: the player backed out of any earlier one.
    pendingTokens_ = tokens;
    // With the flag set the recruit is hired at once under their own name; otherwise the player is
    // asked.
    HVGlobals::KeepNameWhenHire ? keep() : askToKeepOrRename();
    playSound("menu_ok");
}

void HireMenu::askToKeepOrRename() {
    showAccept(false);
    // One parent for the dimming, the question and the buttons, so that rename and decline can
    // take them away and put them back as one.
    keepRenameOverlay_ = Node::create();
    addChild(keepRenameOverlay_);
    keepRenameOverlay_->addChild(makeDimLayer());

    BitmapLabel* question = addLabel(keepRenameOverlay_, formatText("Change %s's Name?", selected_->getFirstName()),
                                     fonts::kLarge, winSize().at(0.5f, kQuestionHeight), largeScale());
    question->setColor(kQuestionColor);
    question->setAlignment(TextAlignment::Center);
    question->setWidth(winSize().width);

    Menu* choices = Menu::create({makeLabelledButton("blue_button", "Keep Name", [this] { keep(); }),
                                  makeLabelledButton("blue_button", "Rename", [this] { rename(); })});
    choices->alignItemsHorizontallyWithPadding(kChoicePadding * largeFactor());
    choices->setPosition(winSize().at(0.5f, kChoiceHeight));
    keepRenameOverlay_->addChild(choices);
}

void HireMenu::keep() {
    playSound("left_right_arrow");
    // Without a name the recruit keeps the one they came with.
    hireCrewWithName();
}

void HireMenu::rename() {
    if (!selected_) return;
    // Removed without cleanup, and still held by the member, because decline puts the same node
    // back when the player leaves the rename panel.
    removeChild(keepRenameOverlay_, false);
    renameOverlay_ = RenamePanel::createForCrew(selected_->name(), kNameBoxTouchPriority);
    nameLabelBg_ = renameOverlay_->getNameFrame();
    renameOverlay_->openOver(this);
}

void HireMenu::accept(Node* sender) {
    PurchaseScreen::accept(sender);
    // Accept counts only for the rename panel; the question before it is answered with its own two
    // buttons.
    if (!isOpen(renameOverlay_)) return;
    // Copied out first, because hireCrewWithName dismisses the screen and the text is needed again
    // for the event.
    const std::string name = renameOverlay_->getText();
    hireCrewWithName(name);
    KVAnalytics::logEvent("Crew Renamed", Value::dict({{"name", name}}));
}

void HireMenu::decline(Node* /*sender*/) {
    // The order goes from the top panel down: renaming returns to the question, the question
    // returns to the cards, and the cards lead off the screen. Nothing has been charged at any of
    // these steps. While the tutorial allows just the hire selection, the last step does nothing.
    if (isOpen(renameOverlay_)) {
        renameOverlay_->close();
        addChild(keepRenameOverlay_);
    } else if (isOpen(keepRenameOverlay_)) {
        removeChild(keepRenameOverlay_);
        showAccept(false);
    } else if (!tutorialManager_->getIsEnabled() || tutorialManager_->getAllowedAction() != kAllowFlagMenuHireSelect) {
        playSound("menu_cancel");
        dismiss();
    }
}

void HireMenu::hireCrewWithName(const std::string& name) {
    // Taken and cleared in one go, so that a repeated call finds no candidate and cannot hire the
    // same recruit twice.
    CrewMemberType* candidate = std::exchange(selected_, nullptr);
    GameLayer* ship = GameManager::gameLayer();
    // Everything that costs or changes something hangs on this result: without a candidate, a ship
    // or a new member, no tokens are taken and the recruit stays in the list.
    if (CrewMember* member = candidate && ship ? CrewMember::hireCrewMember(candidate, ship) : nullptr) {
        // Just two words are kept, so "Mary Jane Fox" becomes Mary Jane. An empty text leaves the
        // name alone.
        if (!name.empty()) CrewName::split(name).giveTo(*member);
        std::erase(candidates_, candidate);
        // Emptied while being charged, so the same tokens cannot be taken a second time.
        GameManager::sharedManager()->reduceTokens(std::exchange(pendingTokens_, {}));
        MissionManager::sharedManager()->triggerCondition("crew_hired", member->getCharacterId());
    }
    dismiss();
}

}  // namespace halvane
