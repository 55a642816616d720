#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Node;
}

namespace unstack {

// Opens and closes the popups of one scene. The open popups form a stack: only the top one is
// visible, the divider (a dimming backdrop) lies directly beneath it, and the game is paused
// while any popup is open. A kind is a popup class: a popup is of kind T when its class is T or
// derives from it.
//
// The divider and every popup are children of one parent, so that sibling order is draw order.
class PopupsManager : public engine::Component {
public:
    // The manager callers use: the first one created, until it is destroyed with its scene.
    static engine::Handle<PopupsManager> Instance;

    // Every popup of the scene, one of each kind; supplied with the scene.
    std::vector<Popup*> Popups;
    engine::Node* PopupDivider = nullptr;

    // Checks the divider and the popups the scene supplied (see PopupWiring).
    void Inject(engine::DiContainer& container) override;
    void Initialize(engine::SignalBus& signalBus);

    // Opens the popup of kind T and returns it, or null when that kind is already open, the scene
    // has none, or its wiring failed (a release build; see PopupWiring). Its Show has run by the
    // time this returns; configure it afterwards.
    template <class T>
    T* Show() {
        static_assert(std::is_base_of_v<Popup, T>);
        return dynamic_cast<T*>(ShowKind(&IsKind<T>, PopupName<T>()));
    }
    // Opens the popup whose class is named `className` ("PausePopup"), as Show<T> would; for tools
    // that name popups in text. Null, with the warning Show<T> gives, when none has that name.
    Popup* ShowNamed(std::string_view className);

    // Closes `window` if it is open.
    void Hide(Popup* window);
    // Closes the lowest open popup of kind T.
    template <class T>
    void Hide() {
        HideKind(&IsKind<T>);
    }
    template <class T>
    bool IsShowed() const {
        return IsShowedKind(&IsKind<T>);
    }
    bool IsShowed(const Popup* window) const;
    // False with no popup open.
    template <class T>
    bool IsTop() const {
        return !openWindows.empty() && IsKind<T>(openWindows.back());
    }

    // The stack of open popups, bottom first.
    const std::vector<Popup*>& OpenWindows() const { return openWindows; }

    // The class name without its namespace ("VictoryPopup"), as the log shows it.
    template <class T>
    static std::string PopupName() {
        return StripNamespace(engine::TypeName<T>());
    }

protected:
    void Awake() override;

private:
    using KindTest = std::function<bool(const Popup*)>;

    template <class T>
    static bool IsKind(const Popup* popup) {
        return dynamic_cast<const T*>(popup) != nullptr;
    }
    static std::string StripNamespace(std::string name);

    Popup* ShowKind(const KindTest& isKind, std::string_view name);
    void HideKind(const KindTest& isKind);
    bool IsShowedKind(const KindTest& isKind) const;
    void DestroyWindow(Popup* popup);
    void UpdateDivider();

    std::vector<Popup*> openWindows;
    engine::SignalBus* SignalBus = nullptr;
};

}  // namespace unstack
