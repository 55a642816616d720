/*
 * Builds the CPU-side art once, then turns scenes into draw lists on demand. Create makes the
 * palette, glyphs, icons and icon mip chain first, and then the UI builder and the collector that
 * work from them. Build hands the scenes to the collector, which writes into one FrameLists object
 * owned here, so its result holds one frame at a time.
 */
#include "render/RenderLists.h"

#include "render/SceneCollector.h"
#include "render/art/IconAtlas.h"
#include "render/art/Palette.h"
#include "render/text/GlyphAtlas.h"
#include "render/ui/UiListBuilder.h"

namespace unstack::render {

namespace {

// Each level averages 2 x 2 texels of the one above (premultiplied, so colours never bleed dark).
std::vector<std::vector<std::uint8_t>> HalvedLevels(const std::vector<std::uint8_t>& rgba, int size) {
    // Stays empty for a size of 1; a size of 8 gives levels of 4, 2 and 1.
    std::vector<std::vector<std::uint8_t>> levels;
    const std::vector<std::uint8_t>* above = &rgba;
    for (int from = size; from > 1; from /= 2) {
        const int to = from / 2;
        std::vector<std::uint8_t> level(static_cast<std::size_t>(to) * to * 4);
        for (int y = 0; y < to; ++y) {
            for (int x = 0; x < to; ++x) {
                for (int c = 0; c < 4; ++c) {
                    const auto at = [&](int sx, int sy) {
                        return static_cast<int>((*above)[(static_cast<std::size_t>(sy) * from + sx) * 4 + c]);
                    };
                    // Two is added before dividing by 4 to round to nearest: 1 + 2 + 2 + 2 = 7
                    // gives 2, and four 255s still give 255.
                    const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) +
                                    at(2 * x + 1, 2 * y + 1);
                    level[(static_cast<std::size_t>(y) * to + x) * 4 + c] =
                        static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
        }
        levels.push_back(std::move(level));
        // Taken after the push, because growing the outer vector moves its elements.
        above = &levels.back();
    }
    return levels;
}

}  // namespace

std::unique_ptr<RenderLists> RenderLists::Create(const Setup& setup, std::string& error) {
    std::unique_ptr<RenderLists> lists(new RenderLists());
    std::string fault;
    // Parse hands back a palette either way, so the fault text is what tells failure here.
    lists->palette_ = std::make_unique<Palette>(Palette::Parse(setup.paletteJson, fault));
    if (!fault.empty()) {
        error = "the palette cannot be read: " + fault;
        return nullptr;
    }
    lists->glyphs_ = GlyphAtlas::Load(setup.fontFile, fault);
    if (!lists->glyphs_) {
        error = "the font " + setup.fontFile + " cannot be read: " + fault;
        return nullptr;
    }
    lists->icons_ = std::make_unique<IconAtlas>(IconAtlas::Build());
    lists->iconMips_ = HalvedLevels(lists->icons_->Pixels(), lists->icons_->Size());
    lists->ui_ = std::make_unique<UiListBuilder>(*lists->icons_, *lists->glyphs_);
    lists->ui_->SetPalette(lists->palette_.get());
    lists->collector_ = std::make_unique<SceneCollector>(*lists->palette_, *lists->ui_);
    return lists;
}

RenderLists::~RenderLists() = default;

const FrameLists& RenderLists::Build(const std::vector<engine::Scene*>& scenes, engine::Vec2 screen) {
    collector_->Collect(scenes, screen, lists_);
    return lists_;
}

}  // namespace unstack::render
