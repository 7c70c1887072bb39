/*
 * Holds the one device profile and reads and writes the save slots, each a property list file of
 * its own. The search for the latest save reads every slot file again on each call.
 */
#include "classes/KVDevice.h"

namespace halvane {

namespace {
std::unique_ptr<KVDevice> instance;
}

KVDevice* KVDevice::sharedInstance() {
    if (!instance) {
        instance = std::make_unique<KVDeviceAndroid>();
        instance->init();
    }
    return instance.get();
}

void KVDevice::purgeInstance() {
    // Pointers handed out earlier dangle after this. The next sharedInstance() builds a new
    // profile, whose scale factors are 0 until they are set again.
    instance.reset();
}

std::string KVDevice::slotPath(int slot) const {
    return getLocalSavePath() + slotName(slot) + ".hvg";
}

bool KVDevice::writeDictWithIndex(const Value& savedGame, int slot) const {
    return writePropertyListFile(slotPath(slot), savedGame);
}

Value KVDevice::gameDictWithIndex(int slot) const {
    Value root = readPropertyListFile(slotPath(slot));
    return root.isDict() ? root : Value();
}

int KVDevice::mostRecentSaveShipIndex() const {
    return mostRecentSaveShipIndex([](const Value& /*savedGame*/) { return true; });
}

int KVDevice::mostRecentSaveShipIndex(const std::function<bool(const Value& savedGame)>& counts) const {
    int newestSlot = -1;
    double newestTime = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Value savedGame = gameDictWithIndex(slot);
        const double time = savedGame["st"]["last"].asDouble();
        // Times of 50, 80, 80 and 0 give slot 1: a tie stays with the lower slot, and a time of 0
        // never wins. `counts` is asked only about saves newer than the best so far.
        if (time > newestTime && counts(savedGame)) {
            newestTime = time;
            newestSlot = slot;
        }
    }
    return newestSlot;
}

}  // namespace halvane
