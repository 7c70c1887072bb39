/// One crew member at a time, in three tabs: who they are, the skill item that they use on each line, and their
/// contraband. From any tab the player can rename them.
#pragma once

#include "classes/menus/CrewPortrait.h"
#include "classes/menus/LayoutScreen.h"
#include "classes/menus/RenamePanel.h"

namespace halvane {

class CrewMember;

class CrewDetailsMenu : public LayoutScreen {
public:
    /// The tags that the layout gives the tab items.
    enum Tab : int { kTabInfo = 1, kTabSkills = 2, kTabContraband = 3 };
    /// Tactical, science and engineering, in that order.
    static constexpr std::size_t kLineCount = 3;
    /// A skill item's tag is its line times this, plus its place in the line.
    static constexpr int kItemsPerLine = 10;

    static CrewDetailsMenu* create() { return makeInitialised<CrewDetailsMenu>(); }
    static Scene* scene() { return sceneWithScreen(create()); }
    bool init() override;
    void onEnter() override;

    void accept(Node* sender) override;
    void decline(Node* sender) override;
    void prevItem(Node* sender) override;
    void nextItem(Node* sender) override;
    void menuAction(Node* tabItem);
    void menuSkillsAction(MenuItem* item);
    void editName();

    void updateMenu();
    void updateCrewPhotoWithGender(const std::string& gender, const std::string& skin, const std::string& uniform);

    /// By its tag; null until the skills tab has been shown.
    MenuItem* getSkillItem(int tag) const;
    RenamePanel* getRenameOverlay() const { return renameOverlay_; }
    void setRenameOverlay(RenamePanel* overlay) { renameOverlay_ = overlay; }
    CrewMember* getCrewMember() const { return crewMember_; }
    /// To be set before the screen enters the stage.
    void setCrewMember(CrewMember* member);

private:
    struct SkillLine {
        Ref<BitmapLabel> infoLevel, skillsLevel;
        Ref<Sprite> box, chosenItem;
        Ref<SlidingMenu> list;
    };
    struct InfoTab {
        Ref<Node> panel;
        Ref<BitmapLabel> name, race, rankTitle, rankXp, xp, xpMax, assignment;
        Ref<Sprite> nameBox, raceBox, rankBox, assignmentBox, photoBox, rankXpBarBg;
        Ref<Sprite> roomIcon, roomIconBg, skillIcon, skillIconBg;
        CrewPortrait portrait;
    };
    struct SkillsTab {
        Ref<Node> panel;
        Ref<BitmapLabel> name;
        Ref<Sprite> photoBox;
        CrewPortrait portrait;
    };
    struct SkillDetail {
        Ref<Node> panel;
        Ref<Sprite> box, topStrip;
        Ref<BitmapLabel> title, brief, description;
    };

    void bindLayout();
    void bindTabs();
    void scaleLayout();
    void makeSkillLists();

    void updateRank();
    void updateAssignment();
    void rebuildSkillList(std::size_t line);
    MenuItem* makeSkillItem(int tag, float level);

    bool isCovered() const;
    void stepCrew(bool forwards);
    void setSkillDetailOpen(bool open);
    void leave(const char* sound);

    Weak<CrewMember> crewMember_;
    Ref<RenamePanel> renameOverlay_;
    int selectedSkillTag_ = 0;
    bool listPositioned_ = false;

    std::array<SkillLine, kLineCount> lines_;
    InfoTab info_;
    SkillsTab skills_;
    SkillDetail detail_;
    Ref<Node> defaultPanel_, contrabandPanel_, crewTypeNames_;
    Ref<BitmapLabel> comingSoonLabel_;
    Ref<MenuItemSprite> prevItem_, nextItem_, infoItem_, skillsItem_, contrabandItem_, editNameItem_;
};

using CrewDetailsMenuLoader = ScreenLoader<CrewDetailsMenu>;

}  // namespace halvane
