#pragma once

namespace unstack::engine {

// Start-up work of a service: the container runs Initialize() once, in binding order, after every
// binding of its scope exists.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace unstack::engine
