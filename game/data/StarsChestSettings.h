#pragma once

#include <cstdint>

namespace unstack {

// One possible size of the stars chest. The identity number is what the player's stored data
// refers to, so it comes from the content (never -1, which the stored data uses for "none yet").
class StarsChestSettings {
public:
    StarsChestSettings(std::int32_t instanceId, std::int32_t stars) : Stars(stars), instanceId_(instanceId) {}

    std::int32_t Stars = 0;  // stars needed to complete a chest of this kind

    std::int32_t GetInstanceID() const { return instanceId_; }

private:
    std::int32_t instanceId_;
};

}  // namespace unstack
