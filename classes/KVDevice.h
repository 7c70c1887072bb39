/// The device profile: the scale factors of the window, what the device can do, and the save-slot files.
#pragma once

#include "classes/Common.h"

namespace halvane {

enum KVDeviceType : int {
    kDeviceTypeWithGuideLink = 0,  ///< its title screen links to the companion guide
    kDeviceTypeAndroid = 4,
};

class KVDevice {
public:
    /// Slot 0 is the autosave.
    static constexpr int kSlotCount = 4;

    static KVDevice* sharedInstance();
    static void purgeInstance();

    virtual ~KVDevice() = default;
    bool init() { return true; }

    std::string getLocalSavePath() const { return writablePath(); }
    std::string getCloudSavePath() const { return writablePath(); }
    /// A slot's file name without its extension.
    static std::string slotName(int slot) { return formatText("game-save-%03d", slot); }
    /// False leaves the slot's earlier file whole.
    bool writeDictWithIndex(const Value& savedGame, int slot) const;
    /// Null when the file is missing or unreadable.
    Value gameDictWithIndex(int slot) const;
    /// The slot played last, or -1.
    int mostRecentSaveShipIndex() const;
    /// The same among the saved games that `counts` accepts.
    int mostRecentSaveShipIndex(const std::function<bool(const Value& savedGame)>& counts) const;
    /// This platform has no browser to hand a link to.
    void openLink(const std::string& /*link*/) const {}

    KVDeviceType getDeviceType() const { return deviceType_; }
    void setDeviceType(KVDeviceType type) { deviceType_ = type; }
    bool getUseHD() const { return useHD_; }
    void setUseHD(bool use) { useHD_ = use; }
    bool getIsHighMem() const { return isHighMem_; }
    void setIsHighMem(bool high) { isHighMem_ = high; }
    bool getIsHighPerfDevice() const { return isHighPerfDevice_; }
    void setIsHighPerfDevice(bool high) { isHighPerfDevice_ = high; }
    bool getSupportsCloudSaves() const { return supportsCloudSaves_; }
    void setSupportsCloudSaves(bool supports) { supportsCloudSaves_ = supports; }

    // How many times the 480 x 320 design space fits the window's height: rounded down, rounded, and in halves.
    float getLargeScaleFactor() const { return largeScaleFactor_; }
    void setLargeScaleFactor(float factor) { largeScaleFactor_ = factor; }
    float getLargeScaleFactorUI() const { return largeScaleFactorUI_; }
    void setLargeScaleFactorUI(float factor) { largeScaleFactorUI_ = factor; }
    float getLargeScaleFactorExact() const { return largeScaleFactorExact_; }
    void setLargeScaleFactorExact(float factor) { largeScaleFactorExact_ = factor; }
    /// How many times it fits the width, not rounded.
    float getFullWidthScaleFactor() const { return fullWidthScaleFactor_; }
    void setFullWidthScaleFactor(float factor) { fullWidthScaleFactor_ = factor; }

private:
    std::string slotPath(int slot) const;

    KVDeviceType deviceType_ = kDeviceTypeAndroid;
    bool useHD_ = false;
    bool isHighMem_ = true;
    bool isHighPerfDevice_ = true;
    float largeScaleFactor_ = 0;
    float largeScaleFactorUI_ = 0;
    float largeScaleFactorExact_ = 0;
    float fullWidthScaleFactor_ = 0;
    bool supportsCloudSaves_ = false;
};

class KVDeviceAndroid : public KVDevice {};

}  // namespace halvane
