/*
 * Calls static methods of a Java class through JNI, and wraps a sound player so that the music's
 * position goes the same way. Each call runs through callStatic, which needs the virtual machine
 * set beforehand and a thread attached to it.
 */
#include "platform/android/JavaBridge.h"

#include "engine/core/Log.h"

namespace halvane {
namespace {

constexpr const char* kHelperClass = "halvane/PlatformHelper";

// Hands everything to the player it owns, except seeking and the current timestamp, which go to
// the bridge. The player must not be null, as the forwarding methods use it unchecked.
class JavaAudio : public engine::AudioEngine {
public:
    explicit JavaAudio(std::unique_ptr<AudioEngine> player) : player_(std::move(player)) {}

    void preloadEffect(const std::string& file) override { player_->preloadEffect(file); }
    void playEffect(const std::string& file) override { player_->playEffect(file); }
    void setEffectsVolume(float volume) override { player_->setEffectsVolume(volume); }
    void preloadBackgroundMusic(const std::string& file) override { player_->preloadBackgroundMusic(file); }
    void playBackgroundMusic(const std::string& file, bool loop) override { player_->playBackgroundMusic(file, loop); }
    void stopBackgroundMusic(bool releaseData) override { player_->stopBackgroundMusic(releaseData); }
    void pauseBackgroundMusic() override { player_->pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { player_->resumeBackgroundMusic(); }
    bool isBackgroundMusicPlaying() override { return player_->isBackgroundMusicPlaying(); }
    float getBackgroundMusicVolume() override { return player_->getBackgroundMusicVolume(); }
    void setBackgroundMusicVolume(float volume) override { player_->setBackgroundMusicVolume(volume); }
    void advance(float dt) override { player_->advance(dt); }

    void seekBackgroundMusic(float position) override { JavaBridge::shared().seekBackgroundMusic(position); }
    float getBackgroundMusicCurrentTimestamp() override {
        return JavaBridge::shared().getBackgroundMusicCurrentTimestamp();
    }

private:
    std::unique_ptr<AudioEngine> player_;
};

}  // namespace

JavaBridge& JavaBridge::shared() {
    static JavaBridge bridge;
    return bridge;
}

// Looks up the class and method anew on each call and hands them to `call`. The signature must
// match the Java method exactly: "(F)V" takes a float and returns nothing.
template <class Call>
void JavaBridge::callStatic(const char* name, const char* signature, Call call) {
    JNIEnv* env = nullptr;
    // Without a virtual machine, or on a thread not attached to it, the call is dropped without a
    // log line.
    if (!vm_ || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return;
    jclass helper = env->FindClass(kHelperClass);
    // A missing class and a missing method end in the same branch below, which logs the method's
    // name.
    if (jmethodID method = helper ? env->GetStaticMethodID(helper, name, signature) : nullptr) {
        call(*env, helper, method);
    } else {
        engine::logDebug("Failed to find static method id of %s", name);
    }
    // The frame goes on, and may call Java again, which a pending exception forbids.
    env->ExceptionClear();
    // A local reference otherwise lasts until native code returns to Java, so repeated calls
    // within one frame would pile them up.
    if (helper) env->DeleteLocalRef(helper);
}

void JavaBridge::seekBackgroundMusic(float position) {
    callStatic("seekBackgroundMusic", "(F)V", [=](JNIEnv& env, jclass helper, jmethodID method) {
        env.CallStaticVoidMethod(helper, method, position);
    });
}

float JavaBridge::getBackgroundMusicCurrentTimestamp() {
    // Stays 0 when callStatic never reaches the lambda, which is how a missing method answers 0.
    float position = 0;
    callStatic("getBackgroundMusicCurrentTimestamp", "()F", [&](JNIEnv& env, jclass helper, jmethodID method) {
        position = env.CallStaticFloatMethod(helper, method);
    });
    return position;
}

void JavaBridge::terminateProcess() {
    callStatic("terminateProcess", "()V",
               [](JNIEnv& env, jclass helper, jmethodID method) { env.CallStaticVoidMethod(helper, method); });
}

// Takes over the player, which then lives as long as the returned engine.
std::unique_ptr<engine::AudioEngine> JavaBridge::makeAudio(std::unique_ptr<engine::AudioEngine> player) {
    return std::make_unique<JavaAudio>(std::move(player));
}

}  // namespace halvane
