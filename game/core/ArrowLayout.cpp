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

// The collision fix walks every grid line in increasing coordinate: once a cube facing up the line
// (BACK along z, TOP along y, RIGHT along x) has been met, every later cube facing back down it is
// turned around. Each direction belongs to one line of its cube, and every earlier cube of any of
// its lines comes earlier in visiting order, so the fix can follow the draws cube by cube.
struct Draw {
    std::uint32_t direction;  // the drawn direction's value
    std::uint32_t flip;       // direction ^ flip is what it becomes once its line is marked
    std::uint32_t line;       // 0 along z, 1 along y, 2 along x
    std::uint32_t marks;      // 1 when it faces up its line
};

constexpr Draw MakeDraw(D direction, std::uint32_t line, bool marks, D turned) {
    const auto d = static_cast<std::uint32_t>(direction);
    return {d, d ^ static_cast<std::uint32_t>(turned), line, marks ? 1u : 0u};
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
// with the raw draw; so it equals the number of these thresholds the draw reaches. Integer
// comparisons work on many lanes at once, and give the same index for every draw.
std::array<std::int32_t, 7> DrawThresholds() {
    const auto index = [](std::int32_t raw) {
        return static_cast<std::int64_t>(raw * (1.0 / 2147483647.0) * static_cast<double>(6));
    };
    // thresholds[k] is the first raw draw of index k; index 6 is never reached.
    std::array<std::int32_t, 7> thresholds{};
    thresholds[6] = std::numeric_limits<std::int32_t>::max();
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
        thresholds[static_cast<std::size_t>(k)] = low;
    }
    return thresholds;
}

const std::array<std::int32_t, 7> kDrawThresholds = DrawThresholds();

}  // namespace

std::int32_t ArrowLayout::DrawIndex(std::int32_t raw) {
    std::int32_t index = 0;
    for (std::size_t k = 1; k <= 5; ++k) index += raw >= kDrawThresholds[k] ? 1 : 0;
    return index;
}

ArrowLayout ArrowLayout::ForShape(const LevelShapeData& shape, bool* odd) {
    LevelShapeDataDimension grown;
    if (!shape.dimension.empty()) {
        grown = shape.dimension.front();
        GrowExtent(grown);
    }
    const std::size_t built = BuiltVoxelCount(shape.voxels.size());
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
    // The marks of the lines along y come first (one per x and z), then those along x (one per y and z).
    lineSlots_ = static_cast<std::size_t>(w) * d + static_cast<std::size_t>(h) * d;
    laneCubes_.resize(cells_.size());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const auto x = static_cast<std::uint32_t>(cells_[i].x);
        const auto y = static_cast<std::uint32_t>(cells_[i].y);
        const auto z = static_cast<std::uint32_t>(cells_[i].z);
        LaneCube& cube = laneCubes_[i];
        cube.alongY = x * d + z;
        cube.alongX = w * d + y * d + z;
        cube.startsAlongZ =
            i == 0 || cells_[i - 1].x != cells_[i].x || cells_[i - 1].y != cells_[i].y ? 1u : 0u;
        for (D dir : kAllCubeDirections) {
            const GridOffset s = DirectionOffset(dir);
            std::uint32_t count = 0;
            for (std::int32_t cx = cells_[i].x + s.x, cy = cells_[i].y + s.y, cz = cells_[i].z + s.z;
                 inside(cx, cy, cz); cx += s.x, cy += s.y, cz += s.z) {
                if (occupiedCells[Index(cx, cy, cz, grown)]) ++count;
            }
            cube.blockers[static_cast<std::size_t>(dir)] = count;
        }
    }
}

// One seed on its own, for the layout that gets built: draw, fix and score each cube in turn.
std::int32_t ArrowLayout::Run(std::int32_t seed, std::vector<CubeDirectionType>& directions) const {
    directions.resize(cells_.size());
    std::vector<std::uint8_t> marks(lineSlots_, 0);
    SeededRandom random(seed);
    bool alongZ = false;
    std::int32_t total = 0;
    for (std::size_t i = 0; i < laneCubes_.size(); ++i) {
        const LaneCube& cube = laneCubes_[i];
        const Draw& draw = kDraws[static_cast<std::size_t>(DrawIndex(random.NextRaw()))];
        if (cube.startsAlongZ != 0) alongZ = false;
        std::uint8_t* lineMark = draw.line == 1   ? &marks[cube.alongY]
                                 : draw.line == 2 ? &marks[cube.alongX]
                                                  : nullptr;
        const bool marked = lineMark != nullptr ? *lineMark != 0 : alongZ;
        const std::uint32_t final = marked ? draw.direction ^ draw.flip : draw.direction;
        if (draw.marks != 0) {
            if (lineMark != nullptr) {
                *lineMark = 1;
            } else {
                alongZ = true;
            }
        }
        directions[i] = static_cast<CubeDirectionType>(final);
        total += static_cast<std::int32_t>(cube.blockers[final]);
    }
    return total;
}

namespace {

// Four 32-bit lanes, one seed each. The compiler maps them onto whatever vector registers the
// target has (or plain registers); every operation is on unsigned integers, so the results are
// the same everywhere.
using Lanes = std::uint32_t __attribute__((vector_size(ArrowLayout::kLanes * sizeof(std::uint32_t))));

Lanes All(std::uint32_t value) {
    return Lanes{} + value;
}
// Comparisons give all ones or zero per lane.
template <class Comparison>
Lanes Mask(Comparison comparison) {
    return (Lanes)comparison;
}

}  // namespace

// The search spends its time here. The seeds' generators all step their cursors alike, so kLanes
// of them run side by side, one per lane, through the same cubes: where the single-seed run picks
// its line's mark with one load, the lanes load the marks of all three lines of a cube (the same
// places for every lane) and pick theirs with masks. Every step is the single-seed run's, and a
// test holds the two to the same totals.
std::array<std::int32_t, ArrowLayout::kLanes> ArrowLayout::Totals(std::int32_t firstSeed) const {
    constexpr std::uint32_t kModulus = static_cast<std::uint32_t>(SeededRandom::kModulus);
    std::array<Lanes, 56> table;
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        const SeededRandom generator(firstSeed + static_cast<std::int32_t>(lane));
        for (std::size_t k = 0; k < 56; ++k)
            table[k][lane] = static_cast<std::uint32_t>(generator.Table()[k]);
    }
    std::size_t a = 0;
    std::size_t b = 21;

    // A mark is all ones once its line has met a cube facing up it.
    std::vector<Lanes> marks(lineSlots_, Lanes{});
    Lanes alongZ{};
    Lanes total{};
    std::array<Lanes, 5> thresholds;
    for (std::size_t k = 0; k < 5; ++k)
        thresholds[k] = All(static_cast<std::uint32_t>(kDrawThresholds[k + 1]));

    for (const LaneCube& cube : laneCubes_) {
        if (++a >= 56) a = 1;
        if (++b >= 56) b = 1;
        Lanes raw = table[a] - table[b];
        raw += Mask(raw == kModulus);                    // 2^31 - 1 becomes 2^31 - 2
        raw += All(kModulus) & (Lanes{} - (raw >> 31));  // a negative one gets the modulus added
        table[a] = raw;

        Lanes index{};
        for (const Lanes& threshold : thresholds) index -= Mask(raw >= threshold);
        // The draws in list order: TOP, BACK, LEFT, FRONT, RIGHT, BOTTOM.
        const Lanes top = Mask(index == 0u), back = Mask(index == 1u), left = Mask(index == 2u);
        const Lanes front = Mask(index == 3u), right = Mask(index == 4u), bottom = Mask(index == 5u);
        const Lanes onZ = back | front, onY = top | bottom, onX = left | right;
        const Lanes marksLine = top | back | right;
        const auto& bl = cube.blockers;
        const auto B = [&bl](D d) { return All(bl[static_cast<std::size_t>(d)]); };
        const Lanes asDrawn = (top & B(D::TOP)) | (back & B(D::BACK)) | (left & B(D::LEFT)) |
                              (front & B(D::FRONT)) | (right & B(D::RIGHT)) | (bottom & B(D::BOTTOM));
        const Lanes turned = (onY & B(D::TOP)) | (onZ & B(D::BACK)) | (onX & B(D::RIGHT));

        alongZ &= All(cube.startsAlongZ - 1u);  // a new line along z starts unmarked
        Lanes& alongY = marks[cube.alongY];
        Lanes& alongX = marks[cube.alongX];
        const Lanes mark = (onZ & alongZ) | (onY & alongY) | (onX & alongX);
        total += (asDrawn & ~mark) | (turned & mark);
        alongZ |= onZ & marksLine;
        alongY |= onY & marksLine;
        alongX |= onX & marksLine;
    }
    std::array<std::int32_t, kLanes> totals{};
    for (std::size_t lane = 0; lane < kLanes; ++lane) totals[lane] = static_cast<std::int32_t>(total[lane]);
    return totals;
}

std::int32_t ArrowLayout::Build(std::int32_t seed, std::vector<CubeDirectionType>& directions) const {
    return Run(seed, directions);
}

std::int32_t ArrowLayout::Total(const std::vector<CubeDirectionType>& directions) const {
    std::int32_t total = 0;
    for (std::size_t i = 0; i < directions.size() && i < laneCubes_.size(); ++i) {
        total += static_cast<std::int32_t>(laneCubes_[i].blockers[static_cast<std::size_t>(directions[i])]);
    }
    return total;
}

std::vector<std::int32_t> ArrowLayout::SearchTotals() const {
    std::vector<std::int32_t> totals;
    totals.reserve(kSeeds + kLanes);
    for (std::int32_t seed = 1; seed <= kSeeds; seed += static_cast<std::int32_t>(kLanes)) {
        const auto batch = Totals(seed);
        totals.insert(totals.end(), batch.begin(), batch.end());
    }
    totals.resize(kSeeds);
    return totals;
}

ArrowLayout::SearchResult ArrowLayout::Search(std::int32_t levelNumber, std::int32_t previousSeed) const {
    const bool hardest = levelNumber > 5;
    std::int32_t bestHigh = 0;
    std::int32_t bestLow = std::numeric_limits<std::int32_t>::max();
    SearchResult high{previousSeed, 0};
    SearchResult low{previousSeed, 0};
    const std::vector<std::int32_t> totals = SearchTotals();
    for (std::int32_t seed = 1; seed <= kSeeds; ++seed) {
        const std::int32_t total = totals[static_cast<std::size_t>(seed - 1)];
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
        std::vector<CubeDirectionType> directions;
        result.total = Run(previousSeed, directions);
    }
    return result;
}

}  // namespace unstack
