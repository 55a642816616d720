#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace unstack::engine {

// Who a callback belongs to, so that the same callback can be found again to remove it: the owner
// and member function of a method callback, or a token handed out for a free-standing one.
struct CallbackKey {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    std::uint64_t token = 0;

    bool operator==(const CallbackKey&) const = default;

    template <class T, class M>
    static CallbackKey Of(T* owner, M method) {
        static_assert(sizeof(M) <= sizeof(CallbackKey::method), "member pointer larger than expected");
        CallbackKey key;
        key.owner = owner;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }
    static CallbackKey OfToken(std::uint64_t token) {
        CallbackKey key;
        key.token = token;
        return key;
    }
};

// The lifetime of an owner that has one (components, models): its callbacks are skipped once it
// has gone. Empty for owners without one.
template <class T>
std::weak_ptr<void> OwnerLifetime(T* owner) {
    if constexpr (requires { owner->Life().Watch(); }) {
        return owner->Life().Watch();
    } else {
        return {};
    }
}

}  // namespace unstack::engine
