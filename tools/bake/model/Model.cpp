/*
 * Reads YAML layers into a flat Model: parts that point to their parent by index, with materials,
 * poses and animations beside them. ModelReader first gathers all layers, so that a later one can
 * hang parts on an earlier one, move its joints or replace its entries. It then adds the parts
 * from the roots down, and each copy brings along its children and what other layers hang on it.
 * The names collected on the way are what joints, poses and animations are checked against, so
 * those have to be read last.
 */
#include "tools/bake/model/Model.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace bake {
namespace {

constexpr char kTwin = '~';  ///< Ends the name of a mirrored copy.
constexpr char kBoth = '*';  ///< In a pose: the part and its mirrored copy.

float readFloat(const Source& source) {
    return static_cast<float>(source.real());
}

/// Two numbers, or one that stands for both.
Vec2 readPair(const Source& source) {
    if (source.isScalar()) return Vec2(readFloat(source));
    if (source.size() != 2) source.fail("expected one number or two");
    return {readFloat(source.at(0)), readFloat(source.at(1))};
}

Mat4 translation(Vec3 by) {
    return glm::translate(Mat4(1), by);
}

/// Gives a cone or a capsule its radii and lays it from its offset to its `to`.
void stretch(const Source& source, Vec2 radii, Part& part) {
    if (!source.has("to")) source.fail("this shape needs 'to', the point where it ends");
    const Vec3 from = readVec3(source["offset"]), to = readVec3(source["to"]);
    const float length = glm::distance(from, to);
    // Checked before the division below, which would otherwise give a direction of NaNs.
    if (length <= 0) source["to"].fail("the shape has no length");
    const Vec3 z = (to - from) / length;
    // The helper axis must not be parallel to z, or the cross product would be zero and could not
    // be normalized. A shape that points along y therefore uses the x axis instead.
    const Vec3 x = glm::normalize(glm::cross(std::abs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z));
    part.shape.half = {radii, length / 2};
    // The shape's own z axis is laid along the line and its centre halfway. From (0, 0, 0) to (0,
    // 0, 10) with radius 2, half is (2, 2, 5) and the centre (0, 0, 5).
    part.shapePlacement = translation((from + to) / 2.f) * Mat4(Mat3(x, glm::cross(z, x), z));
}

// Fills in the part's role, shape and cuts. The first shape key found, in the order of the tests
// below, decides; a part with none of them is a joint, which only carries others.
void readShape(const Source& source, Part& part) {
    Shape& shape = part.shape;
    part.role = source["paint"].flag(false) ? Part::Role::kPaint : Part::Role::kSolid;
    // This holds for boxes, balls and dots. stretch replaces it with a placement that already
    // includes the offset.
    part.shapePlacement = translation(readVec3(source["offset"]));
    shape.round = static_cast<float>(source["round"].real(0));
    if (source.has("box")) {
        // A box is given by its full size and halved here, while a ball is given by its radii,
        // which are kept as they are.
        shape.half = readVec3(source["box"]) / 2.f;
    } else if (source.has("ball")) {
        shape.kind = Shape::Kind::kEllipsoid;
        shape.half = readVec3(source["ball"]);
        if (glm::any(glm::lessThanEqual(shape.half, Vec3(0)))) source["ball"].fail("a radius must be above 0");
    } else if (source.has("cylinder") || source.has("cone")) {
        // A cylinder is a cone whose single number readPair uses for both radii.
        shape.kind = Shape::Kind::kCone;
        stretch(source, readPair(source[source.has("cone") ? "cone" : "cylinder"]), part);
    } else if (source.has("capsule")) {
        shape.kind = Shape::Kind::kCapsule;
        stretch(source, readPair(source["capsule"]), part);
    } else if (source.has("dot")) {
        part.role = Part::Role::kDot;
        part.dotSize = glm::ivec2(readPair(source["dot"]));
        if (source.has("shift")) part.dotShift = glm::ivec2(readPair(source["shift"]));
    } else {
        part.role = Part::Role::kJoint;
    }
    // The cuts come after the shape because they need its final placement.
    for (const Source& cut : source["cut"].items()) {
        if (cut.size() != 4) cut.fail("a cut is [x, y, z, distance]");
        const Vec3 normal{readFloat(cut.at(0)), readFloat(cut.at(1)), readFloat(cut.at(2))};
        if (normal == Vec3(0)) cut.fail("a cut needs a direction");
        // A vector times a matrix multiplies by the transpose, which for a pure rotation is the
        // inverse, so the direction goes from the part's space into the shape's. Normalizing first
        // makes the length of the direction irrelevant: [0, 0, 2, 5] cuts like [0, 0, 1, 5].
        shape.cuts.emplace_back(glm::normalize(normal) * Mat3(part.shapePlacement), readFloat(cut.at(3)));
    }
}

Mat4 mirrorMatrix(const Source& axis) {
    const size_t index = std::string("xyz").find(axis.text());
    // The size has to be tested as well, since find also succeeds for an empty text and for "xy".
    if (axis.text().size() != 1 || index == std::string::npos) axis.fail("mirror is x, y or z");
    Mat4 matrix(1);
    // Negates one column: for "y", the point (1, 2, 3) goes to (1, -2, 3).
    matrix[static_cast<int>(index)] *= -1;
    return matrix;
}

/// Reads a model from its layers: the bases first, then the model itself.
class ModelReader {
public:
    ModelReader(std::vector<Source> layers, const Palette& palette) : layers_(std::move(layers)), palette_(palette) {}

    // Works once for each reader, as the model is moved out at the end. The order is fixed:
    // gather, then parts, then whatever refers to parts by name.
    Model read() {
        for (const Source& layer : layers_) gather(layer);
        for (const Source& part : grafts_[""]) addPart(part, {});
        for (const auto& [joint, parts] : grafts_) {
            // The entry "" is there even when no layer has a root part, and its list may then be
            // empty, so it must be skipped before front() is used.
            if (!joint.empty()) requirePart(joint, parts.front());
        }
        for (const auto& [joint, at] : jointPlaces_) requirePart(joint, at);
        for (const auto& [name, pose] : poses_) model_.poses[name] = readPose(pose);
        for (const auto& [name, animation] : animations_) model_.animations[name] = readAnimation(animation);
        return std::move(model_);
    }

private:
    /// What a part takes from the one that it hangs on.
    struct Inherited {
        // An index into the model's parts; -1 marks a root.
        int parent = -1;
        std::string material;
        bool twin = false;
        int depth = 0;
    };
    // Limits the nesting of parts and the chain of named poses, so that a loop in the source ends
    // in an error and not in endless recursion.
    static constexpr int kMaxDepth = 32;

    // Parts add up over the layers, while a material, joint, pose or animation of a later layer
    // replaces an earlier one of the same name.
    void gather(const Source& layer) {
        for (auto& [name, material] : readMaterials(layer["materials"], palette_)) model_.materials[name] = material;
        for (const Source& part : layer["parts"].items()) grafts_[part["on"].text("")].push_back(part);
        for (const auto& entry : layer["joints"].entries()) jointPlaces_[entry.key] = entry.value;
        for (const auto& entry : layer["poses"].entries()) poses_[entry.key] = entry.value;
        for (const auto& entry : layer["animations"].entries()) animations_[entry.key] = entry.value;
    }

    void requirePart(const std::string& name, const Source& place) const {
        if (!names_.count(name)) place.fail("no part is named '" + name + "'");
    }

    /// A material that is written out on a part joins the model's under a name of its own.
    std::string materialName(const Source& source) {
        // The number is the index that the part is about to get, so the name is unique. This
        // relies on addCopy asking for the material before it adds the part.
        std::string name = source.isMap() ? "#" + std::to_string(model_.parts.size()) : source.text();
        // A name that the model doesn't define is read as a palette colour and kept under that
        // name for the next part that uses it.
        if (!model_.materials.count(name)) model_.materials[name] = Material::read(source, palette_);
        return name;
    }

    void addPart(const Source& source, const Inherited& from) {
        source.allowKeys({"name",     "on",       "at",     "turn",    "scale", "offset", "to",    "box",
                          "ball",     "cylinder", "cone",   "capsule", "dot",   "shift",  "round", "cut",
                          "material", "paint",    "mirror", "repeat",  "when",  "unless", "snap",  "parts"});
        if (from.depth > kMaxDepth) source.fail("this part hangs on itself");
        // A place under "joints" in any layer wins over the part's own "at".
        const auto moved = jointPlaces_.find(source["name"].text(""));
        const Vec3 at = readVec3(moved == jointPlaces_.end() ? source["at"] : moved->second);
        // Applied from right to left: the part is scaled, then turned, then moved.
        const Mat4 rest =
            glm::scale(translation(at) * turnMatrix(readVec3(source["turn"])), readVec3(source["scale"], Vec3(1)));
        const Source repeat = source["repeat"];
        if (repeat) repeat.allowKeys({"count", "step", "turn"});
        for (int i = 0; i < (repeat ? repeat["count"].integer() : 1); ++i) {
            const auto times = static_cast<float>(i);
            // The repeat's turn and step act on the part already in place, so the turn swings it
            // about its parent's origin. With a count of 3 and a step of [4, 0, 0] the copies are
            // shifted by 0, 4 and 8.
            const Mat4 placement = i == 0 ? rest
                                          : translation(readVec3(repeat["step"]) * times) *
                                                turnMatrix(readVec3(repeat["turn"]) * times) * rest;
            addCopy(source, placement, from);
            if (!source.has("mirror")) continue;
            Inherited twin = from;
            twin.twin = true;
            // The mirror comes last, so it works across the parent's plane and not the part's own.
            // The flag is handed down, which gives the children of the copy twin names too.
            addCopy(source, mirrorMatrix(source["mirror"]) * placement, twin);
        }
    }

    // Adds one part and then everything below it: its own "parts" and what the layers hang on it
    // by name.
    void addCopy(const Source& source, const Mat4& placement, const Inherited& from) {
        const std::string name = source["name"].text("");
        Part part;
        part.name = from.twin && !name.empty() ? name + kTwin : name;
        part.parent = from.parent;
        part.placement = placement;
        part.material = source.has("material") ? materialName(source["material"]) : from.material;
        part.when = readNames(source["when"]);
        part.unless = readNames(source["unless"]);
        part.snap = source["snap"].flag(false);
        readShape(source, part);
        if (part.role != Part::Role::kJoint && part.material.empty()) source.fail("this part has no material");

        // Made before the part is added and moved from: the size is still its index, and its
        // material can still be read.
        const Inherited down{static_cast<int>(model_.parts.size()), part.material, from.twin, from.depth + 1};
        names_.insert(part.name);
        const auto grafted = name.empty() ? grafts_.end() : grafts_.find(name);
        // Parts hung on "arm" go on both sides. Those on "arm~" go on the mirrored copy alone, and
        // those on "arm'" on the first side alone.
        const auto oneSided = name.empty() ? grafts_.end() : grafts_.find(name + (from.twin ? kTwin : '\''));
        // The part goes in before its children, so a parent always has a lower index than they
        // have.
        model_.parts.push_back(std::move(part));
        for (const Source& child : source["parts"].items()) addPart(child, down);
        for (const auto& graft : {grafted, oneSided}) {
            if (graft == grafts_.end()) continue;
            // Records the name as the graft wrote it, so that "arm'" passes the check in read
            // though no part carries that name.
            names_.insert(graft->first);
            for (const Source& child : graft->second) addPart(child, down);
        }
    }

    static JointPose readJointPose(const Source& source) {
        // A bare list is the turn alone, with no move and a scale of 1.
        if (source.isList()) return {Vec3(0), readVec3(source), Vec3(1)};
        source.allowKeys({"move", "turn", "scale"});
        return {readVec3(source["move"]), readVec3(source["turn"]), readVec3(source["scale"], Vec3(1))};
    }

    // A text stands for another pose by name, and a map may start from a "base", itself a name or
    // a map. The depth grows with each name that is followed, so two poses based on each other
    // fail after kMaxDepth steps.
    Pose readPose(const Source& source, int depth = 0) const {
        if (source.isScalar()) {
            const auto named = poses_.find(source.text());
            if (named == poses_.end()) source.fail("no pose is named '" + source.text() + "'");
            if (depth > kMaxDepth) source.fail("this pose is based on itself");
            return readPose(named->second, depth + 1);
        }
        // The base is read first so that the pose's own keys replace its joints one by one. Its
        // tags are replaced as a whole.
        Pose pose = source.has("base") ? readPose(source["base"], depth) : Pose{};
        for (const auto& [key, value] : source.entries()) {
            if (key == "base") continue;
            if (key == "tags") {
                const auto tags = readNames(value);
                pose.tags = {tags.begin(), tags.end()};
                continue;
            }
            const bool both = key.ends_with(kBoth);
            const std::string name = both ? key.substr(0, key.size() - 1) : key;
            requirePart(name, value);
            pose.joints[name] = readJointPose(value);
            // "arm*" gives "arm" and "arm~" the same numbers; nothing is mirrored here.
            if (both) pose.joints[name + kTwin] = pose.joints[name];
        }
        return pose;
    }

    Animation readAnimation(const Source& source) const {
        source.allowKeys({"loop", "keys"});
        Animation animation;
        animation.loop = source["loop"].flag(false);
        for (const auto& [key, pose] : source["keys"].entries()) {
            char* end = nullptr;
            const float time = std::strtof(key.c_str(), &end);
            // Rejects text after the number, as in "0.5s". The range is written as a negated test
            // so that NaN, which fails every comparison, is refused as well.
            if (*end != 0 || !(time >= 0 && time <= 1)) pose.fail("a key's time is a number from 0 to 1");
            animation.keys[time] = readPose(pose);
        }
        if (animation.keys.empty()) source.fail("an animation needs keys");
        return animation;
    }

    std::vector<Source> layers_;
    const Palette& palette_;
    std::map<std::string, std::vector<Source>> grafts_;  ///< By the part that they are `on`; "" for the roots.
    std::map<std::string, Source> jointPlaces_, poses_, animations_;
    std::set<std::string> names_;
    Model model_;
};

}  // namespace

Vec3 readVec3(const Source& source, Vec3 fallback) {
    // The fallback is for a missing value only; one of the wrong size is an error.
    if (!source) return fallback;
    if (source.isScalar()) return Vec3(readFloat(source));
    if (source.size() != 3) source.fail("expected one number or three");
    return {readFloat(source.at(0)), readFloat(source.at(1)), readFloat(source.at(2))};
}

std::vector<std::string> readNames(const Source& source) {
    if (source.isScalar()) return {source.text()};
    std::vector<std::string> names;
    for (const Source& item : source.items()) names.push_back(item.text());
    return names;
}

// Reads a colour name, or a map that takes a colour and changes how it is used. For a map it calls
// itself on "color" and then lays the map's other keys over the result.
Material Material::read(const Source& source, const Palette& palette) {
    Material material;
    if (source.isMap()) {
        source.allowKeys({"color", "darkest", "lightest", "dither"});
        material = read(source["color"], palette);
        material.darkest = source["darkest"].integer(material.darkest);
        material.lightest = source["lightest"].integer(material.lightest);
        material.dither = source["dither"].flag(false);
        // Both limits may be 0, so the range always includes 0.
        if (material.darkest > 0 || material.lightest < 0) source.fail("darkest is 0 or less, lightest 0 or more");
        return material;
    }
    std::string name = source.text();
    material.glow = name.ends_with('!');
    // The mark has to go before the palette lookups, which expect the bare name.
    if (material.glow) name.pop_back();
    const Color color = palette.color(name, source.where());
    // The ramp's name is what stands before the dot: "red.2" belongs to "red". Without a dot find
    // returns npos and substr keeps the whole name.
    material.ramp = palette.ramp(name.substr(0, name.find('.')), source.where());
    const auto& steps = material.ramp.colors;
    // The shade is the position of the colour within its ramp.
    material.shade = static_cast<int>(std::find(steps.begin(), steps.end(), color) - steps.begin());
    return material;
}

Materials readMaterials(const Source& source, const Palette& palette) {
    Materials materials;
    for (const auto& [name, material] : source.entries()) materials[name] = Material::read(material, palette);
    return materials;
}

Model Model::read(const Source& source, const Palette& palette, const std::vector<Source>& bases) {
    std::vector<Source> layers = bases;
    // The model's own source goes last, so its entries win over those of the bases.
    layers.push_back(source);
    return ModelReader(std::move(layers), palette).read();
}

}  // namespace bake
