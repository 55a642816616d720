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
        Piece& piece = pieces.emplace_back(Piece{cell, type});
        grid.Set(cell.x, cell.y, cell.z, &piece);
        cubes.push_back(&piece);
        return piece;
    }
    Piece* At(std::int32_t x, std::int32_t y = 0, std::int32_t z = 0) const { return grid.At(x, y, z); }

    std::deque<Piece> pieces;  // stable addresses
    BasicCubeGrid<Piece> grid;
    std::vector<Piece*> cubes;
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
    const Piece& edge = t.Put({2, 1, 0}, D::RIGHT);
    EXPECT_TRUE(t.board.Path(edge).empty());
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
        EXPECT_EQ(tap.path, (std::vector<Piece*>{&next, &far}));
    }
    Table t;
    Piece& tapped = t.Put({4, 0, 0}, D::LEFT);
    t.Put({1, 0, 0}, D::TOP);
    t.Put({0, 0, 0}, D::TOP);
    const auto tap = t.board.Resolve(tapped);
    ASSERT_EQ(tap.move, Move::Slide);
    EXPECT_EQ(tap.cells, 2);
    t.board.Slide(tapped, tap.cells);
    EXPECT_EQ(tapped.Position, engine::IVec3(2, 0, 0));
    EXPECT_EQ(t.At(4), nullptr);
    EXPECT_EQ(t.At(2), &tapped);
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
    EXPECT_EQ(t.cubes, (std::vector<Piece*>{&second}));
    EXPECT_EQ(t.board.Resolve(second).move, Move::FlyOff);
}

TEST(Board, UndoWalksBackTheSlidesSinceTheLastRemovalNewestFirstThenGivesTheRemovalBack) {
    Table t;
    Piece& slider = t.Put({4, 0, 0}, D::LEFT);
    t.Put({0, 0, 0}, D::TOP);
    Piece& gone = t.Put({2, 0, 0}, D::BACK);
    // A slide before any removal is never walked back.
    t.board.Slide(slider, t.board.Resolve(slider).cells);  // 4 -> 3
    ASSERT_EQ(slider.Position.x, 3);
    t.board.Remove(gone, "kept");
    t.board.Slide(slider, t.board.Resolve(slider).cells);  // 3 -> 1, through the freed cell

    std::vector<engine::IVec3> slidBack;
    const auto removal = t.board.Undo([&](Piece& p) { slidBack.push_back(p.Position); });
    ASSERT_TRUE(removal.has_value());
    EXPECT_EQ(slidBack, (std::vector<engine::IVec3>{{3, 0, 0}}));
    EXPECT_EQ(t.At(3), &slider);
    EXPECT_EQ(t.At(1), nullptr);
    EXPECT_EQ(removal->cell, engine::IVec3(2, 0, 0));
    EXPECT_EQ(removal->type, D::BACK);
    EXPECT_EQ(removal->keepsake, "kept");

    Piece& back = t.pieces.emplace_back(Piece{removal->cell, removal->type});
    t.board.Place(back);
    EXPECT_EQ(t.At(2), &back);
    EXPECT_EQ(t.cubes.back(), &back);
    // Nothing is left to take back: the first slide stays.
    EXPECT_FALSE(t.board.Undo([&](Piece&) { ADD_FAILURE() << "a slide before any removal came back"; }));
    EXPECT_EQ(t.At(3), &slider);
}

TEST(Board, AForgottenHistoryHasNothingToUndo) {
    Table t;
    Piece& gone = t.Put({0, 0, 0}, D::LEFT);
    t.board.Remove(gone, "");
    t.board.ForgetHistory();
    EXPECT_FALSE(t.board.Undo([](Piece&) {}).has_value());
}

}  // namespace
}  // namespace unstack
