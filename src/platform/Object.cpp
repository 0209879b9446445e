/*
 * Ties an object's registry slot to its lifetime, from constructor to destructor.
 */
#include "platform/Object.h"

#include "platform/ObjectRegistry.h"

namespace lumo {

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::~Object() {
    ObjectRegistry::Unregister(id_);
}

}  // namespace lumo
