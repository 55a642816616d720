// Feeds arbitrary bytes to label layout as a label's text, in a box and at a size taken from the
// first bytes. Beyond "no crash, no sanitizer report": every glyph quad lies inside the box, and
// the same text lays out the same way twice.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "render/text/GlyphAtlas.h"
#include "render/text/TextLayout.h"
#include "render/text/Utf8.h"

namespace {

using namespace unstack;

void Check(bool condition) {
    if (!condition) std::abort();
}

render::GlyphAtlas& Atlas() {
    static std::unique_ptr<render::GlyphAtlas> atlas = [] {
        std::string error;
        auto loaded = render::GlyphAtlas::Load(UNSTACK_FONT_FILE, error);
        Check(loaded != nullptr);
        return loaded;
    }();
    return *atlas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        unstack::engine::Log::SetSink([](const unstack::engine::LogLine&) {});
        return true;
    }();
    (void)quiet;
    if (size < 3) return 0;
    render::TextBox box;
    const float width = 20.0f + static_cast<float>(data[0]) * 4.0f;
    const float height = 10.0f + static_cast<float>(data[1]) * 2.0f;
    box.rect = {{100.0f, 200.0f}, {100.0f + width, 200.0f + height}};
    box.fontSize = 8.0f + static_cast<float>(data[2] & 0x7F);
    box.h = static_cast<engine::Label::HorizontalAlignment>(data[2] % 3);
    box.v = static_cast<engine::Label::VerticalAlignment>((data[2] >> 2) % 3);
    const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

    // Decoding never reads past the end and always moves forward.
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t before = pos;
        render::DecodeUtf8(text, pos);
        Check(pos > before && pos <= text.size());
    }

    const auto first = render::LayoutText(Atlas(), text, box);
    const auto again = render::LayoutText(Atlas(), text, box);
    Check(first.quads.size() == again.quads.size());
    constexpr float kSlack = 0.01f;
    for (std::size_t i = 0; i < first.quads.size(); ++i) {
        const auto& q = first.quads[i];
        Check(std::isfinite(q.min.x) && std::isfinite(q.min.y) && std::isfinite(q.max.x) &&
              std::isfinite(q.max.y));
        Check(q.min.x >= box.rect.min.x - kSlack && q.max.x <= box.rect.max.x + kSlack);
        Check(q.min.y >= box.rect.min.y - kSlack && q.max.y <= box.rect.max.y + kSlack);
        Check(q.min == again.quads[i].min && q.max == again.quads[i].max);
    }
    return 0;
}
