#include "game/popups/PopupsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/popups/PopupWiring.h"
#include "game/signals/CubeSignals.h"

namespace unstack {

engine::Handle<PopupsManager> PopupsManager::Instance;

namespace {

// Last among its siblings, so it draws above them.
void MoveToEnd(engine::Node& node) {
    const std::size_t count =
        node.Parent() != nullptr ? node.Parent()->ChildCount() : node.GetScene().RootCount();
    node.SetSiblingIndex(static_cast<int>(count) - 1);
}

}  // namespace

void PopupsManager::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    wiring.Require(PopupDivider, "PopupDivider");
    wiring.RequireAll(Popups, "Popups");
    if (wiring.Complete()) Initialize(wiring.Bus());
}

void PopupsManager::Initialize(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
}

void PopupsManager::Awake() {
    // Wired incompletely (a release build): the whole layer stays hidden and no popup opens.
    if (!Enabled()) {
        GetNode().SetActive(false);
        return;
    }
    // A manager left over from an unloaded scene reads as empty, so the new scene's one takes over.
    if (!Instance) Instance = engine::Handle<PopupsManager>(this);
    for (Popup* popup : Popups) popup->GetNode().SetActive(false);
    openWindows.clear();
    UpdateDivider();
}

std::string PopupsManager::StripNamespace(std::string name) {
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

Popup* PopupsManager::ShowNamed(std::string_view className) {
    const auto named = [className](const Popup* popup) {
        return StripNamespace(engine::DemangledName(typeid(*popup))) == className;
    };
    return ShowKind(named, className);
}

Popup* PopupsManager::ShowKind(const KindTest& isKind, std::string_view name) {
    if (!Enabled()) {
        engine::Log::Error("Window not opened, the popup layer is not wired - " + std::string(name));
        return nullptr;
    }
    if (IsShowedKind(isKind)) {
        engine::Log::Info("Popup already opened");
        return nullptr;
    }
    Popup* opened = nullptr;
    bool unwired = false;
    // Every match opens; with one popup per kind that is exactly one.
    for (std::size_t i = 0; i < Popups.size(); ++i) {
        Popup* popup = Popups[i];
        if (!isKind(popup)) continue;
        if (!popup->Wired()) {
            unwired = true;
            continue;
        }
        SignalBus->Fire(ChangePauseSignal(true));
        // Activated before Show, so the popup's enable handling has run when its entrance starts.
        popup->GetNode().SetActive(true);
        openWindows.push_back(popup);
        UpdateDivider();
        popup->Show();
        opened = popup;
    }
    if (opened == nullptr && unwired) {
        engine::Log::Error("Window not opened, it is not wired - " + std::string(name));
    } else if (opened == nullptr) {
        engine::Log::Warning("Window not found - " + std::string(name));
    }
    return opened;
}

void PopupsManager::Hide(Popup* window) {
    if (!IsShowed(window)) return;
    DestroyWindow(window);
    if (openWindows.empty()) SignalBus->Fire(ChangePauseSignal(false));
}

void PopupsManager::HideKind(const KindTest& isKind) {
    for (Popup* popup : openWindows) {
        if (!isKind(popup)) continue;
        DestroyWindow(popup);
        if (openWindows.empty()) SignalBus->Fire(ChangePauseSignal(false));
        return;
    }
}

bool PopupsManager::IsShowedKind(const KindTest& isKind) const {
    return std::any_of(openWindows.begin(), openWindows.end(), isKind);
}

bool PopupsManager::IsShowed(const Popup* window) const {
    return window != nullptr &&
           std::find(openWindows.begin(), openWindows.end(), window) != openWindows.end();
}

void PopupsManager::DestroyWindow(Popup* popup) {
    // Still in the stack while its close action runs, so a popup opened from there lands above it.
    popup->Hide();
    const auto it = std::find(openWindows.begin(), openWindows.end(), popup);
    if (it != openWindows.end()) openWindows.erase(it);
    popup->GetNode().SetActive(false);
    UpdateDivider();
}

void PopupsManager::UpdateDivider() {
    PopupDivider->SetActive(true);
    if (openWindows.empty()) {
        PopupDivider->SetActive(false);
        return;
    }
    Popup* top = openWindows.back();
    top->GetNode().SetActive(true);
    for (std::size_t i = openWindows.size() - 1; i-- > 0;) openWindows[i]->GetNode().SetActive(false);
    MoveToEnd(*PopupDivider);
    MoveToEnd(top->GetNode());
}

}  // namespace unstack
