#pragma once
#include "chain/ChainContext.h"
#include "platform/Component.h"

namespace lumo {

// The level scene's context: the first component the scene builds and the last to go.
// Reached through Current(); a second one while this one lives is refused and does nothing.
class LevelContext : public Component, public ChainContext {
public:
    static LevelContext* Current();

    void Awake() override;
    void OnDestroy() override;

    // False when this one was refused because another level context was alive.
    bool live() const { return live_; }

private:
    bool live_ = false;
};

}  // namespace lumo
