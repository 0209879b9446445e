#pragma once
#include "chain/ChainContext.h"
#include "level/LevelContext.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lumo::test {

// Chain and level code runs only inside a level context. A test that builds balls, chains, the
// shooter or the level controller without the level scene gives its scene one first, as the level
// scene does; it goes with the scene.
inline LevelContext* AddLevelContext(Scene& scene) {
    return scene.Create("LevelContext")->AddComponent<LevelContext>();
}

// A context held by a test that has no scene at all (the play state on its own), live while it is.
class TestChainContext : public ChainContext {
public:
    TestChainContext() { Claim(); }
    ~TestChainContext() override = default;
};

}  // namespace lumo::test
