// Shown over the battle view after a won battle. Taps lead from the victory picture to the rewards, which go into the
// token chest, and on to pages of what each crew member gained; the accept button closes it.
#pragma once

#include "classes/Common.h"
#include "classes/hud/OverlayDelegates.h"
#include "classes/menus/LayoutScreen.h"

namespace halvane {

class VictoryOverlay : public LayoutScreen {
public:
    enum Stage { kStageVictory = 0, kStageRewards = 1, kStageSummary = 3 };

    static VictoryOverlay* create() { return makeInitialised<VictoryOverlay>(); }
    bool init() override;
    void onEnter() override;
    bool assignMember(const std::string& name, Node* node) override;

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch* /*touch*/) override { return true; }
    void touchEnded(Touch* /*touch*/) override { advanceOverlay(); }
    bool keypadDown(int keyCode) override;
    void accept(Node* sender) override;
    void decline(Node* /*sender*/) override {}
    void dismiss() override;

    void advanceOverlay();
    /// Shows the page that is due.
    void updateVictorySummary();
    Stage getStage() const { return stage_; }

    const std::string& getText() const { return text_; }
    void setText(const std::string& text);
    VictoryOverlayDelegate* getDelegate() const { return delegate_; }
    void setDelegate(VictoryOverlayDelegate* delegate) { delegate_ = delegate; }
    const std::string& getVictoryType() const { return victoryType_; }
    void setVictoryType(std::string type) { victoryType_ = std::move(type); }
    /// An array of token names; to be set before the overlay is added.
    const Value& getRewardTokens() const { return rewardTokens_; }
    void setRewardTokens(Value tokenNames) { rewardTokens_ = std::move(tokenNames); }
    /// An array with a dictionary for each crew member, as GameLayer::crewSummaryInfo writes them.
    const Value& getCrewSummaryInfo() const { return crewSummaryInfo_; }
    void setCrewSummaryInfo(Value entries) { crewSummaryInfo_ = std::move(entries); }

private:
    static constexpr std::size_t kCellsPerPage = 3;

    /// The nodes of the layout that show one crew member.
    struct Cell {
        Ref<Node> node;
        Ref<Sprite> body;
        Ref<Sprite> head;
        Ref<Sprite> deathMarker;
        Ref<Sprite> statBackground;
        Ref<BitmapLabel> name;
        Ref<BitmapLabel> rank;
        Ref<BitmapLabel> xpGain;
        Ref<BitmapLabel> eng;
        Ref<BitmapLabel> sci;
        Ref<BitmapLabel> tac;

        void show(const Value& entry) const;
    };

    void buildOpeningStages();
    void readSummaryLayout();
    void showRewardTokens();
    void showNextPage();
    void updatePagingLabel();

    Weak<VictoryOverlayDelegate> delegate_;
    std::string text_;
    std::string victoryType_;
    Value rewardTokens_;
    Value crewSummaryInfo_;
    Stage stage_ = kStageVictory;
    std::size_t page_ = 0;  // the one to show next
    bool hasEntered_ = false;

    // Made in code; a layout may put its own in place of the last four.
    Ref<Sprite> victoryPicture_;
    Ref<BitmapLabel> titleLabel_;
    Ref<Node> rewardLabel_;
    Ref<Node> rewardTokenPanel_;
    Ref<Node> chestFullTopLabel_;
    Ref<Node> chestFullBotLabel_;

    Ref<Node> victorySummary_;
    Ref<Sprite> victoryBg_;
    Ref<BitmapLabel> victoryTitleLabel_;
    Ref<BitmapLabel> pagingLabel_;
    std::array<Cell, kCellsPerPage> cells_;
};

using VictorySummaryLoader = ScreenLoader<VictoryOverlay>;

}  // namespace halvane
