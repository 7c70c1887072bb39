// The four facings of the isometric map, as names, tile steps and screen vectors.
#include "classes/characters/Character.h"

namespace halvane {
namespace {

// Keeps the names and vectors of each facing together in one table, which the lookups share, and
// turns free vectors back into facings or tile steps.
struct Facing {
    const char* suffix;
    const char* pictureSuffix;
    Point tileStep;
    Point screenVector;
};

// The unit vector along a tile's edge, whose slope is one half.
constexpr float kAcross = 0.894427f;
constexpr float kUp = 0.447214f;

// Indexed by DirectionType.
constexpr Facing kFacings[] = {
    {"ne", "ne", {0, -1}, {kAcross, kUp}}, {"nw", "ne", {-1, 0}, {-kAcross, kUp}},
    {"se", "se", {1, 0}, {kAcross, -kUp}}, {"sw", "se", {0, 1}, {-kAcross, -kUp}},
    {"se", "se", {0, 0}, {0, 0}},
};

const Facing& facing(DirectionType direction) {
    // Values outside NE to SW use the last row, whose zero vectors mean no movement. The enum's
    // order must match the table's.
    return kFacings[direction >= kDirectionNE && direction <= kDirectionSW ? direction : kDirectionCurrent];
}

}  // namespace

const char* Character::directionSuffix(DirectionType direction) {
    return facing(direction).suffix;
}

const char* Character::directionSuffixNormalized(DirectionType direction) {
    return facing(direction).pictureSuffix;
}

Point Character::tileVectorFromDirection(DirectionType direction) {
    return facing(direction).tileStep;
}

Point Character::posVectorFromDirection(DirectionType direction) {
    return facing(direction).screenVector;
}

DirectionType Character::directionFromVector(Point vector) {
    // NaN compares false and would otherwise pass for SW. Below, a zero coordinate counts as
    // positive, so (0, -2) faces SE and (-3, 0) NW.
    if (vector.isZero() || std::isnan(vector.x) || std::isnan(vector.y)) return kDirectionCurrent;
    if (vector.x >= 0) return vector.y >= 0 ? kDirectionNE : kDirectionSE;
    return vector.y >= 0 ? kDirectionNW : kDirectionSW;
}

Point Character::snapToTileDirectionVector(Point vector) {
    const Point unit = vector.normalized();
    // (3, 1) becomes (1, 0). On a tie the y axis wins, so (2, 2) becomes (0, 1).
    return std::abs(unit.x) > std::abs(unit.y) ? Point(std::round(unit.x), 0) : Point(0, std::round(unit.y));
}

}  // namespace halvane
