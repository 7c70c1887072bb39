/// What every file of the game starts from: the engine and the everyday standard library. It is precompiled.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"

namespace halvane {

using namespace engine;

}  // namespace halvane
