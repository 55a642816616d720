#pragma once

#include <string_view>

namespace unstack::engine {

// The install attribution SDK: which campaign brought the player. Main thread only.
class IAttribution {
public:
    virtual ~IAttribution() = default;

    // `devKey` is the app's key with the attribution service (a credential: never logged).
    virtual void Initialize(std::string_view devKey, std::string_view appId) = 0;
    virtual void Start() = 0;
};

}  // namespace unstack::engine
