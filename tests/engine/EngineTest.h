/// The fixture of the engine's tests: an empty scene on stage in a small window, and a folder of one's own for assets.
#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Images.h"
#include "platform/Native.h"
#include "platform/headless/HeadlessHost.h"

namespace engine {

class EngineTest : public ::testing::Test {
protected:
    static constexpr int kSide = 256;

    explicit EngineTest(bool render = false) : host(options(render)) {
        setAssetDirectories({writablePath(), halvane::bundledAssetsDirectory()});
        Director::shared().setFrameSize({kSide, kSide});
        Director::shared().setDepthTest(true);
        Director::shared().runWithScene(scene);
        host.step();
    }

    static halvane::HeadlessHost::Options options(bool render) {
        halvane::HeadlessHost::Options result;
        result.width = result.height = kSide;
        result.render = render;
        return result;
    }

    static void writeAsset(const std::string& name, std::string_view bytes) {
        ASSERT_TRUE(writeFileAtomically(writablePath() + name, bytes));
    }

    /// A picture of these pixels, row by row from the top.
    static void writePicture(const std::string& name, int width, const std::vector<Color>& pixels) {
        Bitmap bitmap{width, static_cast<int>(pixels.size()) / width, {}};
        for (const Color c : pixels) bitmap.pixels.insert(bitmap.pixels.end(), {c.r, c.g, c.b, c.a});
        ASSERT_TRUE(savePng(bitmap, writablePath() + name));
    }

    template <class T>
    T* add(T* node, int zOrder = 0) {
        scene->addChild(node, zOrder);
        return node;
    }

    bool logged(const std::string& text) const {
        const auto& lines = host.errors();
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.find(text) != line.npos; });
    }

    halvane::HeadlessHost host;
    Ref<Scene> scene = Scene::create();
};

}  // namespace engine
