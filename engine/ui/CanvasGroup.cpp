/*
 * Combines the settings of the enabled groups from a node up to its root, with 1 or true when
 * there are none.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Node.h"

namespace unstack::engine {

namespace {
template <class F>
void ForEachGroup(const Node& node, F&& visit) {
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
                group != nullptr && group->Enabled()) {
                if (!visit(*group)) return;
            }
        }
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const Node& node) {
    float alpha = 1.0f;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const Node& node) {
    bool result = true;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        result = g.interactable;
        return result;
    });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node) {
    bool result = true;
    ForEachGroup(node, [&](const CanvasGroup& g) {
        result = g.blocksRaycasts;
        return result;
    });
    return result;
}

}  // namespace unstack::engine
