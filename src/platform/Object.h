#pragma once
#include <string>

#include "platform/ObjectId.h"

namespace lumo {

// Base of everything a handle (Ref) can point at: game objects and components.
// Destroy only marks; the memory stays valid until the scene removes it at the end of the frame,
// so a caller holding a raw pointer during the frame never touches freed memory.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // True once Destroy has marked this object (or its owner); handles then read as none.
    bool IsDestroyed() const { return destroyed_; }

protected:
    friend class Scene;
    friend class GameObject;
    bool destroyed_ = false;

private:
    ObjectId id_;
};

}  // namespace lumo
