#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace unstack::engine {
class Label;
}

namespace unstack {

class GameSettings;

// Scales every text under its node (the HUD and the popups of a canvas) by the larger-text
// switch, and follows the switch. Each label keeps the size its view gave it as its base; the
// renderer shrinks a text that would not fit its box, so a scaled text never spills out.
class TextScaler : public engine::Component {
public:
    void Inject(engine::DiContainer& container) override;

    // The labels found under the node and their base sizes, then the switch's scale on them.
    void Apply();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    struct Entry {
        engine::Handle<engine::Node> node;
        engine::Label* label = nullptr;
        float baseSize = 0.0f;
    };
    void Collect(engine::Node& node);
    void OnSettingsChanged();

    const unstack::GameSettings* GameSettings = nullptr;
    engine::SignalBus* SignalBus = nullptr;
    std::vector<Entry> entries_;
    bool collected_ = false;
    float applied_ = 1.0f;
};

}  // namespace unstack
