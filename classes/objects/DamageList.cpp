/*
 * Pairs a vector of records with a map from tile to the earliest one there, which add() and
 * remove() must keep in step.
 */
#include "classes/objects/DamageList.h"

#include <bit>

namespace halvane {
namespace {

std::uint64_t keyOf(Point tile) {
    // Adding zero turns -0 into 0, so that equal tiles have equal bits.
    return std::uint64_t{std::bit_cast<std::uint32_t>(tile.x + 0.0f)} << 32 |
           std::bit_cast<std::uint32_t>(tile.y + 0.0f);
}

}  // namespace

HVDamage* DamageList::at(Point tile) const {
    const auto found = byTile_.find(keyOf(tile));
    return found == byTile_.end() ? nullptr : found->second;
}

void DamageList::add(HVDamage* record) {
    records_.emplace_back(record);
    // emplace() leaves an existing entry alone, so a second record on a tile does not displace the
    // first.
    byTile_.emplace(keyOf(record->getTileCoord()), record);
}

bool DamageList::remove(HVDamage* record) {
    if (std::erase(records_, record) == 0) return false;
    const Point tile = record->getTileCoord();
    byTile_.erase(keyOf(tile));
    // Records run from oldest to newest, so the first match takes the freed key and later ones
    // change nothing.
    for (HVDamage* other : records_) {
        if (other->getTileCoord() == tile) byTile_.emplace(keyOf(tile), other);
    }
    return true;
}

void DamageList::clear() {
    records_.clear();
    byTile_.clear();
}

}  // namespace halvane
