/// The calls from the game back into its Java host: static methods of the class `halvane.PlatformHelper`.
#pragma once

#include <jni.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Platform.h"

namespace halvane {

class JavaBridge : public engine::Platform {
public:
    static JavaBridge& shared();

    void setJavaVM(JavaVM* vm) { vm_ = vm; }
    /// A method that the host lacks is logged; the call then does nothing, or answers 0.
    void seekBackgroundMusic(float position);
    float getBackgroundMusicCurrentTimestamp();
    void terminateProcess() override;

    /// Sound that plays through `player`, but for the music's position, which is the Java side's business.
    static std::unique_ptr<engine::AudioEngine> makeAudio(std::unique_ptr<engine::AudioEngine> player);

private:
    template <class Call>
    void callStatic(const char* name, const char* signature, Call call);

    JavaVM* vm_ = nullptr;
};

}  // namespace halvane
