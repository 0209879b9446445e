#pragma once
#include <cstddef>
#include <functional>

#include "platform/Object.h"
#include "platform/ObjectRegistry.h"

namespace lumo {

// Weak handle to a game object or component. It reads as none once the object has been
// destroyed (marked), and never dangles: after the object is freed the slot's generation moves on.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Raw()) {}

    // The object, or nullptr when none, destroyed or freed.
    T* get() const {
        Object* o = ObjectRegistry::Resolve(id_);
        if (!o || o->IsDestroyed()) return nullptr;
        return static_cast<T*>(o);
    }
    // The object even when it is marked destroyed (its memory lives until the end of the frame);
    // nullptr once freed.
    T* Raw() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }

    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

    ObjectId id() const { return id_; }
    bool IsNone() const { return id_.IsNone(); }
    void Reset() { id_ = {}; }

    // Identity, not liveness: two handles to the same (possibly destroyed) object are equal.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return id_ == o.id();
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool Is(const T* object) const {
        return object ? id_ == static_cast<const Object*>(object)->id() : IsNone();
    }

private:
    ObjectId id_;
};

}  // namespace lumo
