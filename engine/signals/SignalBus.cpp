/*
 * Keeps the subscriber lists of signals and delivers records through them. A signal's list lives
 * in the bus that declares it, and a child bus puts its own entries straight into a parent's list,
 * so one fire can reach subscribers from several scopes. The child remembers such lists by raw
 * pointer and takes its entries out of them when it is destroyed, so a parent must outlive its
 * children.
 */
#include "engine/signals/SignalBus.h"

#include <algorithm>

namespace unstack::engine {

SignalBus::SignalBus(SignalBus* parent, std::string scopeName)
    : parent_(parent), scopeName_(std::move(scopeName)) {}

SignalBus::~SignalBus() {
    for (Declaration* d : foreign_) {
        auto& entries = d->entries;
        // Marking comes before erasing: a delivery in progress holds its own copies of these
        // entries, and the flag is what tells it to skip them.
        for (auto& e : entries) {
            if (e->via == this) e->alive = false;
        }
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [this](const auto& e) { return e->via == this; }),
            entries.end());
    }
    for (auto& [type, d] : declarations_) {
        for (auto& e : d.entries) e->alive = false;
    }
}

std::string SignalBus::Describe() const {
    return scopeName_.empty() ? "this scope" : "scope '" + scopeName_ + "'";
}

SignalBus::Declaration* SignalBus::FindDeclaration(const std::type_index& type) const {
    for (const SignalBus* bus = this; bus != nullptr; bus = bus->parent_) {
        auto it = bus->declarations_.find(type);
        // The pointer stays good while later signals are declared, since an unordered_map does not
        // move its elements on a rehash.
        if (it != bus->declarations_.end()) return &it->second;
    }
    return nullptr;
}

void SignalBus::AddEntry(Declaration& d, const Key& key, std::function<void(const void*)> call,
                         std::weak_ptr<void> ownerLife) {
    // An owner that has gone leaves its entries until the next fire; a new object may since have
    // taken its address, so they must not count against it.
    std::erase_if(d.entries, [](const auto& e) { return e->watchesOwner && e->ownerLife.expired(); });
    for (const auto& e : d.entries) {
        if (e->key == key) throw SignalError("handler subscribed twice to " + d.name);
    }
    // An empty lifetime also reads as expired, so such an entry is not watched and stays until it
    // is removed or its bus ends.
    const bool watches = !ownerLife.expired();
    d.entries.push_back(
        std::make_shared<Entry>(Entry{key, std::move(call), this, std::move(ownerLife), watches}));
    const bool own = std::any_of(declarations_.begin(), declarations_.end(),
                                 [&d](const auto& pair) { return &pair.second == &d; });
    if (!own && std::find(foreign_.begin(), foreign_.end(), &d) == foreign_.end()) foreign_.push_back(&d);
}

bool SignalBus::Remove(Declaration& d, const Key& key) {
    auto it =
        std::find_if(d.entries.begin(), d.entries.end(), [&key](const auto& e) { return e->key == key; });
    if (it == d.entries.end()) return false;
    (*it)->alive = false;
    d.entries.erase(it);
    return true;
}

void SignalBus::Deliver(Declaration& d, const void* signal) {
    if (d.entries.empty()) return;
    // A snapshot: handlers may change the list while it is delivered.
    const std::vector<std::shared_ptr<Entry>> snapshot = d.entries;
    for (const auto& e : snapshot) {
        // With A and B subscribed, A removing B clears B's flag, so B is skipped although the
        // snapshot still holds it.
        if (!e->alive) continue;
        if (e->watchesOwner && e->ownerLife.expired()) continue;
        e->call(signal);
    }
    // Forget handlers whose owners have gone.
    auto& entries = d.entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const auto& e) { return e->watchesOwner && e->ownerLife.expired(); }),
                  entries.end());
}

}  // namespace unstack::engine
