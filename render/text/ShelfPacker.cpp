/*
 * Puts the cell on the lowest shelf with room for it or opens a new one, writing x and y only on
 * success.
 */
#include "render/text/ShelfPacker.h"

namespace unstack::render {

bool ShelfPacker::Place(int width, int height, int size, int& x, int& y) {
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        if (shelf.height >= height && shelf.x + width <= size && (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    const bool roomBelow = nextShelfY_ + height <= size && width <= size;
    // A 20-high cell takes a shelf up to 25 high, as 20 / 4 allows 5 wasted.
    if (best && (best->height - height <= height / 4 || !roomBelow)) {
        x = best->x;
        y = best->y;
        best->x += width;
        return true;
    }
    if (roomBelow) {
        shelves_.push_back({nextShelfY_, height, width});
        x = 0;
        y = nextShelfY_;
        nextShelfY_ += height;
        return true;
    }
    return false;
}

}  // namespace unstack::render
