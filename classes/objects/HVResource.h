// An amount of engineering, science and tactical: a cost, an output, or a crew member's three skill levels.
#pragma once

#include "classes/Common.h"

namespace halvane {

struct HVResource {
    float eng = 0;
    float sci = 0;
    float tac = 0;

    static constexpr HVResource create(float eng, float sci, float tac) { return {eng, sci, tac}; }

    float getEng() const { return eng; }
    void setEng(float value) { eng = value; }
    float getSci() const { return sci; }
    void setSci(float value) { sci = value; }
    float getTac() const { return tac; }
    void setTac(float value) { tac = value; }
    void resetToZero() { *this = {}; }

    // Both texts round down: 2.9 is not level 3 yet.
    std::string skillDesc() const { return format("%.0f/%.0f/%.0f"); }
    std::string description() const { return format("{%.0f,%.0f,%.0f}"); }

    bool operator==(const HVResource&) const = default;

private:
    std::string format(std::string_view pattern) const {
        return formatText(pattern, std::floor(eng), std::floor(sci), std::floor(tac));
    }
};

}  // namespace halvane
