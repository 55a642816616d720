/*
 * Turns the JSON text of a level shape into a checked record, or into one line of text saying what
 * is wrong with it. Control runs from the size limit through parsing to the extent and then the
 * voxels, and stops at the first fault. The voxel step relies on the extent having been stored in
 * the shape, so that order is fixed. Each step returns false after leaving its message in a shared
 * fault string, which is prefixed with the asset's name at the end. A shape that failed halfway is
 * dropped, so a caller gets either a complete shape or a fault.
 */
#include "game/core/LevelShapeReader.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/content/ContentText.h"

namespace unstack {
namespace {

using Json = nlohmann::json;

std::string Quoted(std::string_view text) {
    return engine::QuoteForLine(text);
}

std::string Cell(std::int32_t x, std::int32_t y, std::int32_t z) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

// Describes a value that should have been a 32-bit integer. Numbers are shown as written;
// other values only by kind, since a string may hold anything.
std::string Found(const Json& value) {
    if (value.is_number()) return value.dump();
    return std::string(value.type_name());
}

// Reads `name` of `object` into `out`: absent reads 0; anything but an integer in 32-bit range
// is a fault, described in `fault`.
bool ReadInt(const Json& object, const char* name, std::string_view where, std::int32_t& out,
             std::string& fault) {
    // Callers check that `object` is a JSON object first: on any other kind `find` gives `end()`,
    // and every member would quietly read as 0.
    const auto it = object.find(name);
    if (it == object.end()) {
        out = 0;
        return true;
    }
    const Json& value = *it;
    bool inRange = false;
    // Unsigned must be tested first, because `is_number_integer()` is true for unsigned values
    // too. Read as signed, 18446744073709551615 would wrap to -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        inRange = v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        if (inRange) out = static_cast<std::int32_t>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        inRange =
            v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
        if (inRange) out = static_cast<std::int32_t>(v);
    }
    // A number written as 3.0 is stored as a float, matches neither branch and is refused here, as
    // are strings and null. `out` then keeps its earlier value.
    if (!inRange) {
        fault = Quoted(name) + " of " + std::string(where) + " is not a 32-bit integer (found " +
                Found(value) + ")";
    }
    return inRange;
}

// Serves one read: it keeps a reference to the asset, which must outlive it, and the fault of the
// step that failed.
class Reader {
public:
    explicit Reader(const engine::TextAsset& asset) : asset_(asset) {}

    ShapeReadResult Run() {
        LevelShapeData shape;
        if (!Parse(shape)) {
            return {std::nullopt, "Level shape " + (asset_.name.empty() ? "(unnamed)" : Quoted(asset_.name)) +
                                      ": " + fault_};
        }
        return {std::move(shape), {}};
    }

private:
    // Returns false so that a step can record its message and leave in one statement.
    bool Fail(std::string fault) {
        fault_ = std::move(fault);
        return false;
    }

    bool Parse(LevelShapeData& shape) {
        // Checked before parsing, so an oversized text never costs the memory of a JSON tree.
        if (asset_.text.size() > LevelShapeReader::kMaxTextBytes) {
            return Fail("the text is " + std::to_string(asset_.text.size()) + " bytes, more than " +
                        std::to_string(LevelShapeReader::kMaxTextBytes));
        }
        engine::JsonParse parsed = engine::ParseJson(asset_.text);
        if (!parsed.Ok()) return Fail(std::move(parsed.fault));
        const Json& root = parsed.value;
        if (!root.is_object()) return Fail("the text is not a JSON object (found " + Found(root) + ")");
        return ReadDimension(root, shape) && ReadVoxels(root, shape);
    }

    bool ReadDimension(const Json& root, LevelShapeData& shape) {
        const auto it = root.find("dimension");
        if (it == root.end()) return Fail("missing \"dimension\" array");
        if (!it->is_array()) return Fail("\"dimension\" is not an array (found " + Found(*it) + ")");
        if (it->empty()) return Fail("\"dimension\" has no element");
        // Only the first record is used; later ones are not even looked at.
        const Json& first = it->front();
        if (!first.is_object()) return Fail("dimension[0] is not an object (found " + Found(first) + ")");

        LevelShapeDataDimension extent;
        std::string fault;
        // The `||` chain stops at the first bad member, so `fault` describes that one and is not
        // overwritten by a later one.
        if (!ReadInt(first, "width", "dimension[0]", extent.width, fault) ||
            !ReadInt(first, "height", "dimension[0]", extent.height, fault) ||
            !ReadInt(first, "depth", "dimension[0]", extent.depth, fault)) {
            return Fail(std::move(fault));
        }
        // This range check has to precede the cell count below, where adding 1 to an unchecked
        // 2147483647 would overflow.
        for (auto [name, value] : {std::pair{"width", extent.width}, std::pair{"height", extent.height},
                                   std::pair{"depth", extent.depth}}) {
            if (value < 0 || value > LevelShapeReader::kMaxExtent) {
                return Fail(std::string("dimension[0] ") + name + " " + std::to_string(value) +
                            " is outside 0.." + std::to_string(LevelShapeReader::kMaxExtent));
            }
        }
        // The first factor is widened to 64 bits, which carries the whole product along. An extent
        // of (2, 3, 4) spans 3 * 4 * 5 = 60 cells.
        const std::int64_t cells = std::int64_t{extent.width + 1} * (extent.height + 1) * (extent.depth + 1);
        if (cells > LevelShapeReader::kMaxCells) {
            return Fail("the extent " + Cell(extent.width, extent.height, extent.depth) + " spans " +
                        std::to_string(cells) + " cells, more than " +
                        std::to_string(LevelShapeReader::kMaxCells));
        }
        // Stored as read, as largest indices; growing it to lengths is left to whoever builds the
        // grid.
        shape.dimension.push_back(extent);
        return true;
    }

    bool ReadVoxels(const Json& root, LevelShapeData& shape) {
        const auto it = root.find("voxels");
        if (it == root.end()) return Fail("missing \"voxels\" array");
        if (!it->is_array()) return Fail("\"voxels\" is not an array (found " + Found(*it) + ")");

        const LevelShapeDataDimension extent = shape.dimension.front();
        const std::size_t w = static_cast<std::size_t>(extent.width) + 1;
        const std::size_t h = static_cast<std::size_t>(extent.height) + 1;
        const std::size_t d = static_cast<std::size_t>(extent.depth) + 1;
        // 1 + the index of the voxel that holds each cell, 0 for none: names both of a clashing pair.
        std::vector<std::uint32_t> owner;

        // Capped because the array's length comes from the text, while voxels in distinct cells
        // cannot outnumber the cells.
        shape.voxels.reserve(std::min(it->size(), static_cast<std::size_t>(LevelShapeReader::kMaxCells)));
        std::string fault;
        for (std::size_t index = 0; index < it->size(); ++index) {
            const Json& item = (*it)[index];
            const std::string where = "voxel " + std::to_string(index);
            if (!item.is_object()) return Fail(where + " is not an object (found " + Found(item) + ")");
            LevelShapeDataVoxel voxel;
            if (!ReadInt(item, "id", where, voxel.id, fault) || !ReadInt(item, "x", where, voxel.x, fault) ||
                !ReadInt(item, "y", where, voxel.y, fault) || !ReadInt(item, "z", where, voxel.z, fault)) {
                return Fail(std::move(fault));
            }
            // The upper bounds are inclusive: with a width of 2, x may be 0, 1 or 2.
            if (voxel.x < 0 || voxel.x > extent.width || voxel.y < 0 || voxel.y > extent.height ||
                voxel.z < 0 || voxel.z > extent.depth) {
                return Fail(where + " at " + Cell(voxel.x, voxel.y, voxel.z) + " is outside the grid 0.." +
                            std::to_string(extent.width) + " x 0.." + std::to_string(extent.height) +
                            " x 0.." + std::to_string(extent.depth));
            }
            // Allocated at the first voxel that is inside the grid, so an empty array costs
            // nothing. The grid has at least one cell, so this happens once.
            if (owner.empty()) owner.assign(w * h * d, 0);
            // z runs fastest, then y, then x. With an extent of (2, 3, 4), h is 4 and d is 5, so
            // voxel (1, 2, 3) lands at (1 * 4 + 2) * 5 + 3 = 33, and the far corner at 59, the
            // last of 60.
            const std::size_t cell =
                (static_cast<std::size_t>(voxel.x) * h + static_cast<std::size_t>(voxel.y)) * d +
                static_cast<std::size_t>(voxel.z);
            if (owner[cell] != 0) {
                return Fail("voxels " + std::to_string(owner[cell] - 1) + " and " + std::to_string(index) +
                            " share the cell " + Cell(voxel.x, voxel.y, voxel.z));
            }
            // Distinct cells bound the count by kMaxCells, so the index fits.
            owner[cell] = static_cast<std::uint32_t>(index + 1);
            shape.voxels.push_back(voxel);
        }
        return true;
    }

    const engine::TextAsset& asset_;
    std::string fault_;
};

}  // namespace

ShapeReadResult LevelShapeReader::Read(const engine::TextAsset& asset) {
    return Reader(asset).Run();
}

// Keeps one all-zero extent record, so code that takes `dimension[0]` still finds one: a grid of a
// single cell with no voxels.
LevelShapeData LevelShapeReader::EmptyShape() {
    LevelShapeData shape;
    shape.dimension.push_back({});
    return shape;
}

}  // namespace unstack
