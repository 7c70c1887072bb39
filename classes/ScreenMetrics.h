/// Short names for what nearly every screen measures by, and the game's fonts.
#pragma once

#include "classes/KVDevice.h"

namespace halvane {

/// The space in which screens are designed.
inline constexpr Size kDesignSize{480, 320};

inline Size winSize() {
    return Director::shared().getWinSize();
}
inline Point winCenter() {
    return winSize().center();
}
inline float contentScale() {
    return Director::shared().getContentScaleFactor();
}

/// A window point as a place in the design space stretched over the window, and back.
inline Point toDesignFrame(Point window) {
    return kDesignSize.at(window.x / winSize().width, window.y / winSize().height);
}
inline Point fromDesignFrame(Point design) {
    return winSize().at(design.x / kDesignSize.width, design.y / kDesignSize.height);
}

// The device profile's factors, for distances in points.
inline float largeFactor() {
    return KVDevice::sharedInstance()->getLargeScaleFactor();
}
inline float exactFactor() {
    return KVDevice::sharedInstance()->getLargeScaleFactorExact();
}
inline float uiFactor() {
    return KVDevice::sharedInstance()->getLargeScaleFactorUI();
}
inline float fullWidthFactor() {
    return KVDevice::sharedInstance()->getFullWidthScaleFactor();
}

// The same times the content scale, for scaling pictures and bitmap labels.
inline float largeScale() {
    return largeFactor() * contentScale();
}
inline float exactScale() {
    return exactFactor() * contentScale();
}
inline float uiScale() {
    return uiFactor() * contentScale();
}
inline float fullWidthScale() {
    return fullWidthFactor() * contentScale();
}

/// Whether backgrounds come in their large size.
inline bool usesLargePictures() {
    return KVDevice::sharedInstance()->getIsHighMem() && KVDevice::sharedInstance()->getUseHD();
}

namespace fonts {
inline constexpr const char* kSmall = "visitor-10.fnt";
inline constexpr const char* kMedium = "visitor-20.fnt";
inline constexpr const char* kLarge = "visitor-30.fnt";
inline constexpr const char* kSmallShadow = "visitor-10-shadow.fnt";
inline constexpr const char* kMediumShadow = "visitor-20-shadow.fnt";
inline constexpr const char* kTrueType = "visitor1.ttf";
}  // namespace fonts

}  // namespace halvane
