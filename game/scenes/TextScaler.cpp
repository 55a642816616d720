/*
 * Resizes the labels under a node by the settings' text scale: the first Apply gathers them with
 * their current font sizes, and later ones recompute from those stored bases, so repeated changes
 * never compound.
 */
#include "game/scenes/TextScaler.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/data/GameSettings.h"
#include "game/signals/DataModelSignals.h"

namespace unstack {

// A scene without the settings (a bare test scene) keeps its texts as they are.
void TextScaler::Inject(engine::DiContainer& container) {
    GameSettings = container.TryResolve<unstack::GameSettings>();
    if (GameSettings == nullptr) return;
    SignalBus = &container.Bus();
    SignalBus->Subscribe<GameSettingsChanged>(this, &TextScaler::OnSettingsChanged);
}

void TextScaler::Start() {
    Apply();
}

void TextScaler::OnDestroy() {
    // Still null when Inject found no settings, and then nothing was subscribed.
    if (SignalBus != nullptr)
        SignalBus->Unsubscribe<GameSettingsChanged>(this, &TextScaler::OnSettingsChanged);
}

void TextScaler::OnSettingsChanged() {
    Apply();
}

void TextScaler::Collect(engine::Node& node) {
    if (auto* label = node.GetComponent<engine::Label>())
        entries_.push_back({node.GetHandle(), label, label->fontSize});
    for (std::size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i));
}

void TextScaler::Apply() {
    if (GameSettings == nullptr) return;
    if (!collected_) {
        Collect(GetNode());
        collected_ = true;
    }
    const float scale = GameSettings->TextScale();
    // applied_ starts at 1, so a first scale of 1 writes nothing.
    if (scale == applied_) return;
    applied_ = scale;
    for (const Entry& entry : entries_) {
        // The handle guards the raw label pointer, which must not be touched once its node is
        // gone.
        if (entry.node.Get() != nullptr) entry.label->fontSize = entry.baseSize * scale;
    }
}

}  // namespace unstack
