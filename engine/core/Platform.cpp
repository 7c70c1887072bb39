/*
 * Keeps the host's pointer without owning it, and falls back to a do-nothing Platform.
 */
#include "engine/core/Platform.h"

namespace engine {
namespace {

Platform* installed = nullptr;

}  // namespace

Platform& Platform::shared() {
    static Platform none;
    return installed ? *installed : none;
}

void Platform::install(Platform* platform) {
    installed = platform;
}

}  // namespace engine
