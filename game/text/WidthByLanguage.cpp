/*
 * Sets the rect's width from Widths on injection and on each language change, using the English
 * width when there is no Texts service.
 */
#include "game/text/WidthByLanguage.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/signals/TextSignals.h"
#include "game/text/Texts.h"

namespace unstack {

void WidthByLanguage::Inject(engine::DiContainer& container) {
    Texts = container.TryResolve<unstack::Texts>();
    auto& bus = container.Bus();
    if (Texts != nullptr && bus.IsDeclared<LanguageChangedSignal>())
        bus.Subscribe<LanguageChangedSignal>(this, &WidthByLanguage::Show);
    Show();
}

void WidthByLanguage::Show() {
    auto* rect = GetNode().GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    const Language language = Texts != nullptr ? Texts->Current() : Language::en;
    // The language's value is the index, so Widths must be filled in the order of the enum. Only x
    // is written; the height stays.
    rect->sizeDelta.x = Widths[static_cast<std::size_t>(language)];
}

}  // namespace unstack
