/*
 * Finds the pose of any moment between keys. A frame number becomes a time from 0 to 1, the keys
 * on either side of it are looked up, and their joints are mixed by how far the time lies between
 * them.
 */
#include "tools/bake/model/Pose.h"

#include <glm/gtc/matrix_transform.hpp>
#include <iterator>

namespace bake {
namespace {

/// A key written as 0.33 is meant to be met by the frame at one third.
constexpr float kKeySlack = 0.006f;

}  // namespace

Mat4 turnMatrix(Vec3 degrees) {
    Mat4 matrix(1);
    // Each turn is multiplied on the right, so going from z down to x makes x act first on a
    // point.
    for (int axis = 2; axis >= 0; --axis) {
        if (degrees[axis] != 0) matrix = glm::rotate(matrix, glm::radians(degrees[axis]), Mat3(1)[axis]);
    }
    return matrix;
}

Mat4 JointPose::matrix() const {
    return glm::scale(glm::translate(Mat4(1), move) * turnMatrix(turn), scale);
}

Pose Pose::between(const Pose& from, const Pose& to, float fraction) {
    Pose pose = from;
    // A joint that only `to` names starts from rest; one that only `from` names heads back to
    // rest.
    for (const auto& entry : to.joints) pose.joints.try_emplace(entry.first);
    for (auto& [name, joint] : pose.joints) {
        const auto found = to.joints.find(name);
        const JointPose goal = found == to.joints.end() ? JointPose{} : found->second;
        joint.move += (goal.move - joint.move) * fraction;
        joint.turn += (goal.turn - joint.turn) * fraction;
        joint.scale += (goal.scale - joint.scale) * fraction;
    }
    return pose;
}

Pose Animation::at(float time) const {
    // The slack lets time 0.6667 reach a key at 0.67, and the test below then returns that key
    // unblended.
    const auto next = keys.upper_bound(time + kKeySlack);
    if (next == keys.begin()) return next->second;
    const auto& [start, pose] = *std::prev(next);
    const bool last = next == keys.end();
    if (time <= start + kKeySlack || (last && !loop)) return pose;
    const float end = last ? 1 : next->first;
    return Pose::between(pose, (last ? keys.begin() : next)->second, (time - start) / (end - start));
}

Pose Animation::frame(int index, int count) const {
    // Four frames fall at 0, 0.25, 0.5 and 0.75 in a loop, otherwise at 0, 1/3, 2/3 and 1.
    const int steps = loop ? count : count - 1;
    return at(steps > 0 ? static_cast<float>(index) / static_cast<float>(steps) : 0);
}

}  // namespace bake
