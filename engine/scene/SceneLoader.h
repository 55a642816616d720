#pragma once

#include <string>

namespace unstack::engine {

// Opens scenes by name, each replacing the scene before it. The application knows what each name
// builds; a component that asks for a scene is never destroyed under its own call.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    virtual void LoadScene(const std::string& name) = 0;
};

}  // namespace unstack::engine
