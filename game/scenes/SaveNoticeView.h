#pragma once

namespace unstack::engine {
class Node;
}

namespace unstack {

class SaveNotice;

// "SaveNotice": a full-canvas holder carrying the SaveNotice component, with "Strip", a small
// panel just under the top bar holding "Text". Nothing in it takes the pointer, so taps on the
// level behind it still reach the cubes.
SaveNotice& BuildSaveNotice(engine::Node& canvasRoot);

}  // namespace unstack
