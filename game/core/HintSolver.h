#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ArrowLayout.h"
#include "game/core/CubeDirectionType.h"
#include "game/core/LevelShapeData.h"

namespace unstack {

// How many hints a level needs when the player only ever taps free cubes. An arrow matters only
// for its own cube's exit and a removal only ever frees paths, so the cubes that can leave form
// one fixpoint, and a set of turned cubes clears the level iff the fixpoint with their arrows
// turned up front is empty: the search works on sets of turned cubes.
struct SolveResult {
    std::size_t cubes = 0;
    bool clearsWithoutHints = false;
    // The fewest hints when `exact`; otherwise the fewest found, an upper bound.
    std::size_t hints = 0;
    bool exact = false;
    // No set of fewer turns clears the level; equals `hints` when `exact`.
    std::size_t lowerBound = 0;
    std::size_t nodes = 0;  // search states visited
    // Indices (in input order) of the cubes to turn for `hints` hints, ascending.
    std::vector<std::size_t> turned;
};

class HintSolver {
public:
    using Cell = ArrowLayout::Cell;

    // `grown` is the grid's lengths (extent + 1, as ArrowLayout gives them); `cells[i]` carries
    // `directions[i]`. Cubes must lie inside the grid, one per cell, with valid directions: check
    // with Fault() first, a faulty input is solved as an empty level.
    HintSolver(const LevelShapeDataDimension& grown, std::vector<Cell> cells,
               std::vector<CubeDirectionType> directions);

    // Empty when the input is usable; otherwise what is wrong with it, naming the cube.
    const std::string& Fault() const { return fault_; }
    std::size_t CubeCount() const { return cells_.size(); }

    // The fewest hints, by iterative deepening over the cubes of a small cycle of "waits for" at
    // each stuck state, cut where the cycles left need more turns than the depth allows. After
    // `nodeBudget` states the search stops and reports the best count it has, an upper bound: the
    // careful player's turns less those the level clears without.
    SolveResult Solve(std::size_t nodeBudget) const;

    // The careful player's count alone: when stuck, turn the cube whose turned path is free and
    // whose leaving frees the most cubes after it, counting every cube that can then leave in a
    // chain (ties: the first in input order); if no turned path is free, the cube whose turned
    // path holds the fewest cubes. Fills `turned` like Solve does (a cube turned twice counts as
    // not turned: the level clears with the net set as well).
    std::size_t CarefulBound(std::vector<std::size_t>* turned = nullptr) const;

    // The cube (in input order) the careful player turns first, once every free cube has left;
    // none when the level clears without a hint.
    std::optional<std::size_t> NextCarefulTurn() const;

    // Whether the cubes can all leave with their arrows as given.
    bool ClearsWithoutHints() const;
    // Whether they can all leave with the arrows of these cubes (input indices) turned.
    bool ClearsWith(const std::vector<std::size_t>& turned) const;

private:
    // Which cubes are still present and, for each, how many present cubes stand in its path.
    struct State {
        std::vector<std::uint8_t> present;
        std::vector<std::uint32_t> blocked;
        std::vector<std::uint8_t> turned;
        std::size_t left = 0;
    };

    std::uint32_t Dir(const State& s, std::size_t cube) const;
    // The cubes on `cube`'s ray in direction `dir`, nearest first.
    const std::uint32_t* RayBegin(std::size_t cube, std::uint32_t dir) const;
    const std::uint32_t* RayEnd(std::size_t cube, std::uint32_t dir) const;
    std::uint32_t CountPresent(const State& s, std::size_t cube, std::uint32_t dir) const;

    // All present with these cubes turned up front, settled.
    State Start(const std::vector<std::size_t>& turned = {}) const;
    // Removes every cube that can leave, from `queue` on, until none can.
    void Settle(State& s, std::vector<std::uint32_t>& queue) const;
    // Turns one present cube and settles again.
    void Turn(State& s, std::size_t cube, std::vector<std::uint32_t>& queue) const;
    // The cubes of a small cycle of "waits for" among the present cubes of a stuck state.
    std::vector<std::uint32_t> SmallCycle(const State& s) const;

    // How many cubes must turn at least: cycles of "waits for" that share no cube each need a turn
    // of their own. Counts such cycles, stopping once it passes `limit`; a cycle of cubes that
    // are all turned already can never clear, and counts as more than any limit.
    std::size_t LowerBound(const State& s, std::size_t limit, bool pairsFirst) const;
    std::size_t CyclesBound(const State& s, std::size_t limit) const;

    // The careful player's choice in a stuck state; CubeCount() when there is none.
    std::size_t CarefulChoice(const State& s, std::vector<std::uint32_t>& queue) const;

    struct Search;
    bool Deepen(Search& search, const State& s, std::size_t depthLeft) const;

    std::vector<Cell> cells_;
    std::vector<CubeDirectionType> directions_;
    // rays_[rayStart_[cube * 6 + dir] .. rayStart_[cube * 6 + dir + 1]): cubes on that ray.
    std::vector<std::uint32_t> rays_;
    std::vector<std::uint32_t> rayStart_;
    std::vector<std::uint64_t> keys_;  // one random key per cube, for the visited sets
    std::string fault_;
};

}  // namespace unstack
