#pragma once

#include "engine/scene/Component.h"

namespace unstack::engine {

class Node;

// Settings shared by a UI subtree: its opacity, whether its buttons respond, and whether it
// catches the pointer at all. Groups nest: alphas multiply, and any enabled group up the chain
// that is not interactable (or does not block rays) switches its whole subtree off.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The combined values for `node` from every enabled group on it and its ancestors.
    static float AlphaAt(const Node& node);
    static bool InteractableAt(const Node& node);
    static bool BlocksRaycastsAt(const Node& node);
};

}  // namespace unstack::engine
