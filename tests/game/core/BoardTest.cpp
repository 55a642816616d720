/*
 * Plays a board of plain cell-and-arrow pieces and checks which moves it offers and how it takes
 * them back. Table owns the pieces and shares one grid and one list of cubes with the board, so a
 * change made through the board can be read straight from both. The tests ask Resolve what a tap
 * would do, then apply the answer themselves with Slide or Remove. Undo hands those moves back
 * newest first. A slide it reverses itself, while for a removal it returns a record from which the
 * test builds a new piece and passes it to Place before undoing further.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/core/Board.h"

namespace unstack {
namespace {

using D = CubeDirectionType;

// A cube as the board sees one: a cell and an arrow.
struct Piece {
    engine::IVec3 Position{0};
    D type = D::TOP;
    D Type() const { return type; }
};

// A row of five cells along x, or any grid, with the pieces given; the board plays on them.
struct Table {
    explicit Table(engine::IVec3 size = {5, 1, 1}) : grid(size.x, size.y, size.z) {}

    Piece& Put(engine::IVec3 cell, D type) {
        // The grid and the list keep raw pointers to the piece, and a deque's emplace_back leaves
        // references to earlier elements valid, so pieces may be added at any point of a test.
        Piece& piece = pieces.emplace_back(Piece{cell, type});
        grid.Set(cell.x, cell.y, cell.z, &piece);
        cubes.push_back(&piece);
        return piece;
    }
    Piece* At(std::int32_t x, std::int32_t y = 0, std::int32_t z = 0) const { return grid.At(x, y, z); }

    std::deque<Piece> pieces;  // stable addresses
    BasicCubeGrid<Piece> grid;
    std::vector<Piece*> cubes;
    // Declared last because members are built in declaration order: the grid and the list must
    // exist before the board is given them.
    Board<Piece, std::string> board{grid, cubes};
};

using Move = Board<Piece, std::string>::Move;

TEST(Board, APathHoldsTheCubesAlongTheArrowNearestFirstAndIsEmptyOffTheEdge) {
    const struct {
        D direction;
        engine::IVec3 near, far;
    } cases[] = {
        {D::TOP, {1, 2, 1}, {1, 0, 1}},   {D::BOTTOM, {1, 0, 1}, {1, 2, 1}}, {D::LEFT, {0, 1, 1}, {2, 1, 1}},
        {D::RIGHT, {2, 1, 1}, {0, 1, 1}}, {D::FRONT, {1, 1, 0}, {1, 1, 2}},  {D::BACK, {1, 1, 2}, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        Table t({3, 3, 3});
        const Piece& centre = t.Put({1, 1, 1}, D::TOP);
        const Piece& near = t.Put(c.near, D::TOP);
        // The direction passed in decides the path here, not the arrow of the piece, which is TOP
        // in all six cases.
        const auto path = t.board.Path(centre, c.direction);
        ASSERT_EQ(path.size(), 1u) << ToString(c.direction);
        EXPECT_EQ(path.front(), &near) << ToString(c.direction);
        // The other side of the centre is not on the path.
        t.Put(c.far, D::TOP);
        EXPECT_EQ(t.board.Path(centre, c.direction).size(), 1u) << ToString(c.direction);
    }
    Table t({3, 3, 3});
    const Piece& centre = t.Put({1, 1, 1}, D::TOP);
    t.Put({2, 1, 1}, D::TOP);
    // Its next cell would be x = 3, outside a grid three cells wide, so the path has no cell to
    // look at.
    const Piece& edge = t.Put({2, 1, 0}, D::RIGHT);
    EXPECT_TRUE(t.board.Path(edge).empty());
    // The value 9 names no direction, and the path must come back empty although the centre does
    // have a neighbour.
    EXPECT_TRUE(t.board.Path(centre, static_cast<D>(9)).empty());
}

TEST(Board, ABlockedCubeSlidesUpToItsBlockerOrStaysWhenTheBlockerIsItsNeighbour) {
    {
        Table t;
        Piece& tapped = t.Put({4, 0, 0}, D::LEFT);
        Piece& next = t.Put({3, 0, 0}, D::TOP);
        Piece& far = t.Put({0, 0, 0}, D::TOP);
        const auto tap = t.board.Resolve(tapped);
        EXPECT_EQ(tap.move, Move::Stay);
        // The path does not stop at the first blocker: it also holds the cube at 0, behind the gap
        // at 1 and 2.
        EXPECT_EQ(tap.path, (std::vector<Piece*>{&next, &far}));
    }
    Table t;
    Piece& tapped = t.Put({4, 0, 0}, D::LEFT);
    t.Put({1, 0, 0}, D::TOP);
    t.Put({0, 0, 0}, D::TOP);
    const auto tap = t.board.Resolve(tapped);
    ASSERT_EQ(tap.move, Move::Slide);
    // From 4 towards the blocker at 1 the free cells are 3 and 2, so the slide is two cells long
    // and ends at 2.
    EXPECT_EQ(tap.cells, 2);
    t.board.Slide(tapped, tap.cells);
    EXPECT_EQ(tapped.Position, engine::IVec3(2, 0, 0));
    EXPECT_EQ(t.At(4), nullptr);
    EXPECT_EQ(t.At(2), &tapped);
    // The cube now touches its blocker, so the same tap that slid it before has no free cell left.
    EXPECT_EQ(t.board.Resolve(tapped).move, Move::Stay);
}

TEST(Board, ARemovedCubeFreesItsCellAtOnceForTheNextTap) {
    Table t;
    Piece& first = t.Put({0, 0, 0}, D::LEFT);
    Piece& second = t.Put({1, 0, 0}, D::LEFT);
    EXPECT_EQ(t.board.Resolve(second).move, Move::Stay);
    ASSERT_EQ(t.board.Resolve(first).move, Move::FlyOff);
    t.board.Remove(first, "first");
    EXPECT_EQ(t.At(0), nullptr);
    // Removal takes the cube out of the shared list as well as the grid; the Piece itself lives on
    // in the deque, so the reference to it stays valid.
    EXPECT_EQ(t.cubes, (std::vector<Piece*>{&second}));
    EXPECT_EQ(t.board.Resolve(second).move, Move::FlyOff);
}

TEST(Board, EachUndoTakesBackTheNewestMoveAloneASlideOrARemovalTillNoneIsLeft) {
    Table t;
    Piece& slider = t.Put({4, 0, 0}, D::LEFT);
    t.Put({0, 0, 0}, D::TOP);
    Piece& gone = t.Put({2, 0, 0}, D::BACK);
    // The cube at 2 still blocks, which leaves one free cell.
    t.board.Slide(slider, t.board.Resolve(slider).cells);  // 4 -> 3, before any removal
    ASSERT_EQ(slider.Position.x, 3);
    t.board.Remove(gone, "kept");
    // With 2 freed the next blocker is the cube at 0, so the slide crosses 2 and 1.
    t.board.Slide(slider, t.board.Resolve(slider).cells);  // 3 -> 1, through the freed cell

    // The newest slide alone: the removal stays made.
    auto undone = t.board.Undo();
    ASSERT_EQ(undone.move, Move::Slide);
    EXPECT_EQ(undone.slid, &slider);
    EXPECT_EQ(slider.Position, engine::IVec3(3, 0, 0));
    EXPECT_EQ(t.At(3), &slider);
    EXPECT_EQ(t.At(1), nullptr);
    EXPECT_EQ(t.At(2), nullptr);

    // Then the removal alone.
    undone = t.board.Undo();
    ASSERT_EQ(undone.move, Move::FlyOff);
    // For a removal the board moves nothing and names no cube: the record holds the cell, the
    // arrow and the keepsake, and putting a cube back is left to the caller.
    EXPECT_EQ(undone.slid, nullptr);
    EXPECT_EQ(undone.removal.cell, engine::IVec3(2, 0, 0));
    EXPECT_EQ(undone.removal.type, D::BACK);
    EXPECT_EQ(undone.removal.keepsake, "kept");
    EXPECT_EQ(t.At(3), &slider);
    Piece& back = t.pieces.emplace_back(Piece{undone.removal.cell, undone.removal.type});
    // Place must come before the next Undo, so that the grid again looks as it did when the older
    // move was made.
    t.board.Place(back);
    EXPECT_EQ(t.At(2), &back);
    EXPECT_EQ(t.cubes.back(), &back);

    // Then the slide made before it.
    undone = t.board.Undo();
    ASSERT_EQ(undone.move, Move::Slide);
    EXPECT_EQ(undone.slid, &slider);
    EXPECT_EQ(t.At(4), &slider);
    EXPECT_EQ(t.At(3), nullptr);

    // Nothing is left: nothing changes.
    undone = t.board.Undo();
    EXPECT_EQ(undone.move, Move::Stay);
    EXPECT_EQ(undone.slid, nullptr);
    EXPECT_EQ(t.At(4), &slider);
    EXPECT_EQ(t.At(2), &back);
    // The slider, the cube at 0 and the rebuilt one: an Undo with no move left neither adds nor
    // drops a cube.
    EXPECT_EQ(t.cubes.size(), 3u);
}

TEST(Board, ACubeThatSlidThenFlewOffComesBackToItsSlideEndThenSlidesBackAsItsNewSelf) {
    Table t;
    Piece& wanderer = t.Put({4, 0, 0}, D::LEFT);
    Piece& wall = t.Put({1, 0, 0}, D::BACK);
    t.board.Slide(wanderer, t.board.Resolve(wanderer).cells);  // 4 -> 2
    t.board.Remove(wall, "wall");
    // With the wall gone, cells 1 and 0 are both empty, so the way to the edge is open.
    ASSERT_EQ(t.board.Resolve(wanderer).move, Move::FlyOff);
    t.board.Remove(wanderer, "wanderer");

    auto undone = t.board.Undo();
    ASSERT_EQ(undone.move, Move::FlyOff);
    // The record holds the cell the cube left from, 2, not the 4 it started on.
    EXPECT_EQ(undone.removal.cell, engine::IVec3(2, 0, 0));
    EXPECT_EQ(undone.removal.keepsake, "wanderer");
    // The owner builds a new cube for it; the board's history follows the cell, not the old cube.
    Piece& rebuilt = t.pieces.emplace_back(Piece{undone.removal.cell, undone.removal.type});
    t.board.Place(rebuilt);

    undone = t.board.Undo();
    ASSERT_EQ(undone.move, Move::FlyOff);
    EXPECT_EQ(undone.removal.keepsake, "wall");
    Piece& wallBack = t.pieces.emplace_back(Piece{undone.removal.cell, undone.removal.type});
    t.board.Place(wallBack);

    undone = t.board.Undo();
    ASSERT_EQ(undone.move, Move::Slide);
    // The slide was made by the old cube, yet the one moved back is whichever stands on the
    // slide's end cell now.
    EXPECT_EQ(undone.slid, &rebuilt);
    EXPECT_EQ(rebuilt.Position, engine::IVec3(4, 0, 0));
    EXPECT_EQ(t.At(4), &rebuilt);
    EXPECT_EQ(t.At(2), nullptr);
    EXPECT_EQ(t.At(1), &wallBack);
    // One slide and two removals were made, so the fourth Undo finds nothing.
    EXPECT_EQ(t.board.Undo().move, Move::Stay);
}

TEST(Board, AForgottenHistoryHasNothingToUndo) {
    Table t;
    Piece& gone = t.Put({0, 0, 0}, D::LEFT);
    t.board.Remove(gone, "");
    t.Put({1, 0, 0}, D::TOP);
    Piece& slider = t.Put({4, 0, 0}, D::LEFT);
    t.board.Slide(slider, t.board.Resolve(slider).cells);  // 4 -> 2
    // Drops a removal and a slide from the history but leaves the board as those moves made it.
    t.board.ForgetHistory();
    EXPECT_EQ(t.board.Undo().move, Move::Stay);
    EXPECT_EQ(t.At(0), nullptr);
    EXPECT_EQ(t.At(2), &slider);
    EXPECT_EQ(slider.Position, engine::IVec3(2, 0, 0));
}

}  // namespace
}  // namespace unstack
