/*
 * Runs a won battle's closing screens as a small state machine. init() builds the opening picture
 * and rewards in code, then reads the summary page from a layout whose nodes are bound to members
 * by name. Each tap calls advanceOverlay(), which moves from victory to rewards to summary and
 * from then on turns the summary's pages. The reward tokens and crew entries are plain values that
 * the owner sets after creation; the tokens are drawn on first entry and the entries when a page
 * is shown.
 */
#include "classes/hud/VictoryOverlay.h"

#include "classes/hud/OverlayParts.h"
#include "classes/managers/AssetManager.h"
#include "classes/managers/GameManager.h"
#include "classes/menus/MenuWidgets.h"

namespace halvane {
namespace {

constexpr int kTouchPriority = -128;
constexpr int kTagContainer = 26;

// The row of the title and the rewards, from the window's centre.
constexpr float kRowY = 10;
constexpr float kRewardLabelX = -90;
constexpr float kFirstTokenX = 35;
constexpr float kTokenSpacing = 60;

constexpr Color kLevelGainedColor{0, 255, 0};
constexpr Color kOtherPageColor{80, 80, 80};

// A dead crew member gets a white dash whatever was gained. Otherwise a level of 7 reads "07", in
// green if it has just gone up.
void showStat(BitmapLabel* label, const Value& entry, const char* levelKey, const char* gainedKey) {
    const bool dead = entry["isDead"].asBool();
    label->setString(dead ? "-" : formatText("%02d", entry[levelKey].asInt()));
    label->setColor(!dead && entry[gainedKey].asBool() ? kLevelGainedColor : kWhite);
}

}  // namespace

bool VictoryOverlay::init() {
    if (!LayoutScreen::init()) return false;
    buildOpeningStages();
    // Comes after the opening stages so that nodes from the layout can take the place of those
    // made in code.
    readSummaryLayout();
    showAccept(false);
    showDecline(false);
    return true;
}

void VictoryOverlay::buildOpeningStages() {
    Sprite* container = Sprite::create();
    // With the container at the window's centre, its children are placed by their distance from
    // that centre.
    container->setPosition(winCenter());
    addChild(container, 0, kTagContainer);

    victoryPicture_ = addPicture(container, "victory_00.png", {}, 1);
    if (victoryPicture_) {
        victoryPicture_->setScale(coveringScale(victoryPicture_->getContentSize()));
        loopAnimation(victoryPicture_, AssetManager::sharedManager()->animationByName("victory"));
    }
    titleLabel_ = addLabel(container, "Victory", fonts::kLarge, {0, kRowY}, largeScale());
    rewardLabel_ = addLabel(container, "Rewards", fonts::kLarge, {kRewardLabelX * largeFactor(), kRowY}, largeScale());
    rewardTokenPanel_ = Node::create();
    container->addChild(rewardTokenPanel_);

    chestFullTopLabel_ = addLabel(container, "Token chest cannot fit the reward tokens", fonts::kMedium, {0, 20}, 1);
    chestFullTopLabel_->setColor(kBlack);
    chestFullBotLabel_ = addLabel(container, "Discard Excess Reward Tokens?", fonts::kMedium, {0, -10}, 1);
    chestFullBotLabel_->setColor({200, 0, 0});
    showNodes({chestFullTopLabel_, chestFullBotLabel_, rewardLabel_, rewardTokenPanel_}, false);
}

void VictoryOverlay::readSummaryLayout() {
    // The names have to be bound before readLayout() runs, since that is when the nodes are handed
    // to the members.
    bindMembers({{"victorySummary", victorySummary_},
                 {"victoryBg", victoryBg_},
                 {"victoryTitleLabel", victoryTitleLabel_},
                 {"pagingLabel", pagingLabel_}});
    for (std::size_t index = 0; index < cells_.size(); ++index) {
        Cell& cell = cells_[index];
        // Layout names count from 1, so cells_[0] takes "victoryCell1", "bodySprite1" and so on.
        const std::string number = std::to_string(index + 1);
        bindMembers({{"victoryCell" + number, cell.node},
                     {"bodySprite" + number, cell.body},
                     {"headSprite" + number, cell.head},
                     {"deathSprite" + number, cell.deathMarker},
                     {"bgStat" + number, cell.statBackground},
                     {"nameLabel" + number, cell.name},
                     {"rankLabel" + number, cell.rank},
                     {"xpGainLabel" + number, cell.xpGain},
                     {"engStat" + number, cell.eng},
                     {"sciStat" + number, cell.sci},
                     {"tacStat" + number, cell.tac}});
    }
    Node* root = readLayout("VictorySummaryOverlay", VictorySummaryLoader::loader());
    // Without a layout the opening stages still work, and Cell::show() leaves cells without nodes
    // alone.
    if (!root) return;
    root->setScale(largeScale());
    addChild(root);
    showNodes({victorySummary_}, false);
}

// Tries the four optional names first and leaves everything else, null nodes included, to the base
// class.
bool VictoryOverlay::assignMember(const std::string& name, Node* node) {
    // A layout is free to leave these out, so they are not among the members that it must bind.
    const std::pair<std::string_view, Ref<Node>*> optionalMembers[] = {
        {"rewardTokenPanel", &rewardTokenPanel_},
        {"rewardLabel", &rewardLabel_},
        {"chestFullTopLabel", &chestFullTopLabel_},
        {"chestFullBotLabel", &chestFullBotLabel_},
    };
    for (const auto& [memberName, member] : optionalMembers) {
        if (memberName != name || !node) continue;
        *member = node;
        return true;
    }
    return LayoutScreen::assignMember(name, node);
}

void VictoryOverlay::onEnter() {
    LayoutScreen::onEnter();
    // The tokens cannot be drawn in init(), which create() runs before the owner can set them. The
    // flag keeps a second entry from adding their pictures again.
    if (!std::exchange(hasEntered_, true)) showRewardTokens();
}

void VictoryOverlay::showRewardTokens() {
    // Tokens stand in a row to the right of the label: at 35, 95 and 155 for the first three,
    // before scaling.
    float x = kFirstTokenX;
    for (const std::string& name : rewardTokens_.asStrings()) {
        addPicture(rewardTokenPanel_, formatText("%s.png", name), {x * largeFactor(), kRowY}, 2 * largeScale());
        x += kTokenSpacing;
    }
}

void VictoryOverlay::setText(const std::string& text) {
    text_ = text;
    titleLabel_->setString(text);
}

// The first tap only swaps the title for the rewards. The second hands out the tokens and goes
// straight on to the first summary page; later ones turn the page.
void VictoryOverlay::advanceOverlay() {
    if (stage_ == kStageVictory) {
        stage_ = kStageRewards;
        showNodes({titleLabel_, chestFullTopLabel_, chestFullBotLabel_}, false);
        showNodes({rewardLabel_, rewardTokenPanel_}, true);
        return;
    }
    if (stage_ == kStageRewards) {
        stage_ = kStageSummary;
        // Runs just once, because the stage has already moved on. It comes before showNextPage(),
        // which may close the overlay, so the tokens are granted even with no crew to list.
        for (const std::string& name : rewardTokens_.asStrings()) GameManager::sharedManager()->addToken(name);
        showAccept(true);
        showNodes({victoryPicture_, rewardLabel_, rewardTokenPanel_}, false);
    }
    showNextPage();
}

void VictoryOverlay::showNextPage() {
    const std::size_t entries = crewSummaryInfo_.items().size();
    // With no crew entries there is no summary to show, so the overlay closes.
    if (entries == 0) {
        dismiss();
        return;
    }
    // Wraps round to the first page: with 7 entries, pages 0 to 2 are shown, then page 3 would
    // start at entry 9 and becomes 0.
    if (page_ * kCellsPerPage >= entries) page_ = 0;
    updateVictorySummary();
    // Moves on only after the drawing, which reads page_ as the page on display.
    ++page_;
}

void VictoryOverlay::updateVictorySummary() {
    showNodes({victorySummary_}, true);
    for (std::size_t index = 0; index < kCellsPerPage; ++index) {
        // The last page can reach past the end: of 5 entries, page 1 asks for 3, 4 and 5. The code
        // counts on an empty value for the last, which hides its cell.
        cells_[index].show(crewSummaryInfo_.at(page_ * kCellsPerPage + index));
    }
    if (victoryTitleLabel_) victoryTitleLabel_->setString("Victory Summary");
    if (pagingLabel_) updatePagingLabel();
}

void VictoryOverlay::updatePagingLabel() {
    // Rounds up, so 7 entries make (7 + 2) / 3 = 3 pages.
    const std::size_t pages = (crewSummaryInfo_.size() + kCellsPerPage - 1) / kCellsPerPage;
    // One dash stands for each page, and a single page gets none. The dashes are then coloured
    // letter by letter, the current one white.
    pagingLabel_->setString(std::string(pages > 1 ? pages : 0, '-'));
    for (std::size_t page = 0; page < pagingLabel_->getLetterCount(); ++page) {
        pagingLabel_->getLetter(page)->setColor(page == page_ ? kWhite : kOtherPageColor);
    }
}

void VictoryOverlay::Cell::show(const Value& entry) const {
    if (!entry) {
        showNodes({node}, false);
        return;
    }
    // A cell for which the layout lacks one of these nodes is left as it is.
    if (!node || !body || !name || !rank || !xpGain || !eng || !sci || !tac) return;

    node->setVisible(true);
    scaleNodes({statBackground}, largeScale());
    if (entry.has("fullName")) name->setString(entry["fullName"].asString());
    if (entry.has("rankName")) rank->setString(entry["rankName"].asString());
    SpriteFrameCache::shared().updateSprite(body, entry["bodyFrame"].asString());
    SpriteFrameCache::shared().updateSprite(head, entry["headFrame"].asString());

    const bool dead = entry["isDead"].asBool();
    showNodes({deathMarker}, dead);
    // The dead show a marker in place of the experience gained.
    xpGain->setVisible(!dead);
    if (!dead) xpGain->setString(formatText("+%dxp", entry["xpGain"].asInt()));
    showStat(eng, entry, "skillEng", "skillEngLevelGained");
    showStat(sci, entry, "skillSci", "skillSciLevelGained");
    showStat(tac, entry, "skillTac", "skillTacLevelGained");
}

void VictoryOverlay::registerWithTouchDispatcher() {
    registerTargeted(kTouchPriority);
}

bool VictoryOverlay::keypadDown(int keyCode) {
    logDebug("[VictoryOverlay] Key with keycode %d pressed", keyCode);
    // The accept button appears with the summary, so a key turns pages there and does nothing in
    // the earlier stages. The key counts as handled either way.
    if (getAcceptButton() && getAcceptButton()->isVisible()) advanceOverlay();
    return true;
}

void VictoryOverlay::accept(Node* /*sender*/) {
    // Closing is possible only from the summary, by which time the tokens have been handed out.
    if (stage_ == kStageSummary) dismiss();
}

void VictoryOverlay::dismiss() {
    removeFromParent();
    if (delegate_) delegate_->didCloseVictoryOverlay(this);
}

}  // namespace halvane
