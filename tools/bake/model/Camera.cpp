/*
 * Builds three perpendicular unit vectors from the camera's angles, turns them into a matrix from
 * model space to the picture, and moves the model's origin to its pixel.
 */
#include "tools/bake/model/Camera.h"

#include <cmath>

namespace bake {

Mat4 Camera::view() const {
    const float around = glm::radians(yaw);
    const float above = glm::radians(pitch);
    const Vec3 level{std::cos(around), std::sin(around), 0};
    const Vec3 up{0, 0, 1};
    const Vec3 right{level.y, -level.x, 0};
    const Vec3 down = level * std::sin(above) - up * std::cos(above);
    const Vec3 out = level * std::cos(above) + up * std::sin(above);

    // The transpose makes the vectors rows, so each picture coordinate is a dot product with one
    // of them.
    Mat4 view(glm::transpose(Mat3(right, down, out)) * scale);
    view[3] = Vec4(origin, 0, 1);
    return view;
}

}  // namespace bake
