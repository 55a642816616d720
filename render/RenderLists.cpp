#include "render/RenderLists.h"

#include "render/SceneCollector.h"
#include "render/art/IconAtlas.h"
#include "render/art/Palette.h"
#include "render/text/GlyphAtlas.h"
#include "render/ui/UiListBuilder.h"

namespace unstack::render {

std::unique_ptr<RenderLists> RenderLists::Create(const Setup& setup, std::string& error) {
    std::unique_ptr<RenderLists> lists(new RenderLists());
    std::string fault;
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
    lists->ui_ = std::make_unique<UiListBuilder>(*lists->icons_, *lists->glyphs_);
    lists->collector_ = std::make_unique<SceneCollector>(*lists->palette_, *lists->ui_);
    return lists;
}

RenderLists::~RenderLists() = default;

const FrameLists& RenderLists::Build(const std::vector<engine::Scene*>& scenes, engine::Vec2 screen) {
    collector_->Collect(scenes, screen, lists_);
    return lists_;
}

}  // namespace unstack::render
