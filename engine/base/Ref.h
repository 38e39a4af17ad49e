#pragma once
/// Handles that cannot dangle. Every GameObject and Component owns a life token; a Ref keeps a
/// weak reference to it, so a destroyed target reads as null instead of a stale pointer.
/// Delayed calls, routines, tweens and component fields that point at other objects use Refs.
#include <memory>

namespace tl {

struct LifeToken {};

/// Base of everything a Ref can point at. Copying never copies the token: a copy is a new life.
class Anchored {
  public:
    Anchored() = default;
    Anchored(const Anchored&) : m_token(std::make_shared<LifeToken>()) {}
    Anchored& operator=(const Anchored&) { return *this; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return m_token; }

  protected:
    /// Ends the life early (an object being destroyed), so Refs read null from now on.
    void endLife() { m_token.reset(); }

  private:
    std::shared_ptr<LifeToken> m_token = std::make_shared<LifeToken>();
};

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_ptr(target) {
        if (target) m_token = target->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    /// The target, or null once it has been destroyed.
    T* get() const { return m_token.expired() ? nullptr : m_ptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

  private:
    T* m_ptr = nullptr;
    std::weak_ptr<LifeToken> m_token;
};

} // namespace tl
