// Spreads independent jobs over the processor's cores.
#pragma once

#include <cstddef>
#include <functional>

namespace bake {

/// Runs job(0) to job(count - 1). If jobs throw, the error of the lowest index is thrown again here.
void parallelFor(size_t count, const std::function<void(size_t)>& job);

}  // namespace bake
