// What a Java host calls: the native methods of its class `halvane.Native`, all on its rendering thread.

#include <GLES2/gl2.h>
#include <jni.h>

#include <cstdio>

#include "engine/Engine.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/render/Renderer.h"
#include "platform/Native.h"
#include "platform/android/JavaBridge.h"

using namespace engine;
using halvane::JavaBridge;

namespace {

/// Java's own "UTF" is not UTF-8 beyond the basic plane, so ask the string for its bytes.
std::string textOf(JNIEnv* env, jstring text) {
    if (!text) return {};
    jmethodID getBytes = env->GetMethodID(env->GetObjectClass(text), "getBytes", "(Ljava/lang/String;)[B");
    auto* array = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, env->NewStringUTF("UTF-8")));
    if (env->ExceptionCheck()) return {};
    std::string bytes(static_cast<std::size_t>(env->GetArrayLength(array)), '\0');
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

void writePlatformLog(LogLevel level, std::string_view tag, std::string_view line) {
    std::fputs(formatText("%s/%s: %s\n", level == LogLevel::Error ? "E" : "D", tag, line).c_str(), stderr);
}

void installBackEnds() {
    Platform::install(&JavaBridge::shared());
    // The context is the host's. One that has made none runs the game unseen.
    if (glGetString(GL_VERSION)) Renderer::install(makeGlesRenderer());
    std::unique_ptr<AudioEngine> player = makeMixerAudio();
    AudioEngine::install(JavaBridge::makeAudio(player ? std::move(player) : std::make_unique<SilentAudio>()));
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JavaBridge::shared().setJavaVM(vm);
    setLogSink(writePlatformLog);
    return JNI_VERSION_1_4;
}

JNIEXPORT void Java_halvane_Native_setPaths(JNIEnv* env, jclass, jstring assets, jstring data) {
    setAssetDirectories({textOf(env, assets)});
    setWritablePath(textOf(env, data));
}

JNIEXPORT void Java_halvane_Native_init(JNIEnv*, jclass, jint width, jint height) {
    if (!Director::shared().hasView()) installBackEnds();
    halvane::nativeInit(width, height);
}

JNIEXPORT void Java_halvane_Native_frame(JNIEnv*, jclass, jfloat dt) {
    halvane::nativeStep(dt);
    if (Renderer::shared().drawsPixels()) Director::shared().draw();
}

/// `phase` is 0 began, 1 moved, 2 ended or 3 cancelled; x and y are pixels from the top left.
JNIEXPORT void Java_halvane_Native_touch(JNIEnv*, jclass, jint phase, jint finger, jfloat x, jfloat y) {
    if (phase < 0 || phase > static_cast<int>(TouchPhase::Cancelled)) return;
    Director::shared().handleTouches(static_cast<TouchPhase>(phase), {{finger, {x, y}}});
}

JNIEXPORT jboolean Java_halvane_Native_keyDown(JNIEnv*, jclass, jint keyCode) {
    return Director::shared().handleKeyDown(keyCode);
}

/// What the host's keyboard has entered for the open text box.
JNIEXPORT void Java_halvane_Native_enterText(JNIEnv* env, jclass, jstring text) {
    TextInputDelegate* box = TextInputDelegate::focused();
    if (!box) return;
    box->replaceText(textOf(env, text));
    box->finishEntry();
}

JNIEXPORT void Java_halvane_Native_pause(JNIEnv*, jclass) {
    halvane::nativePause();
}

JNIEXPORT void Java_halvane_Native_resume(JNIEnv*, jclass) {
    halvane::nativeResume();
}
}
