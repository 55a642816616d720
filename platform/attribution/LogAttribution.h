#pragma once

#include <string>

#include "engine/sdk/Attribution.h"

namespace unstack::platform {

// Attribution for a build that reports installs to no one: initialising and starting are logged,
// the developer key never.
class LogAttribution final : public engine::IAttribution {
public:
    void Initialize(std::string_view devKey, std::string_view appId) override;
    void Start() override;

    bool Initialized() const { return initialized_; }
    bool Started() const { return started_; }

private:
    bool initialized_ = false;
    bool started_ = false;
};

}  // namespace unstack::platform
