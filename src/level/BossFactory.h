#pragma once
#include "record/BossRecord.h"

namespace lumo {

class GameObject;
class Scene;

// How the level asks for its bosses. The level knows only this; the bosses' library implements it
// (BossRegistry) and the level scene hands one to the level controller. So the level never includes
// the bosses, which sit above it and may use all of it.
class BossFactory {
public:
    virtual ~BossFactory() = default;
    // Builds the boss `record` describes in `scene`; none when no builder knows its kind (the
    // factory says so in the log, and the level plays on without it).
    virtual GameObject* Build(Scene& scene, const BossRecord& record) = 0;
};

}  // namespace lumo
