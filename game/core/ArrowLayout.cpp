#include "game/core/ArrowLayout.h"

#include <algorithm>
#include <cstring>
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

// The collision fix walks every grid line in increasing coordinate: once a cube facing up the line
// (BACK along z, TOP along y, RIGHT along x) has been met, every later cube facing back down it is
// turned around. Each direction belongs to one line of its cube, and every earlier cube of any of
// its lines comes earlier in visiting order, so the fix can follow the draws cube by cube.
//
// The step runs half a million times per level on random arrows, so it is written without
// branches (a branch on a random arrow is a coin toss for the processor): each draw is a row of
// masks, and choices are made with bit operations.
struct Draw {
    std::uint32_t direction;  // the drawn direction's value
    std::uint32_t flip;       // direction ^ flip is what it becomes once its line is marked
    std::uint32_t line;       // 0 along z, 1 along y, 2 along x
    std::uint32_t alongZ;     // all ones for a line along z
    std::uint32_t marks;      // 1 when it faces up its line
};

constexpr Draw MakeDraw(D direction, std::uint32_t line, bool marks, D turned) {
    const auto d = static_cast<std::uint32_t>(direction);
    return {d, d ^ static_cast<std::uint32_t>(turned), line, line == 0 ? ~0u : 0u, marks ? 1u : 0u};
}

constexpr std::array<Draw, 6> kDraws = {{
    MakeDraw(D::TOP, 1, true, D::TOP),
    MakeDraw(D::BACK, 0, true, D::BACK),
    MakeDraw(D::LEFT, 2, false, D::RIGHT),
    MakeDraw(D::FRONT, 0, false, D::BACK),
    MakeDraw(D::RIGHT, 2, true, D::RIGHT),
    MakeDraw(D::BOTTOM, 1, false, D::TOP),
}};

static_assert([] {
    for (std::size_t i = 0; i < 6; ++i) {
        if (kDraws[i].direction != static_cast<std::uint32_t>(ArrowLayout::kTypes[i])) return false;
    }
    return true;
}());

// Next(0, 6) is the integer part of raw * (1 / (2^31 - 1)) * 6 in double precision, which grows
// with the raw draw; so it equals the number of these thresholds the draw reaches. Comparing
// integers is cheaper than the two conversions and two products of the generator's own form,
// and gives the same index for every draw.
std::array<std::int32_t, 5> DrawThresholds() {
    const auto index = [](std::int32_t raw) {
        return static_cast<std::int64_t>(raw * (1.0 / 2147483647.0) * static_cast<double>(6));
    };
    std::array<std::int32_t, 5> thresholds{};
    for (std::int64_t k = 1; k <= 5; ++k) {
        std::int32_t low = 0;
        std::int32_t high = SeededRandom::kModulus - 1;
        while (low < high) {
            const std::int32_t mid = low + (high - low) / 2;
            if (index(mid) >= k) {
                high = mid;
            } else {
                low = mid + 1;
            }
        }
        thresholds[static_cast<std::size_t>(k - 1)] = low;
    }
    return thresholds;
}

const std::array<std::int32_t, 5> kDrawThresholds = DrawThresholds();

}  // namespace

std::int32_t ArrowLayout::DrawIndex(std::int32_t raw) {
    std::int32_t index = 0;
    for (const std::int32_t t : kDrawThresholds) index += raw >= t ? 1 : 0;
    return index;
}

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
    for (std::size_t i = 0; i < built; ++i)
        cells.push_back({shape.voxels[i].x, shape.voxels[i].y, shape.voxels[i].z});
    return ArrowLayout(grown, cells);
}

ArrowLayout::ArrowLayout(const LevelShapeDataDimension& grown, const std::vector<Cell>& occupied)
    : grown_(grown), cells_(occupied) {
    const auto inside = [&grown](std::int32_t x, std::int32_t y, std::int32_t z) {
        return x >= 0 && y >= 0 && z >= 0 && x < grown.width && y < grown.height && z < grown.depth;
    };
    cells_.erase(
        std::remove_if(cells_.begin(), cells_.end(), [&](const Cell& c) { return !inside(c.x, c.y, c.z); }),
        cells_.end());
    std::sort(cells_.begin(), cells_.end(),
              [](const Cell& a, const Cell& b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); });
    cells_.erase(
        std::unique(cells_.begin(), cells_.end(),
                    [](const Cell& a, const Cell& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }),
        cells_.end());

    std::vector<bool> occupiedCells(static_cast<std::size_t>(grown.width) *
                                        static_cast<std::size_t>(grown.height) *
                                        static_cast<std::size_t>(grown.depth),
                                    false);
    for (const Cell& c : cells_) occupiedCells[Index(c.x, c.y, c.z, grown)] = true;

    const auto w = static_cast<std::uint32_t>(std::max(grown.width, 0));
    const auto h = static_cast<std::uint32_t>(std::max(grown.height, 0));
    const auto d = static_cast<std::uint32_t>(std::max(grown.depth, 0));
    const std::size_t lineSlots = static_cast<std::size_t>(w) * d + static_cast<std::size_t>(h) * d;
    markSlots_ = lineSlots + cells_.size();
    lines_.reserve(cells_.size());
    startsLineAlongZ_.resize(cells_.size());
    blockers_.resize(cells_.size());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const auto x = static_cast<std::uint32_t>(cells_[i].x);
        const auto y = static_cast<std::uint32_t>(cells_[i].y);
        const auto z = static_cast<std::uint32_t>(cells_[i].z);
        lines_.push_back({static_cast<std::uint32_t>(lineSlots + i), x * d + z, w * d + y * d + z});
        startsLineAlongZ_[i] = i == 0 || cells_[i - 1].x != cells_[i].x || cells_[i - 1].y != cells_[i].y;
        for (D dir : kAllCubeDirections) {
            const GridOffset s = DirectionOffset(dir);
            std::int32_t count = 0;
            for (std::int32_t cx = cells_[i].x + s.x, cy = cells_[i].y + s.y, cz = cells_[i].z + s.z;
                 inside(cx, cy, cz); cx += s.x, cy += s.y, cz += s.z) {
                if (occupiedCells[Index(cx, cy, cz, grown)]) ++count;
            }
            blockers_[i][static_cast<std::size_t>(dir)] = count;
        }
    }
}

std::int32_t ArrowLayout::Run(std::int32_t seed, CubeDirectionType* out,
                              std::vector<std::uint16_t>& marks) const {
    marks.assign(markSlots_, 0);
    SeededRandom random(seed);
    std::int32_t total = 0;
    // The mark of the current line along z. Consecutive cubes share it, and a mark stored in memory
    // and read back by the very next cube would make every such pair wait on the store.
    std::uint32_t alongZ = 0;
    // Plain pointers and values in locals: the stores below could otherwise alias the vectors'
    // own fields, and the compiler would reload them for every cube.
    const auto* lines = lines_.data();
    const auto* starts = startsLineAlongZ_.data();
    const auto* blockers = blockers_.data();
    std::uint16_t* slots = marks.data();
    const std::array<std::int32_t, 5> t = kDrawThresholds;
    const std::size_t n = cells_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t raw = random.NextRaw();
        const auto index = static_cast<std::size_t>((raw >= t[0]) + (raw >= t[1]) + (raw >= t[2]) +
                                                    (raw >= t[3]) + (raw >= t[4]));
        const Draw& draw = kDraws[index];
        alongZ &= starts[i] ^ 1u;
        std::uint16_t& slot = slots[lines[i][draw.line]];
        const std::uint32_t mark = (alongZ & draw.alongZ) | (slot & ~draw.alongZ);
        const std::uint32_t final = draw.direction ^ (draw.flip & (0u - mark));
        const std::uint32_t marked = mark | draw.marks;
        slot = static_cast<std::uint16_t>(marked);
        alongZ = (marked & draw.alongZ) | (alongZ & ~draw.alongZ);
        total += blockers[i][final];
        if (out != nullptr) out[i] = static_cast<CubeDirectionType>(final);
    }
    return total;
}

std::int32_t ArrowLayout::Build(std::int32_t seed, std::vector<CubeDirectionType>& directions) const {
    directions.resize(cells_.size());
    std::vector<std::uint16_t> marks;
    return Run(seed, directions.data(), marks);
}

std::int32_t ArrowLayout::Total(const std::vector<CubeDirectionType>& directions) const {
    std::int32_t total = 0;
    for (std::size_t i = 0; i < directions.size() && i < blockers_.size(); ++i) {
        total += blockers_[i][static_cast<std::size_t>(directions[i])];
    }
    return total;
}

ArrowLayout::SearchResult ArrowLayout::Search(std::int32_t levelNumber, std::int32_t previousSeed) const {
    const bool hardest = levelNumber > 5;
    std::int32_t bestHigh = 0;
    std::int32_t bestLow = std::numeric_limits<std::int32_t>::max();
    SearchResult high{previousSeed, 0};
    SearchResult low{previousSeed, 0};
    std::vector<std::uint16_t> marks;
    for (std::int32_t seed = 1; seed <= kSeeds; ++seed) {
        const std::int32_t total = Run(seed, nullptr, marks);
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
    if (result.seed == previousSeed) result.total = Run(previousSeed, nullptr, marks);
    return result;
}

}  // namespace unstack
