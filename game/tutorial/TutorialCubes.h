#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace unstack {

class CubeObject;

// On an authored tutorial container: the cubes the lesson points at, in lesson order.
class TutorialCubes : public engine::Component {
public:
    std::vector<engine::Handle<CubeObject>> Cubes;

    // The list itself: the lesson removes cubes from it as they are tapped.
    std::vector<engine::Handle<CubeObject>>& GetCubes() { return Cubes; }
};

}  // namespace unstack
