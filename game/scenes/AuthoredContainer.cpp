#include "game/scenes/AuthoredContainer.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/core/CubeObject.h"
#include "game/core/ToysRotator.h"
#include "game/tutorial/TutorialCubes.h"

namespace unstack {

namespace {

using Json = nlohmann::json;

struct Fault {
    std::string text;
};

const Json& Member(const Json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) throw Fault{where + ": missing \"" + name + "\""};
    return *it;
}

std::int32_t Int(const Json& value, const std::string& where) {
    if (!value.is_number_integer()) throw Fault{where + ": not an integer"};
    const auto v = value.get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) throw Fault{where + ": out of range"};
    return static_cast<std::int32_t>(v);
}

float Float(const Json& value, const std::string& where) {
    if (!value.is_number()) throw Fault{where + ": not a number"};
    return value.get<float>();
}

AuthoredContainer::Cube ParseCube(const Json& cube, const std::string& where) {
    if (!cube.is_object()) throw Fault{where + ": not an object"};
    AuthoredContainer::Cube out;
    const Json& position = Member(cube, "Position", where);
    if (!position.is_array() || position.size() != 3)
        throw Fault{where + ".Position: three integers expected"};
    out.Position = {Int(position[0], where + ".Position"), Int(position[1], where + ".Position"),
                    Int(position[2], where + ".Position")};
    const Json& voxel = Member(cube, "voxelData", where);
    if (!voxel.is_object()) throw Fault{where + ".voxelData: not an object"};
    const auto field = [&](const char* name) {
        auto it = voxel.find(name);
        return it == voxel.end() ? 0 : Int(*it, where + ".voxelData." + name);
    };
    out.voxelData = {field("id"), field("x"), field("y"), field("z")};
    const Json& direction = Member(cube, "direction", where);
    const auto type =
        direction.is_string() ? ParseCubeDirectionType(direction.get<std::string>()) : std::nullopt;
    if (!type) throw Fault{where + ".direction: one of TOP, BOTTOM, LEFT, RIGHT, FRONT, BACK expected"};
    out.direction = *type;
    return out;
}

AuthoredContainer Parse(const Json& doc) {
    if (!doc.is_object()) throw Fault{"not a JSON object"};
    AuthoredContainer c;
    const Json& rotation = Member(doc, "rotation", "rotation");
    if (!rotation.is_array() || rotation.size() != 3) throw Fault{"rotation: three Euler angles expected"};
    c.rotation = {Float(rotation[0], "rotation[0]"), Float(rotation[1], "rotation[1]"),
                  Float(rotation[2], "rotation[2]")};
    if (auto it = doc.find("scale"); it != doc.end()) c.scale = Float(*it, "scale");
    if (auto it = doc.find("material"); it != doc.end()) {
        if (!it->is_string()) throw Fault{"material: a material name expected"};
        c.material = it->get<std::string>();
    }
    const Json& cubes = Member(doc, "cubes", "cubes");
    if (!cubes.is_array() || cubes.empty()) throw Fault{"cubes: a non-empty array expected"};
    for (std::size_t i = 0; i < cubes.size(); ++i) {
        const std::string where = "cubes[" + std::to_string(i) + "]";
        AuthoredContainer::Cube cube = ParseCube(cubes[i], where);
        for (const auto& other : c.cubes) {
            if (other.Position == cube.Position) throw Fault{where + ": a second cube in the same cell"};
        }
        c.cubes.push_back(cube);
    }
    if (auto it = doc.find("tutorialCubes"); it != doc.end()) {
        if (!it->is_array()) throw Fault{"tutorialCubes: an array of cube indices expected"};
        for (const Json& index : *it) {
            const std::int32_t i = Int(index, "tutorialCubes");
            if (i < 0 || static_cast<std::size_t>(i) >= c.cubes.size()) {
                throw Fault{"tutorialCubes: there is no cube " + std::to_string(i)};
            }
            c.tutorialCubes.push_back(i);
        }
    }
    return c;
}

}  // namespace

AuthoredContainer::ReadResult AuthoredContainer::Read(const engine::TextAsset& asset) {
    ReadResult result;
    try {
        result.container = Parse(Json::parse(asset.text));
    } catch (const Fault& fault) {
        result.error = "Authored container \"" + asset.name + "\": " + fault.text;
    } catch (const Json::exception& e) {
        result.error = "Authored container \"" + asset.name + "\": not valid JSON (" + e.what() + ")";
    }
    return result;
}

engine::ViewTemplate AuthoredContainer::MakeTemplate(engine::ViewTemplate cubeSample) const {
    return [data = *this, cubeSample = std::move(cubeSample)](engine::Node& root) {
        root.SetLocalRotation(engine::EulerDegrees(data.rotation));
        root.SetLocalScale(engine::Vec3(data.scale));
        root.AddComponent<ToysRotator>().target = root.GetHandle();
        std::vector<CubeObject*> built;
        for (const Cube& c : data.cubes) {
            engine::Node& view = root.CreateChild("Cube");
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
            if (static_cast<std::size_t>(i) < built.size()) {
                lesson.Cubes.emplace_back(built[static_cast<std::size_t>(i)]);
            }
        }
    };
}

}  // namespace unstack
