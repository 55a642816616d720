/*
 * Gathers wiring faults as text while a component is injected, then settles them in one call to
 * Complete, which returns true, throws or disables the component. Each fault opens with the
 * component's name, taken from its dynamic type at construction.
 */
#include "game/popups/PopupWiring.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/sdk/Device.h"

namespace unstack {

namespace {

// Keeps what follows the last "::": "unstack::ChestPopup" gives "ChestPopup", and a name without
// "::" comes back whole.
std::string WithoutNamespace(std::string name) {
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

PopupWiring::PopupWiring(engine::Component& owner, engine::DiContainer& container)
    : component_(owner),
      container_(container),
      owner_(WithoutNamespace(engine::DemangledName(typeid(owner)))) {}

std::string PopupWiring::ServiceName(std::string typeName) {
    return WithoutNamespace(std::move(typeName));
}

void PopupWiring::Missing(const std::string& part) {
    faults_.push_back(owner_ + ": no " + part);
}

bool PopupWiring::Complete() {
    if (faults_.empty()) return true;
    const engine::IDevice* device = container_.TryResolve<engine::IDevice>();
    if (device != nullptr && device->IsDevelopmentBuild()) {
        std::string message;
        // One fault per line, so a single throw reports them all.
        for (const std::string& fault : faults_) message += (message.empty() ? "" : "\n") + fault;
        throw engine::DiError(message);
    }
    for (const std::string& fault : faults_) engine::Log::Error(fault);
    component_.SetEnabled(false);
    return false;
}

}  // namespace unstack
