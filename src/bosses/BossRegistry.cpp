/*
 * Looks builders up by boss kind; Register keeps empty builders out of the map, so Build can call
 * whatever it finds.
 */
#include "bosses/BossRegistry.h"

#include <string>

#include "platform/Log.h"

namespace lumo {

// Passing an empty builder unregisters the kind, and doing so for an unknown kind changes nothing.
void BossRegistry::Register(BossKind kind, Builder builder) {
    if (builder)
        builders[kind] = std::move(builder);
    else
        builders.erase(kind);
}

bool BossRegistry::Knows(BossKind kind) const {
    return builders.count(kind) != 0;
}

GameObject* BossRegistry::Build(Scene& scene, const BossRecord& record) {
    auto it = builders.find(record.kind);
    if (it == builders.end()) {
        Log::Warn(std::string("No builder for ") + BossKindName(record.kind) +
                  "; the level plays without that boss.");
        return nullptr;
    }
    return it->second(scene, record);
}

}  // namespace lumo
