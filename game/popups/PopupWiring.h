#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/DiContainer.h"

namespace unstack::engine {
class Button;
class CanvasGroup;
class Component;
class Image;
class Label;
class Node;
class SignalBus;
}  // namespace unstack::engine

namespace unstack {

// The wiring of a popup, or of a component that serves the popups, checked once where it is
// injected: the component lists there every service it resolves and every part its view builder
// assigns. A missing one is a fault named by the component and the part ("VictoryPopup: no
// GameDataModel", "ChestPopup: no AwardCount label").
//
// A development build stops at the first component with faults: Complete throws engine::DiError,
// as the container does for a missing binding, so the scene is never built. A release build logs
// each fault as an error and disables the component; a disabled popup never opens (see
// PopupsManager), so nothing it would have reached through a missing part runs. The device tells
// the two apart; without a device bound the build counts as a release.
class PopupWiring {
public:
    PopupWiring(engine::Component& owner, engine::DiContainer& container);

    // The component's class name, as the faults name it.
    const std::string& Owner() const { return owner_; }
    engine::SignalBus& Bus() { return container_.Bus(); }

    // The service bound for T; null, and a fault, when nothing is.
    template <class T>
    T* Resolve() {
        T* found = container_.TryResolve<T>();
        if (found == nullptr) Missing(ServiceName(engine::TypeName<T>()));
        return found;
    }

    // A fault when `part` is unset; `name` is the field its view builder fills. Parts are
    // pointers or callables.
    template <class T>
    void Require(const T& part, const std::string& name) {
        if (!part) Missing(name + KindOf<T>());
    }
    // As Require, and then the part's own parts, named "Field.Part" (the part lists them in its
    // RequireParts).
    template <class T>
    void RequireWithParts(const T* part, const std::string& name) {
        Require(part, name);
        if (part != nullptr) part->RequireParts(*this, name);
    }
    // The component C on the view of `part`, named "Field.C"; null, and a fault, when the part
    // has none (a missing part is noted by its own Require).
    template <class C, class T>
    C* RequireOn(const T* part, const std::string& name, const std::string& componentName) {
        if (part == nullptr) return nullptr;
        C* found = part->GetNode().template GetComponent<C>();
        if (found == nullptr) Missing(name + "." + componentName);
        return found;
    }
    // A list the view builder fills: at least one entry, and none unset.
    template <class T>
    void RequireAll(const std::vector<T*>& parts, const std::string& name) {
        if (parts.empty()) Missing(name);
        for (std::size_t i = 0; i < parts.size(); ++i)
            Require(parts[i], name + "[" + std::to_string(i) + "]");
    }

    // Reports the faults noted so far (see the class comment); true when there are none.
    bool Complete();
    const std::vector<std::string>& Faults() const { return faults_; }

private:
    // What a fault calls a part of this kind, after its field name.
    template <class T>
    static const char* KindOf() {
        using Part = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_same_v<Part, engine::Label>) return " label";
        if constexpr (std::is_same_v<Part, engine::Button>) return " button";
        if constexpr (std::is_same_v<Part, engine::Image>) return " image";
        if constexpr (std::is_same_v<Part, engine::Node>) return " node";
        if constexpr (std::is_same_v<Part, engine::CanvasGroup>) return " group";
        return "";
    }
    static std::string ServiceName(std::string typeName);
    void Missing(const std::string& part);

    engine::Component& component_;
    engine::DiContainer& container_;
    std::string owner_;
    std::vector<std::string> faults_;
};

}  // namespace unstack
