/*
 * Draws one room's crew and output on a status panel. bind ties the row to layout nodes whose
 * names share a prefix, and has to come first, because the other methods work on those nodes.
 * showCrew fills the pictures from the left and returns a count, which a caller can hand to
 * hidePicturesFrom to hide the places left over.
 */
#include "classes/menus/CrewStatusRow.h"

#include "classes/characters/CrewMember.h"
#include "classes/menus/MenuWidgets.h"
#include "classes/objects/HVRoom.h"

namespace halvane {
namespace {

constexpr float kSupportShare = 0.25f;
constexpr float kPictureScale = 0.5f;
constexpr float kLabelScale = 1.5f;

}  // namespace

// Three members giving 10 each make 30, a quarter of which is 7.5, so the result is 8: lround
// rounds halves up here.
unsigned CrewStatusRow::supportOutput(unsigned crew, unsigned outputEach) {
    return static_cast<unsigned>(std::lround(static_cast<float>(crew * outputEach) * kSupportShare));
}

void CrewStatusRow::showTotal(Label* label, unsigned output) {
    setLabel(label, formatText("%.0f%%", std::min(output, kMaxOutput)));
}

void CrewStatusRow::bind(LayoutScreen& screen, const std::string& prefix, const char* sourceFile, int sourceLine) {
    screen.bindMembers({
        {prefix + "CrewBg", background_, sourceFile, sourceLine},
        {prefix + "OutputRoomIcon", icon_, sourceFile, sourceLine},
        {prefix + "OutputLabel", label_, sourceFile, sourceLine},
    });
    // Layout names count from 1, so with the prefix "room" place 0 is bound to
    // "roomOutputSprite1".
    for (std::size_t place = 0; place < kPictureCount; ++place) {
        screen.bindMembers(
            {{formatText("%sOutputSprite%d", prefix, place + 1), pictures_[place], sourceFile, sourceLine}});
    }
}

void CrewStatusRow::scale(std::size_t pictures) const {
    scaleNodes({background_}, 2 * largeScale());
    scaleNodes({label_}, kLabelScale);
    for (std::size_t place = 0; place < pictures; ++place) scaleNodes({pictures_[place]}, kPictureScale);
}

unsigned CrewStatusRow::showCrew(HVRoom& room, unsigned capacity) const {
    showPicture(icon_, room.getIconFilename());

    unsigned count = 0;
    const CrewMember* captain = nullptr;
    const std::vector<Ref<Character>>& assigned = room.getAssignments();
    for (std::size_t i = 0; i < std::min<std::size_t>(capacity, assigned.size()); ++i) {
        const auto* member = dynamic_cast<const CrewMember*>(assigned[i].get());
        // An assignment alone does not count: the member's current tile must lie inside the room.
        // Somebody still on the way is passed over but has used up one of the `capacity`
        // assignments that the loop looks at.
        if (!member || !room.roomTileBounds().containsPoint(member->getCurrentTile())) continue;
        if (member->getIsCaptain()) captain = member;
        showMember(count++, *member);
    }
    // With a capacity of 4 and three at work, one of them the captain, the captain's picture
    // appears a second time and the count is 4. With four at work there is no place left and the
    // count stays 4.
    if (captain && count < capacity) showMember(count++, *captain);
    return count;
}

void CrewStatusRow::showMember(std::size_t place, const CrewMember& member) const {
    // A place past the last picture draws nothing, yet showCrew still counts that member.
    Sprite* picture = place < kPictureCount ? pictures_[place].get() : nullptr;
    if (!picture) return;
    showPicture(picture, member.bodyStandFrameName());
    if (member.headStandFrameName().empty()) return;
    picture->removeAllChildren();
    if (Sprite* head = addPicture(picture, member.headStandFrameName(), {}, 1)) head->setAnchorPoint({});
}

void CrewStatusRow::hidePicturesFrom(std::size_t first) const {
    for (std::size_t place = first; place < kPictureCount; ++place) showNodes({pictures_[place]}, false);
}

void CrewStatusRow::markBroken() const {
    if (!icon_) return;
    showPicture(icon_, "weapon_icon_broken.png");
    addPicture(icon_, "weapon_icon_red_slash.png", icon_->getContentSize().center(), 1);
}

// Capping both numbers at 99 keeps the text at two digits on each side: 120 of 8 shows as "99/08".
void CrewStatusRow::showOutput(unsigned output, unsigned maximum) const {
    setLabel(label_, formatText("%02d/%02d", std::min(output, kMaxOutput), std::min(maximum, kMaxOutput)));
}

void CrewStatusRow::hide() const {
    showNodes({background_}, false);
}

}  // namespace halvane
