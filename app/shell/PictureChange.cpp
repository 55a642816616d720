#include "app/shell/PictureChange.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace unstack {

namespace {

// The plain records are compared byte for byte, so a field added to one is compared with it;
// any difference, even -0 against 0, only costs a frame drawn.
template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    static_assert(std::is_trivially_copyable_v<T>, "compared byte for byte");
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameSprites(const std::vector<render::SpriteDraw>& a, const std::vector<render::SpriteDraw>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].sprite != b[i].sprite || a[i].model != b[i].model || a[i].color != b[i].color) return false;
    }
    return true;
}

bool SameCamera(const render::CameraView& a, const render::CameraView& b) {
    return a.valid == b.valid && a.view == b.view && a.projection == b.projection && a.position == b.position;
}

// A batch left empty draws nothing: the collector keeps one per mesh it has met.
std::vector<const render::MeshBatch*> Drawn(const std::vector<render::MeshBatch>& batches) {
    std::vector<const render::MeshBatch*> out;
    for (const auto& batch : batches) {
        if (!batch.instances.empty()) out.push_back(&batch);
    }
    return out;
}

bool SameBatches(const std::vector<render::MeshBatch>& a, const std::vector<render::MeshBatch>& b) {
    const auto da = Drawn(a);
    const auto db = Drawn(b);
    if (da.size() != db.size()) return false;
    for (std::size_t i = 0; i < da.size(); ++i) {
        if (da[i]->mesh != db[i]->mesh || da[i]->material != db[i]->material ||
            !SameBytes(da[i]->instances, db[i]->instances))
            return false;
    }
    return true;
}

}  // namespace

bool PictureChange::Differs(const render::FrameLists& lists) const {
    if (!kept_) return true;
    return lists.screen != last_.screen || !SameCamera(lists.camera, last_.camera) ||
           !SameSprites(lists.backdrops, last_.backdrops) ||
           !SameSprites(lists.worldSprites, last_.worldSprites) ||
           !SameBatches(lists.batches, last_.batches) || !SameBytes(lists.ui, last_.ui) ||
           lists.uiBlurs != last_.uiBlurs;
}

void PictureChange::Drawn(const render::FrameLists& lists) {
    last_ = lists;
    kept_ = true;
}

}  // namespace unstack
