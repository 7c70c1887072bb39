// A fresh folder for each test to bake into, with the baker's three folders inside it, and a way to read back
// what came out.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "tools/bake/core/Family.h"

namespace bake {

class BakeFolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "halvane-bake-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    Folders bakeFolders() const { return {root_ / "content", root_ / "work", root_ / "assets", {}}; }

    /// A baked text without its tabs and line breaks.
    std::string asset(const std::string& name) const {
        std::string text = readFile(root_ / "assets" / name);
        std::erase_if(text, [](char letter) { return letter == '\t' || letter == '\n'; });
        return text;
    }

    Path root_;
};

}  // namespace bake
