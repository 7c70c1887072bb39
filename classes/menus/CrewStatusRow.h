/// One room's line on a status panel: its icon, a picture of everybody at work in it, and the output that they give.
#pragma once

#include "classes/menus/LayoutScreen.h"

namespace halvane {

class CrewMember;
class HVRoom;

class CrewStatusRow {
public:
    /// In percent: the most that a room or a label shows.
    static constexpr unsigned kMaxOutput = 99;
    static constexpr std::size_t kPictureCount = 4;

    /// The share of `crew` members' output that the bridge or the engine room passes on, rounded.
    static unsigned supportOutput(unsigned crew, unsigned outputEach);
    static void showTotal(Label* label, unsigned output);

    /// Names the row's layout members, which all start with `prefix`: "room", "bridge" or "engine". A failed binding
    /// is logged with the screen's source, where this was called.
    void bind(LayoutScreen& screen, const std::string& prefix, const char* sourceFile = __builtin_FILE(),
              int sourceLine = __builtin_LINE());
    /// Scales the background, the label and the first `pictures` crew pictures.
    void scale(std::size_t pictures = kPictureCount) const;

    /// Draws the room's icon and crew, and answers how many count as at work. The captain counts twice while there
    /// is a free place.
    unsigned showCrew(HVRoom& room, unsigned capacity) const;
    void hidePicturesFrom(std::size_t first) const;
    void markBroken() const;
    void showOutput(unsigned output, unsigned maximum) const;
    void hide() const;

private:
    void showMember(std::size_t place, const CrewMember& member) const;

    Ref<Sprite> background_;
    Ref<Sprite> icon_;
    Ref<BitmapLabel> label_;
    std::array<Ref<Sprite>, kPictureCount> pictures_;
};

}  // namespace halvane
