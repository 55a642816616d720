#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "game/core/CubeDirectionType.h"
#include "game/core/CubeGrid.h"

namespace unstack {

// The empty cells a cube at `from`, facing `direction`, can slide through before it meets the cube
// at `blocker` on its path: none when the blocker is its neighbour.
inline std::int32_t CellsBefore(const engine::IVec3& from, CubeDirectionType direction,
                                const engine::IVec3& blocker) {
    const GridOffset step = DirectionOffset(direction);
    const engine::IVec3 apart = blocker - from;
    const std::int32_t distance = apart.x * step.x + apart.y * step.y + apart.z * step.z;
    return std::max(distance - 1, 0);
}

// Nothing more than the cell and the arrow to keep of a cube taken off the board.
struct NoKeepsake {};

// The rules of the puzzle, on a grid of cubes and the list of the cubes in play: what lies on a
// cube's path, what a tap does (the cube flies off, slides up to its blocker, or stays), and the
// history an undo walks back, one move at a time. The board decides; whoever shows the cubes animates what it
// decided. It knows a cube by its `Position` (its cell) and its `Type()` (its arrow), and
// keeps, for every cube it takes off, the `Keepsake` it is given to build that cube again.
template <class Cube, class Keepsake = NoKeepsake>
class Board {
public:
    using Grid = BasicCubeGrid<Cube>;

    enum class Move { FlyOff, Slide, Stay };
    struct Tap {
        Move move = Move::Stay;
        std::vector<Cube*> path;  // the cubes in the way, nearest first
        std::int32_t cells = 0;   // how far a slide goes
    };
    // A cube an undo gives back: where it stood, its arrow, and what was kept to build it.
    struct Removal {
        engine::IVec3 cell{0};
        CubeDirectionType type = CubeDirectionType::TOP;
        Keepsake keepsake{};
    };

    // The board plays on `grid` and `cubes`, which stay its owner's.
    Board(Grid& grid, std::vector<Cube*>& cubes) : grid_(grid), cubes_(cubes) {}

    // The cubes in the cells from the cube along `direction` to the grid's edge, nearest first.
    std::vector<Cube*> Path(const Cube& cube, CubeDirectionType direction) const {
        std::vector<Cube*> path;
        if (!IsValid(direction)) return path;
        const GridOffset s = DirectionOffset(direction);
        for (std::int32_t x = cube.Position.x + s.x, y = cube.Position.y + s.y, z = cube.Position.z + s.z;
             grid_.Contains(x, y, z); x += s.x, y += s.y, z += s.z) {
            if (Cube* other = grid_.At(x, y, z)) path.push_back(other);
        }
        return path;
    }
    std::vector<Cube*> Path(const Cube& cube) const { return Path(cube, cube.Type()); }

    // What a tap on `cube` does, with nothing changed yet.
    Tap Resolve(const Cube& cube) const {
        Tap tap;
        tap.path = Path(cube);
        if (tap.path.empty()) {
            tap.move = Move::FlyOff;
            return tap;
        }
        tap.cells = CellsBefore(cube.Position, cube.Type(), tap.path.front()->Position);
        tap.move = tap.cells > 0 ? Move::Slide : Move::Stay;
        return tap;
    }

    // Takes the cube out of play at once: its cell is free for every later tap.
    void Remove(Cube& cube, Keepsake keepsake) {
        grid_.Set(cube.Position.x, cube.Position.y, cube.Position.z, nullptr);
        cubes_.erase(std::remove(cubes_.begin(), cubes_.end(), &cube), cubes_.end());
        history_.push_back(Step{true, cube.Position, cube.Position,
                                Removal{cube.Position, cube.Type(), std::move(keepsake)}});
    }

    // Moves the cube `cells` along its arrow, in the grid and in its `Position`.
    void Slide(Cube& cube, std::int32_t cells) {
        const engine::IVec3 from = cube.Position;
        const GridOffset step = DirectionOffset(cube.Type());
        cube.Position += engine::IVec3(step.x, step.y, step.z) * cells;
        grid_.Set(from.x, from.y, from.z, nullptr);
        grid_.Set(cube.Position.x, cube.Position.y, cube.Position.z, &cube);
        history_.push_back(Step{false, from, cube.Position, {}});
    }

    // What one undo took back.
    struct Undone {
        // Slide: `slid` stands in its old cell again. FlyOff: `removal` is to be built again and
        // `Place`d. Stay: nothing was left to take back (or a slide whose cube is gone was
        // dropped): no cube moved.
        Move move = Move::Stay;
        Cube* slid = nullptr;
        Removal removal{};
    };

    // Takes back the newest move of this attempt, and only that one: a slide or a removal. Moves
    // come back newest first, so a slide's cube always stands where that slide left it, even when
    // it is a cube built again for an undone removal.
    Undone Undo() {
        Undone undone;
        if (history_.empty()) return undone;
        Step step = std::move(history_.back());
        history_.pop_back();
        if (step.removal) {
            undone.move = Move::FlyOff;
            undone.removal = std::move(step.removed);
            return undone;
        }
        Cube* cube = grid_.At(step.to.x, step.to.y, step.to.z);
        if (cube == nullptr) return undone;
        grid_.Set(step.to.x, step.to.y, step.to.z, nullptr);
        grid_.Set(step.from.x, step.from.y, step.from.z, cube);
        cube->Position = step.from;
        undone.move = Move::Slide;
        undone.slid = cube;
        return undone;
    }

    // Puts a cube into play in its `Position`.
    void Place(Cube& cube) {
        grid_.Set(cube.Position.x, cube.Position.y, cube.Position.z, &cube);
        cubes_.push_back(&cube);
    }

    // An undo belongs to the attempt that made it.
    void ForgetHistory() { history_.clear(); }

private:
    struct Step {
        bool removal = true;
        engine::IVec3 from{0};  // the cell a removal emptied, or the cell a slide left
        engine::IVec3 to{0};    // the cell a slide ended in
        Removal removed{};
    };

    Grid& grid_;
    std::vector<Cube*>& cubes_;
    std::vector<Step> history_;
};

}  // namespace unstack
