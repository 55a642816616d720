#pragma once

#include <vector>

namespace unstack::render {

// Finds room for glyph cells in a square atlas: cells stand side by side on shelves, rows as tall
// as the cell that opened them, stacked from the top. It keeps only where the shelves are; the
// pixels and the atlas's size are its owner's, who grows the atlas when there is no room.
class ShelfPacker {
public:
    // The top-left corner of a width x height cell in an atlas of `size` pixels each way: on the
    // shelf that wastes least height, unless a new shelf would waste less. False when no shelf and
    // no room below them takes it at this size.
    bool Place(int width, int height, int size, int& x, int& y);

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };

    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
};

}  // namespace unstack::render
