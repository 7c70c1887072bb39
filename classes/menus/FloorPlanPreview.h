/// A room on its own, as the build and details screens show it: its floor plan with its unlocked machines.
#pragma once

#include "classes/objects/HVRoom.h"

namespace halvane {

class FloorPlanPreview {
public:
    /// Replaces the plan in `holder`. A room without a tile map leaves the old one.
    void show(HVRoom& room, Node* holder);

    const HVRoom::MachineSprites& getMachines() const { return machines_; }
    void setMachines(HVRoom::MachineSprites machines) { machines_ = std::move(machines); }

private:
    Ref<KVTMXTiledMap> map_;
    HVRoom::MachineSprites machines_;
};

}  // namespace halvane
