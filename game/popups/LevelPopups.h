#pragma once

#include "game/level/ILevelPopups.h"

namespace unstack {

// The popups a level opens, through the scene's popup layer. Each call does nothing while the
// scene has no popup layer up (one being torn down).
class LevelPopups final : public ILevelPopups {
public:
    void ShowRateUs() override;
    void ShowDeveloper() override;
    void ShowTimesUp() override;
    void ShowAddBooster(HintType type) override;
    bool IsVictoryShowing() const override;
    void ShowVictory(std::int32_t stars) override;
};

}  // namespace unstack
