#pragma once

#include <memory>

namespace unstack::engine {

// Every object that others may point at past its lifetime carries a LifeToken.
// A Handle made from it reads as empty once the object is gone.
class LifeToken {
public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    // Copies get a token of their own: a copied object is a different object.
    LifeToken(const LifeToken&) : token_(std::make_shared<char>(0)) {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    std::weak_ptr<void> Watch() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target, const LifeToken& token) : target_(target), watch_(token.Watch()) {}
    // Handle(obj) for any object that exposes Life().
    explicit Handle(T* target) : target_(target) {
        if (target != nullptr) watch_ = target->Life().Watch();
    }

    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : target_(other.target_), watch_(other.watch_) {}

    T* Get() const { return watch_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Expired() const { return Get() == nullptr; }
    void Reset() {
        target_ = nullptr;
        watch_.reset();
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    template <class U>
    friend class Handle;

    T* target_ = nullptr;
    std::weak_ptr<void> watch_;
};

template <class T>
Handle<T> MakeHandle(T* target) {
    return Handle<T>(target);
}

}  // namespace unstack::engine
