// Damage records in the order of their making, with a quick look-up by tile: everybody aboard asks every frame.
#pragma once

#include "classes/Common.h"
#include "classes/objects/HVDamage.h"

namespace halvane {

class DamageList {
public:
    const std::vector<Ref<HVDamage>>& all() const { return records_; }
    /// The earliest record of the tile, or null.
    HVDamage* at(Point tile) const;
    /// The record's tile must not change while it is listed.
    void add(HVDamage* record);
    /// False when it was not in the list.
    bool remove(HVDamage* record);
    void clear();

private:
    std::vector<Ref<HVDamage>> records_;
    std::unordered_map<std::uint64_t, HVDamage*> byTile_;
};

}  // namespace halvane
