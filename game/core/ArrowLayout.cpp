#include "game/core/ArrowLayout.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace unstack {

namespace {

using D = CubeDirectionType;

std::size_t Index(std::int32_t x, std::int32_t y, std::int32_t z, const LevelShapeDataDimension& g) {
    return (static_cast<std::size_t>(x) * static_cast<std::size_t>(g.height) + static_cast<std::size_t>(y)) *
               static_cast<std::size_t>(g.depth) +
           static_cast<std::size_t>(z);
}

}  // namespace

ArrowLayout ArrowLayout::ForShape(const LevelShapeData& shape, bool* odd) {
    LevelShapeDataDimension grown;
    if (!shape.dimension.empty()) {
        grown = shape.dimension.front();
        grown.width += 1;
        grown.height += 1;
        grown.depth += 1;
    }
    const std::size_t built = shape.voxels.size() / 2 * 2;
    if (odd != nullptr) *odd = built != shape.voxels.size();
    std::vector<Cell> cells;
    cells.reserve(built);
    for (std::size_t i = 0; i < built; ++i) cells.push_back({shape.voxels[i].x, shape.voxels[i].y, shape.voxels[i].z});
    return ArrowLayout(grown, cells);
}

ArrowLayout::ArrowLayout(const LevelShapeDataDimension& grown, const std::vector<Cell>& occupied)
    : grown_(grown), cells_(occupied) {
    std::sort(cells_.begin(), cells_.end(),
              [](const Cell& a, const Cell& b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); });
    cells_.erase(std::unique(cells_.begin(), cells_.end(),
                             [](const Cell& a, const Cell& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }),
                 cells_.end());

    // Which cube sits in each cell, to count blockers once.
    constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> grid(static_cast<std::size_t>(grown.width) * static_cast<std::size_t>(grown.height) *
                                        static_cast<std::size_t>(grown.depth),
                                    kEmpty);
    for (std::uint32_t i = 0; i < cells_.size(); ++i) grid[Index(cells_[i].x, cells_[i].y, cells_[i].z, grown)] = i;
    const auto occupiedAt = [&](std::int32_t x, std::int32_t y, std::int32_t z) {
        return x >= 0 && y >= 0 && z >= 0 && x < grown.width && y < grown.height && z < grown.depth &&
               grid[Index(x, y, z, grown)] != kEmpty;
    };

    blockers_.resize(cells_.size());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        for (D d : kAllCubeDirections) {
            const GridOffset s = DirectionOffset(d);
            std::int32_t count = 0;
            for (std::int32_t x = cells_[i].x + s.x, y = cells_[i].y + s.y, z = cells_[i].z + s.z;
                 x >= 0 && y >= 0 && z >= 0 && x < grown.width && y < grown.height && z < grown.depth;
                 x += s.x, y += s.y, z += s.z) {
                if (occupiedAt(x, y, z)) ++count;
            }
            blockers_[i][static_cast<std::size_t>(d)] = count;
        }
    }

    // The three line passes of the collision fix: along z (BACK wins over FRONT), along y (TOP over
    // BOTTOM) and along x (RIGHT over LEFT). Lines are independent of one another and each pass
    // touches only its own two directions, so only the walking order within a line matters.
    const auto buildPass = [&](Pass& pass, D mark, D turned, auto lineKey, auto along) {
        pass.mark = mark;
        pass.turned = turned;
        pass.order.resize(cells_.size());
        for (std::uint32_t i = 0; i < cells_.size(); ++i) pass.order[i] = i;
        std::stable_sort(pass.order.begin(), pass.order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return std::make_pair(lineKey(cells_[a]), along(cells_[a])) <
                   std::make_pair(lineKey(cells_[b]), along(cells_[b]));
        });
        for (std::size_t k = 0; k < pass.order.size(); ++k) {
            if (k == 0 || lineKey(cells_[pass.order[k]]) != lineKey(cells_[pass.order[k - 1]])) {
                pass.lineStarts.push_back(static_cast<std::uint32_t>(k));
            }
        }
    };
    buildPass(
        passes_[0], D::BACK, D::FRONT, [](const Cell& c) { return std::make_pair(c.x, c.y); },
        [](const Cell& c) { return c.z; });
    buildPass(
        passes_[1], D::TOP, D::BOTTOM, [](const Cell& c) { return std::make_pair(c.x, c.z); },
        [](const Cell& c) { return c.y; });
    buildPass(
        passes_[2], D::RIGHT, D::LEFT, [](const Cell& c) { return std::make_pair(c.z, c.y); },
        [](const Cell& c) { return c.x; });
}

void ArrowLayout::FixCollisions(std::vector<CubeDirectionType>& directions) const {
    for (const Pass& pass : passes_) {
        const std::size_t lines = pass.lineStarts.size();
        for (std::size_t line = 0; line < lines; ++line) {
            const std::size_t begin = pass.lineStarts[line];
            const std::size_t end = line + 1 < lines ? pass.lineStarts[line + 1] : pass.order.size();
            bool marked = false;
            for (std::size_t k = begin; k < end; ++k) {
                CubeDirectionType& d = directions[pass.order[k]];
                if (d == pass.mark) {
                    marked = true;
                } else if (marked && d == pass.turned) {
                    d = pass.mark;
                }
            }
        }
    }
}

void ArrowLayout::Build(std::int32_t seed, std::vector<CubeDirectionType>& directions) const {
    directions.resize(cells_.size());
    SeededRandom random(seed);
    for (auto& d : directions) d = kTypes[static_cast<std::size_t>(random.Next(0, 6))];
    FixCollisions(directions);
}

std::int32_t ArrowLayout::Total(const std::vector<CubeDirectionType>& directions) const {
    std::int32_t total = 0;
    for (std::size_t i = 0; i < directions.size(); ++i) total += blockers_[i][static_cast<std::size_t>(directions[i])];
    return total;
}

ArrowLayout::SearchResult ArrowLayout::Search(std::int32_t levelNumber, std::int32_t previousSeed) const {
    const bool hardest = levelNumber > 5;
    std::int32_t bestHigh = 0;
    std::int32_t bestLow = std::numeric_limits<std::int32_t>::max();
    SearchResult high{previousSeed, 0};
    SearchResult low{previousSeed, 0};
    std::vector<CubeDirectionType> directions;
    for (std::int32_t seed = 1; seed <= kSeeds; ++seed) {
        Build(seed, directions);
        const std::int32_t total = Total(directions);
        // Strict comparisons: among equal totals the smallest seed stays.
        if (hardest) {
            if (total > bestHigh) {
                bestHigh = total;
                high = {seed, total};
            }
        } else if (total < bestLow) {
            bestLow = total;
            low = {seed, total};
        }
    }
    SearchResult result = hardest ? high : low;
    if (result.seed == previousSeed) {
        Build(previousSeed, directions);
        result.total = Total(directions);
    }
    return result;
}

}  // namespace unstack
