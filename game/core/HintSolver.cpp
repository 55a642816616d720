#include "game/core/HintSolver.h"

#include <optional>

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "game/core/SeededRandom.h"

namespace unstack {

namespace {

// TOP/BOTTOM, LEFT/RIGHT and FRONT/BACK are neighbouring values.
constexpr std::uint32_t OppositeDir(std::uint32_t dir) {
    return dir ^ 1u;
}
static_assert(static_cast<std::uint32_t>(Opposite(CubeDirectionType::TOP)) ==
              OppositeDir(static_cast<std::uint32_t>(CubeDirectionType::TOP)));
static_assert(static_cast<std::uint32_t>(Opposite(CubeDirectionType::FRONT)) ==
              OppositeDir(static_cast<std::uint32_t>(CubeDirectionType::FRONT)));
static_assert(static_cast<std::uint32_t>(Opposite(CubeDirectionType::RIGHT)) ==
              OppositeDir(static_cast<std::uint32_t>(CubeDirectionType::RIGHT)));

std::string CellText(const HintSolver::Cell& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}

// A turned set as its sorted cube indices; the key only spreads them over buckets.
struct TurnedSet {
    std::vector<std::uint32_t> cubes;
    std::uint64_t key = 0;
    friend bool operator==(const TurnedSet& a, const TurnedSet& b) { return a.cubes == b.cubes; }
};
struct TurnedSetHash {
    std::size_t operator()(const TurnedSet& s) const { return static_cast<std::size_t>(s.key); }
};

}  // namespace

struct HintSolver::Search {
    std::size_t budget = 0;
    std::size_t nodes = 0;
    bool stopped = false;
    std::vector<std::uint32_t> queue;
    // Turned sets already searched at this depth: the order of turns does not matter.
    std::unordered_set<TurnedSet, TurnedSetHash> visited;
    std::vector<std::size_t> found;
};

HintSolver::HintSolver(const LevelShapeDataDimension& grown, std::vector<Cell> cells,
                       std::vector<CubeDirectionType> directions)
    : cells_(std::move(cells)), directions_(std::move(directions)) {
    const auto inside = [&grown](std::int32_t x, std::int32_t y, std::int32_t z) {
        return x >= 0 && y >= 0 && z >= 0 && x < grown.width && y < grown.height && z < grown.depth;
    };
    const auto index = [&grown](std::int32_t x, std::int32_t y, std::int32_t z) {
        return (static_cast<std::size_t>(x) * static_cast<std::size_t>(grown.height) +
                static_cast<std::size_t>(y)) *
                   static_cast<std::size_t>(grown.depth) +
               static_cast<std::size_t>(z);
    };
    if (cells_.size() != directions_.size()) {
        fault_ = std::to_string(cells_.size()) + " cubes but " + std::to_string(directions_.size()) +
                 " directions";
    } else if (cells_.size() >= std::numeric_limits<std::uint32_t>::max()) {
        fault_ = "too many cubes";
    }
    const bool gridOk = grown.width > 0 && grown.height > 0 && grown.depth > 0;
    std::vector<std::uint32_t> occupied;
    constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();
    if (fault_.empty() && !cells_.empty()) {
        if (!gridOk) {
            fault_ = "the grid has no cells";
        } else {
            occupied.assign(static_cast<std::size_t>(grown.width) * static_cast<std::size_t>(grown.height) *
                                static_cast<std::size_t>(grown.depth),
                            kEmpty);
        }
    }
    for (std::size_t i = 0; fault_.empty() && i < cells_.size(); ++i) {
        const Cell& c = cells_[i];
        if (!IsValid(directions_[i])) {
            fault_ = "cube " + std::to_string(i) + " at " + CellText(c) + " has no valid direction";
        } else if (!inside(c.x, c.y, c.z)) {
            fault_ = "cube " + std::to_string(i) + " at " + CellText(c) + " lies outside the grid";
        } else if (occupied[index(c.x, c.y, c.z)] != kEmpty) {
            fault_ = "cubes " + std::to_string(occupied[index(c.x, c.y, c.z)]) + " and " + std::to_string(i) +
                     " share the cell " + CellText(c);
        } else {
            occupied[index(c.x, c.y, c.z)] = static_cast<std::uint32_t>(i);
        }
    }
    if (!fault_.empty()) {
        cells_.clear();
        directions_.clear();
    }

    // The cubes on each ray never change; only which of them are still present does.
    rayStart_.reserve(cells_.size() * 6 + 1);
    for (const Cell& c : cells_) {
        for (std::uint32_t dir = 0; dir < 6; ++dir) {
            rayStart_.push_back(static_cast<std::uint32_t>(rays_.size()));
            const GridOffset s = DirectionOffset(static_cast<CubeDirectionType>(dir));
            for (std::int32_t x = c.x + s.x, y = c.y + s.y, z = c.z + s.z; inside(x, y, z);
                 x += s.x, y += s.y, z += s.z) {
                const std::uint32_t other = occupied[index(x, y, z)];
                if (other != kEmpty) rays_.push_back(other);
            }
        }
    }
    rayStart_.push_back(static_cast<std::uint32_t>(rays_.size()));

    SeededRandom random(0x5eed);
    keys_.resize(cells_.size());
    for (auto& key : keys_) {
        key = (static_cast<std::uint64_t>(random.NextRaw()) << 33) ^
              (static_cast<std::uint64_t>(random.NextRaw()) << 11) ^
              static_cast<std::uint64_t>(random.NextRaw());
    }
}

std::uint32_t HintSolver::Dir(const State& s, std::size_t cube) const {
    const auto dir = static_cast<std::uint32_t>(directions_[cube]);
    return s.turned[cube] != 0 ? OppositeDir(dir) : dir;
}

const std::uint32_t* HintSolver::RayBegin(std::size_t cube, std::uint32_t dir) const {
    return rays_.data() + rayStart_[cube * 6 + dir];
}

const std::uint32_t* HintSolver::RayEnd(std::size_t cube, std::uint32_t dir) const {
    return rays_.data() + rayStart_[cube * 6 + dir + 1];
}

std::uint32_t HintSolver::CountPresent(const State& s, std::size_t cube, std::uint32_t dir) const {
    std::uint32_t count = 0;
    for (const std::uint32_t* p = RayBegin(cube, dir); p != RayEnd(cube, dir); ++p) count += s.present[*p];
    return count;
}

HintSolver::State HintSolver::Start(const std::vector<std::size_t>& turned) const {
    State s;
    const std::size_t n = cells_.size();
    s.present.assign(n, 1);
    s.turned.assign(n, 0);
    for (std::size_t cube : turned) {
        if (cube < n) s.turned[cube] = 1;
    }
    s.blocked.resize(n);
    s.left = n;
    std::vector<std::uint32_t> queue;
    for (std::size_t i = 0; i < n; ++i) {
        s.blocked[i] = static_cast<std::uint32_t>(RayEnd(i, Dir(s, i)) - RayBegin(i, Dir(s, i)));
        if (s.blocked[i] == 0) queue.push_back(static_cast<std::uint32_t>(i));
    }
    Settle(s, queue);
    return s;
}

void HintSolver::Settle(State& s, std::vector<std::uint32_t>& queue) const {
    while (!queue.empty()) {
        const std::uint32_t cube = queue.back();
        queue.pop_back();
        if (s.present[cube] == 0) continue;
        s.present[cube] = 0;
        --s.left;
        // A cube in direction d from this one has it in its path iff it faces back along d.
        for (std::uint32_t dir = 0; dir < 6; ++dir) {
            const std::uint32_t facing = OppositeDir(dir);
            for (const std::uint32_t* p = RayBegin(cube, dir); p != RayEnd(cube, dir); ++p) {
                if (s.present[*p] != 0 && Dir(s, *p) == facing && --s.blocked[*p] == 0) queue.push_back(*p);
            }
        }
    }
}

void HintSolver::Turn(State& s, std::size_t cube, std::vector<std::uint32_t>& queue) const {
    s.turned[cube] ^= 1;
    s.blocked[cube] = CountPresent(s, cube, Dir(s, cube));
    if (s.blocked[cube] == 0) {
        queue.push_back(static_cast<std::uint32_t>(cube));
        Settle(s, queue);
    }
}

bool HintSolver::ClearsWithoutHints() const {
    return Start().left == 0;
}

bool HintSolver::ClearsWith(const std::vector<std::size_t>& turned) const {
    return Start(turned).left == 0;
}

std::vector<std::uint32_t> HintSolver::SmallCycle(const State& s) const {
    const std::size_t n = cells_.size();
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    // Every stuck cube waits for the nearest present cube in its path; following those waits from
    // any cube runs into a cycle. Of the cycles so found, the shortest.
    std::vector<std::uint32_t> next(n, kNone);
    for (std::size_t i = 0; i < n; ++i) {
        if (s.present[i] == 0) continue;
        const std::uint32_t dir = Dir(s, i);
        for (const std::uint32_t* p = RayBegin(i, dir); p != RayEnd(i, dir); ++p) {
            if (s.present[*p] != 0) {
                next[i] = *p;
                break;
            }
        }
    }
    std::vector<std::uint32_t> walk(n, kNone);  // which walk reached a cube first
    std::vector<std::uint32_t> best;
    for (std::size_t start = 0; start < n; ++start) {
        if (s.present[start] == 0 || walk[start] != kNone) continue;
        std::uint32_t at = static_cast<std::uint32_t>(start);
        while (at != kNone && walk[at] == kNone) {
            walk[at] = static_cast<std::uint32_t>(start);
            at = next[at];
        }
        if (at == kNone || walk[at] != start) continue;  // ran into an earlier walk: no new cycle
        std::vector<std::uint32_t> cycle{at};
        for (std::uint32_t c = next[at]; c != at; c = next[c]) cycle.push_back(c);
        if (best.empty() || cycle.size() < best.size()) best = std::move(cycle);
        if (best.size() == 2) break;  // two cubes facing each other: none shorter
    }
    if (best.size() <= 2) return best;

    // A short cycle may use a cube that is not the nearest in the path; on a small leftover a
    // search from every cube finds the shortest.
    constexpr std::size_t kSmallLeftover = 96;
    if (s.left > kSmallLeftover) return best;
    std::vector<std::uint32_t> parent(n), depth(n);
    std::vector<std::uint32_t> frontier, following;
    for (std::size_t start = 0; start < n; ++start) {
        if (s.present[start] == 0) continue;
        std::fill(depth.begin(), depth.end(), kNone);
        depth[start] = 0;
        frontier.assign(1, static_cast<std::uint32_t>(start));
        bool closed = false;
        for (std::uint32_t level = 0; !closed && !frontier.empty() && level + 1 < best.size(); ++level) {
            following.clear();
            for (std::uint32_t u : frontier) {
                const std::uint32_t dir = Dir(s, u);
                for (const std::uint32_t* p = RayBegin(u, dir); p != RayEnd(u, dir) && !closed; ++p) {
                    if (s.present[*p] == 0) continue;
                    if (*p == start) {
                        std::vector<std::uint32_t> cycle;
                        for (std::uint32_t c = u; c != start; c = parent[c]) cycle.push_back(c);
                        cycle.push_back(static_cast<std::uint32_t>(start));
                        best = std::move(cycle);
                        closed = true;
                    } else if (depth[*p] == kNone) {
                        depth[*p] = level + 1;
                        parent[*p] = u;
                        following.push_back(*p);
                    }
                }
                if (closed) break;
            }
            frontier.swap(following);
        }
        if (best.size() == 2) break;
    }
    return best;
}

std::size_t HintSolver::LowerBound(const State& s, std::size_t limit, bool pairsFirst) const {
    const std::size_t n = cells_.size();
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint8_t> used(n, 0);
    std::vector<std::uint32_t> next(n, kNone);
    std::vector<std::uint32_t> walk(n, kNone);
    std::size_t count = 0;
    if (pairsFirst) {
        // Cubes on one line facing each other wait for each other: a cycle of two, the shortest.
        for (std::size_t i = 0; i < n; ++i) {
            if (s.present[i] == 0 || used[i] != 0) continue;
            const std::uint32_t dir = Dir(s, i);
            for (const std::uint32_t* p = RayBegin(i, dir); p != RayEnd(i, dir); ++p) {
                if (s.present[*p] == 0 || used[*p] != 0 || Dir(s, *p) != OppositeDir(dir)) continue;
                if (s.turned[i] != 0 && s.turned[*p] != 0) return std::numeric_limits<std::size_t>::max();
                used[i] = used[*p] = 1;
                if (++count > limit) return count;
                break;
            }
        }
    }
    // Each round follows every remaining cube to the nearest remaining cube it waits for; the
    // cycles of that are disjoint. Their cubes are then set aside and the next round looks again.
    for (std::uint32_t round = 0;; ++round) {
        for (std::size_t i = 0; i < n; ++i) {
            next[i] = kNone;
            if (s.present[i] == 0 || used[i] != 0) continue;
            const std::uint32_t dir = Dir(s, i);
            for (const std::uint32_t* p = RayBegin(i, dir); p != RayEnd(i, dir); ++p) {
                if (s.present[*p] != 0 && used[*p] == 0) {
                    next[i] = *p;
                    break;
                }
            }
        }
        std::fill(walk.begin(), walk.end(), kNone);
        bool found = false;
        for (std::size_t start = 0; start < n; ++start) {
            if (next[start] == kNone || walk[start] != kNone) continue;
            std::uint32_t at = static_cast<std::uint32_t>(start);
            while (at != kNone && walk[at] == kNone) {
                walk[at] = static_cast<std::uint32_t>(start);
                at = next[at];
            }
            if (at == kNone || walk[at] != start) continue;
            bool turnable = false;
            std::uint32_t c = at;
            do {
                used[c] = 1;
                turnable = turnable || s.turned[c] == 0;
                c = next[c];
            } while (c != at);
            if (!turnable) return std::numeric_limits<std::size_t>::max();
            found = true;
            if (++count > limit) return count;
        }
        if (!found) return count;
    }
}

std::size_t HintSolver::CyclesBound(const State& s, std::size_t limit) const {
    const std::size_t first = LowerBound(s, limit, false);
    if (first > limit) return first;
    return std::max(first, LowerBound(s, limit, true));
}

bool HintSolver::Deepen(Search& search, const State& s, std::size_t depthLeft) const {
    if (search.nodes >= search.budget) {
        search.stopped = true;
        return false;
    }
    ++search.nodes;
    if (s.left == 0) {
        search.found.clear();
        for (std::size_t i = 0; i < s.turned.size(); ++i) {
            if (s.turned[i] != 0) search.found.push_back(i);
        }
        return true;
    }
    if (depthLeft == 0 || CyclesBound(s, depthLeft) > depthLeft) return false;
    // Some cube of every cycle must turn; one already turned is never turned back. The turns that
    // clear the most go first, so a search with room to spare finds a way soon.
    struct Child {
        State state;
        std::uint32_t cube;
    };
    std::vector<Child> children;
    for (const std::uint32_t cube : SmallCycle(s)) {
        if (s.turned[cube] != 0) continue;
        Child child{s, cube};
        Turn(child.state, cube, search.queue);
        TurnedSet key;
        for (std::size_t i = 0; i < child.state.turned.size(); ++i) {
            if (child.state.turned[i] != 0) {
                key.cubes.push_back(static_cast<std::uint32_t>(i));
                key.key ^= keys_[i];
            }
        }
        if (!search.visited.insert(std::move(key)).second) continue;
        children.push_back(std::move(child));
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const Child& a, const Child& b) { return a.state.left < b.state.left; });
    for (const Child& child : children) {
        if (Deepen(search, child.state, depthLeft - 1)) return true;
        if (search.stopped) return false;
    }
    return false;
}

std::size_t HintSolver::CarefulChoice(const State& s, std::vector<std::uint32_t>& queue) const {
    const std::size_t n = cells_.size();
    std::size_t best = n;
    std::size_t bestFreed = 0;
    for (std::size_t c = 0; c < n; ++c) {
        if (s.present[c] == 0) continue;
        if (CountPresent(s, c, OppositeDir(Dir(s, c))) != 0) continue;
        // Every cube that leaves once this one is turned: itself and all it frees, in a chain.
        State after = s;
        Turn(after, c, queue);
        const std::size_t freed = s.left - after.left;
        if (best == n || freed > bestFreed) {
            bestFreed = freed;
            best = c;
        }
    }
    if (best != n) return best;
    // Every turned path is blocked too: the turn that leaves the fewest in the way. (On a grid one
    // of the outermost cubes always has a free way along its axis, so this is a safety net rather
    // than a path the search takes.)
    std::uint32_t fewest = std::numeric_limits<std::uint32_t>::max();
    for (std::size_t c = 0; c < n; ++c) {
        if (s.present[c] == 0 || s.turned[c] != 0) continue;
        const std::uint32_t count = CountPresent(s, c, OppositeDir(Dir(s, c)));
        if (count < fewest) {
            fewest = count;
            best = c;
        }
    }
    return best;  // n when nothing is left to turn that was not turned already
}

std::optional<std::size_t> HintSolver::NextCarefulTurn() const {
    const State s = Start();
    if (s.left == 0) return std::nullopt;
    std::vector<std::uint32_t> queue;
    const std::size_t choice = CarefulChoice(s, queue);
    if (choice == cells_.size()) return std::nullopt;
    return choice;
}

std::size_t HintSolver::CarefulBound(std::vector<std::size_t>* turned) const {
    State s = Start();
    std::vector<std::uint32_t> queue;
    const std::size_t n = cells_.size();
    while (s.left > 0) {
        const std::size_t best = CarefulChoice(s, queue);
        if (best == n) break;
        Turn(s, best, queue);
    }
    std::size_t count = 0;
    if (turned != nullptr) turned->clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (s.turned[i] == 0) continue;
        ++count;
        if (turned != nullptr) turned->push_back(i);
    }
    // Unreachable on valid input (see above); never report a count that does not clear.
    if (s.left > 0) return std::numeric_limits<std::size_t>::max();
    return count;
}

SolveResult HintSolver::Solve(std::size_t nodeBudget) const {
    SolveResult result;
    result.cubes = cells_.size();
    const State start = Start();
    if (start.left == 0) {
        result.clearsWithoutHints = true;
        result.exact = true;
        return result;
    }
    std::vector<std::size_t> boundTurned;
    CarefulBound(&boundTurned);
    // A turn the level clears without is a hint wasted: drop those, last first.
    for (std::size_t k = boundTurned.size(); k-- > 0;) {
        std::vector<std::size_t> without = boundTurned;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(k));
        if (ClearsWith(without)) boundTurned = std::move(without);
    }
    const std::size_t bound = boundTurned.size();
    result.hints = bound;
    result.turned = boundTurned;
    result.lowerBound = std::max<std::size_t>(1, std::min(bound, CyclesBound(start, bound)));

    // Up from the lower bound: the first depth with a way is the answer. Half the budget goes
    // here; the rest searches down from the best count so far, which on a large level finds
    // better ways long before it could prove the answer.
    Search search;
    search.budget = nodeBudget / 2 + nodeBudget % 2;
    const auto finish = [&](bool exact) {
        result.exact = exact || result.lowerBound >= result.hints;
        if (result.exact) result.lowerBound = result.hints;
        result.nodes = search.nodes;
        return result;
    };
    for (; result.lowerBound < result.hints; ++result.lowerBound) {
        search.visited.clear();
        if (Deepen(search, start, result.lowerBound)) {
            result.hints = search.found.size();
            result.turned = search.found;
            return finish(true);
        }
        if (search.stopped) break;
    }
    if (result.lowerBound >= result.hints) return finish(true);

    search.budget = nodeBudget;
    search.stopped = false;
    while (result.lowerBound < result.hints) {
        search.visited.clear();
        if (Deepen(search, start, result.hints - 1)) {
            result.hints = search.found.size();
            result.turned = search.found;
        } else if (search.stopped) {
            return finish(false);
        } else {
            result.lowerBound = result.hints;  // no way with fewer
        }
    }
    return finish(true);
}

}  // namespace unstack
