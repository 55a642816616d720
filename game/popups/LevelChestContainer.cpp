/*
 * Shows a chest's progress as bars that are full or empty and animates the next one. SetupProgress
 * repaints the bars at once; AddProgress fills the bar at index Progress without raising the
 * count, so the caller sets the new count before filling another.
 */
#include "game/popups/LevelChestContainer.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "game/popups/PopupWiring.h"

namespace unstack {

void LevelChestContainer::RequireParts(PopupWiring& wiring, const std::string& name) const {
    wiring.RequireAll(Bars, name + ".Bars");
}

void LevelChestContainer::SetupProgress(std::int32_t progress) {
    fill_.Kill();
    Progress = progress;
    // With 5 bars and a progress of 2, bars 0 and 1 are full and 2 to 4 empty.
    for (std::size_t i = 0; i < Bars.size(); ++i)
        Bars[i]->SetFillAmount(static_cast<std::int32_t>(i) < progress ? 1.0f : 0.0f);
}

void LevelChestContainer::AddProgress(std::function<void()> onComplete) {
    fill_.Kill();
    // A progress past the bars (a stored count the chest no longer has) fills none, and still
    // takes its time.
    engine::Handle<engine::Image> barHandle;
    if (Progress >= 0 && static_cast<std::size_t>(Progress) < Bars.size()) {
        engine::Image* bar = Bars[static_cast<std::size_t>(Progress)];
        barHandle = engine::Handle<engine::Image>(bar, bar->Life());
    }
    fill_ = GetEngine()
                .Tweens()
                .FloatValue(0.0f, 1.0f, kFillSeconds,
                            [barHandle](float fill) {
                                // The handle gives null once the image is gone.
                                if (engine::Image* image = barHandle.Get()) image->SetFillAmount(fill);
                            })
                .SetUpdate(true)
                .OnComplete(std::move(onComplete));
}

}  // namespace unstack
