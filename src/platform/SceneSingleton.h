#pragma once
#include "platform/Ref.h"

namespace lumo {

// The one component of its kind in the running scene (the design's `instance` fields), held by
// handle. The component sets it in Awake and clears it when it goes; a later one replaces an
// earlier one, and an earlier one going does not clear its successor. Read as none once the
// holder is gone, so nothing of one scene is reached from the next.
template <class T>
class SceneSingleton {
public:
    void Set(T* component) { ref_ = Ref<T>(component); }
    // Clears the place when `component` holds it.
    void Clear(const T* component) {
        if (ref_.Is(component)) ref_.Reset();
    }

    T* get() const { return ref_.get(); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    operator Ref<T>() const { return ref_; }
    bool Is(const T* component) const { return ref_.Is(component); }

private:
    Ref<T> ref_;
};

}  // namespace lumo
