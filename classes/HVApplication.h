/// The game as its host sees it: launch, background and foreground.
#pragma once

#include "classes/Common.h"

namespace halvane {

class HVApplication : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// Works out the device profile's scale factors for a window of this size in points.
    static void setupScaleFactors(Size window, float contentScale);
    /// Builds the name and look lists of HVGlobals.
    static void loadNames();
};

}  // namespace halvane
