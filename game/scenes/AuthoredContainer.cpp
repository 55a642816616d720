/*
 * Turns the JSON text of a hand-laid container into checked data, and that data into a scene
 * template. Read first refuses text that is too long or does not parse, then lets Parser walk the
 * document member by member. A failed check throws a Fault naming the member, which Read catches
 * and turns into the error line, so a result holds either a whole container or an error, not a
 * half-filled one. MakeTemplate works from the data alone and can build the nodes at a later time.
 */
#include "game/scenes/AuthoredContainer.h"

#include <cmath>
#include <limits>
#include <set>
#include <tuple>

#include "engine/content/ContentSource.h"
#include "engine/content/ContentText.h"
#include "engine/scene/Node.h"
#include "game/core/LevelShapeReader.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/ToysRotator.h"
#include "game/tutorial/TutorialCubes.h"

namespace unstack {

namespace {

using Json = nlohmann::json;

// The first fault met, with the member it lies in; thrown inside Parse only and caught in Read.
struct Fault {
    std::string text;
};

// Describes a value for an error line and keeps it short: numbers and booleans as written, strings
// up to 40 bytes quoted, longer ones by their length, and arrays, objects and null by type name
// only.
std::string Found(const Json& value) {
    if (value.is_number() || value.is_boolean()) return value.dump();
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        return text.size() <= 40 ? engine::QuoteForLine(text)
                                 : "a string of " + std::to_string(text.size()) + " bytes";
    }
    return std::string(value.type_name());
}

// Being noreturn lets Int end on a call to it without a return value, and lets callers use a
// checked value straight afterwards.
[[noreturn]] void Fail(const std::string& where, const std::string& reason) {
    throw Fault{where + ": " + reason};
}

// An empty `where` means the top level, and the member's own name then stands as the location, as
// in `cubes: missing "cubes"`. Inside a cube it reads `cubes[2]: missing "Position"`. The result
// refers into `object`, which must outlive it.
const Json& Member(const Json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) Fail(where.empty() ? name : where, "missing \"" + std::string(name) + "\"");
    return *it;
}

std::string Cell(const engine::IVec3& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}

// Unsigned and signed values are compared in their own 64-bit type before narrowing, so 3000000000
// is refused instead of wrapping to a negative number. A value written as 1.0 is a floating-point
// number, matches neither branch and fails too.
std::int32_t Int(const Json& value, const std::string& where) {
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <=
            static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int32_t>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v);
    }
    Fail(where, "must be a 32-bit integer (found " + Found(value) + ")");
}

// A finite number within [-bound, bound], or above 0 as well when `positive`.
float Float(const Json& value, const std::string& where, float bound, bool positive) {
    if (!value.is_number()) Fail(where, "must be a number (found " + Found(value) + ")");
    const auto v = value.get<double>();
    // Compared as double, before narrowing to float. With `positive` and a bound of 10, 10 passes
    // while 0 and 10.5 fail.
    const bool inRange = positive ? (v > 0.0 && v <= bound) : (v >= -bound && v <= bound);
    if (!std::isfinite(v) || !inRange) {
        const std::string range = positive ? "greater than 0 and at most " + Json(bound).dump()
                                           : "within " + Json(-bound).dump() + ".." + Json(bound).dump();
        Fail(where, "must be " + range + " (found " + value.dump() + ")");
    }
    return static_cast<float>(v);
}

class Parser {
public:
    explicit Parser(std::optional<LevelShapeDataDimension> grid) {
        if (grid) {
            // These are the highest allowed coordinates, not counts: a width of 4 accepts x from 0
            // to 4. Without a grid the default limit of max_ stays.
            max_ = {grid->width, grid->height, grid->depth};
            gridName_ = "the level's grid";
        }
    }

    // Rotation and cubes are required; scale, material and tutorialCubes may be absent and then
    // keep the struct's defaults. The cubes must be read before tutorialCubes, whose indices are
    // checked against them.
    AuthoredContainer Parse(const Json& doc) {
        if (!doc.is_object()) Fail("the text", "must be a JSON object (found " + Found(doc) + ")");
        AuthoredContainer c;
        const Json& rotation = Member(doc, "rotation", {});
        if (!rotation.is_array() || rotation.size() != 3)
            Fail("rotation", "must be three Euler angles (found " + Found(rotation) + ")");
        for (int axis = 0; axis < 3; ++axis) {
            c.rotation[axis] =
                Float(rotation[static_cast<std::size_t>(axis)], "rotation[" + std::to_string(axis) + "]",
                      AuthoredContainer::kMaxAngle, false);
        }
        if (auto it = doc.find("scale"); it != doc.end())
            c.scale = Float(*it, "scale", AuthoredContainer::kMaxScale, true);
        if (auto it = doc.find("material"); it != doc.end()) {
            if (!it->is_string()) Fail("material", "must be a material name (found " + Found(*it) + ")");
            c.material = it->get<std::string>();
        }
        const Json& cubes = Member(doc, "cubes", {});
        if (!cubes.is_array() || cubes.empty())
            Fail("cubes", "must be a non-empty array (found " + Found(cubes) + ")");
        std::set<std::tuple<int, int, int>> taken;
        for (std::size_t i = 0; i < cubes.size(); ++i) {
            const std::string where = "cubes[" + std::to_string(i) + "]";
            AuthoredContainer::Cube cube = ParseCube(cubes[i], where);
            // emplace reports false when the cell is already in the set, which is how a second
            // cube in one cell is found without comparing all pairs.
            if (!taken.emplace(cube.Position.x, cube.Position.y, cube.Position.z).second)
                Fail(where + ".Position", "a second cube in the cell " + Cell(cube.Position));
            c.cubes.push_back(cube);
        }
        if (auto it = doc.find("tutorialCubes"); it != doc.end()) {
            if (!it->is_array())
                Fail("tutorialCubes", "must be an array of cube indices (found " + Found(*it) + ")");
            for (std::size_t k = 0; k < it->size(); ++k) {
                const std::string where = "tutorialCubes[" + std::to_string(k) + "]";
                const std::int32_t index = Int((*it)[k], where);
                // With 3 cubes, the indices 0 to 2 pass. Repeated indices are accepted and kept in
                // their order.
                if (index < 0 || static_cast<std::size_t>(index) >= c.cubes.size())
                    Fail(where, "there is no cube " + std::to_string(index));
                c.tutorialCubes.push_back(index);
            }
        }
        return c;
    }

private:
    // One coordinate, inside the grid.
    std::int32_t Coordinate(const Json& value, const std::string& where, int axis) {
        const std::int32_t v = Int(value, where);
        if (v < 0 || v > max_[axis]) {
            Fail(where, std::to_string(v) + " is outside " + gridName_ + " (0.." +
                            std::to_string(max_[axis]) + " along " + "xyz"[axis] + ")");
        }
        return v;
    }

    AuthoredContainer::Cube ParseCube(const Json& cube, const std::string& where) {
        if (!cube.is_object()) Fail(where, "must be an object (found " + Found(cube) + ")");
        AuthoredContainer::Cube out;
        const std::string at = where + ".Position";
        const Json& position = Member(cube, "Position", where);
        if (!position.is_array() || position.size() != 3)
            Fail(at, "must be three integers (found " + Found(position) + ")");
        for (int axis = 0; axis < 3; ++axis) {
            out.Position[axis] = Coordinate(position[static_cast<std::size_t>(axis)],
                                            at + "[" + std::to_string(axis) + "]", axis);
        }

        const std::string voxelAt = where + ".voxelData";
        const Json& voxel = Member(cube, "voxelData", where);
        if (!voxel.is_object()) Fail(voxelAt, "must be an object (found " + Found(voxel) + ")");
        // An axis of -1 marks the id, which has no grid limit but must not be negative. A missing
        // member counts as 0, so a cube at (0, 2, 1) may leave out x, while one at (3, 0, 0) that
        // does so fails the comparison with Position below.
        const auto field = [&](const char* name, int axis) -> std::int32_t {
            auto it = voxel.find(name);
            if (it == voxel.end()) return 0;
            const std::string member = voxelAt + "." + name;
            if (axis < 0) {
                const std::int32_t id = Int(*it, member);
                if (id < 0) Fail(member, "must not be negative (found " + std::to_string(id) + ")");
                return id;
            }
            return Coordinate(*it, member, axis);
        };
        out.voxelData = {field("id", -1), field("x", 0), field("y", 1), field("z", 2)};
        // The cube is drawn at its voxel and tapped at its Position: the two must agree.
        const engine::IVec3 drawn{out.voxelData.x, out.voxelData.y, out.voxelData.z};
        if (drawn != out.Position)
            Fail(voxelAt, "the cell " + Cell(drawn) + " is not the cube's Position " + Cell(out.Position));

        const Json& direction = Member(cube, "direction", where);
        // The type is tested first because get on a value that is not a string would throw a JSON
        // exception, which Read does not catch. Both a wrong type and an unknown word end in the
        // same message.
        const auto type =
            direction.is_string() ? ParseCubeDirectionType(direction.get<std::string>()) : std::nullopt;
        if (!type) {
            Fail(where + ".direction",
                 "must be one of TOP, BOTTOM, LEFT, RIGHT, FRONT, BACK (found " + Found(direction) + ")");
        }
        out.direction = *type;
        return out;
    }

    engine::IVec3 max_{LevelShapeReader::kMaxExtent};
    std::string gridName_ = "the largest grid";
};

}  // namespace

AuthoredContainer::ReadResult AuthoredContainer::Read(const engine::TextAsset& asset,
                                                      std::optional<LevelShapeDataDimension> grid) {
    ReadResult result;
    // Escaped once here, since the name opens every error and the error must remain a single line.
    const std::string file = engine::EscapeForLine(asset.name);
    // Checked before parsing, so an oversized text costs no parse.
    if (asset.text.size() > kMaxTextBytes) {
        result.error = file + ": " + engine::ContentSource::TooLarge(asset.text.size(), kMaxTextBytes);
        return result;
    }
    const engine::JsonParse parsed = engine::ParseJson(asset.text);
    if (!parsed.Ok()) {
        result.error = file + ": " + parsed.fault;
        return result;
    }
    // Only Fault is caught, so any check added to Parser must test a value's type before
    // converting it. When Parse throws, the assignment does not happen and the container stays
    // empty.
    try {
        result.container = Parser(grid).Parse(parsed.value);
    } catch (const Fault& fault) {
        result.error = file + ": " + fault.text;
    }
    return result;
}

engine::ViewTemplate AuthoredContainer::MakeTemplate(engine::ViewTemplate cubeSample) const {
    // Captures a copy of the whole container, so the template can run after this object is gone,
    // and more than once.
    return [data = *this, cubeSample = std::move(cubeSample)](engine::Node& root) {
        root.SetLocalRotation(engine::EulerDegrees(data.rotation));
        root.SetLocalScale(engine::Vec3(data.scale));
        root.AddComponent<ToysRotator>().target = root.GetHandle();
        std::vector<CubeObject*> built;
        for (const Cube& c : data.cubes) {
            engine::Node& view = root.CreateChild("Cube");
            // Must run before the lines below, because the CubeObject they fill in comes from the
            // sample.
            cubeSample(view);
            auto* cube = view.GetComponent<CubeObject>();
            if (cube == nullptr) continue;
            if (!data.material.empty()) cube->SetupMaterial({data.material});
            cube->Position = c.Position;
            cube->voxelData = c.voxelData;
            cube->SetType(c.direction);
            built.push_back(cube);
        }
        auto& lesson = root.AddComponent<TutorialCubes>();
        for (int i : data.tutorialCubes) {
            // Read has already checked the indices it parsed, but the struct can also be filled by
            // other code. A negative index becomes a huge unsigned number in the cast and is
            // skipped like one that is too large.
            if (static_cast<std::size_t>(i) < built.size()) {
                lesson.Cubes.emplace_back(built[static_cast<std::size_t>(i)]);
            }
        }
    };
}

}  // namespace unstack
