#pragma once
#include <functional>

#include "chain/ChainContext.h"
#include "platform/Component.h"

namespace lumo {

// The level scene's context: the first component the scene builds and the last to go (it gives its
// place up only when its memory goes, after every other object's OnDestroy has run, so balls and
// controllers going with the level still find it). Reached through Current(); a second one while
// this one lives is refused and does nothing.
//
// What the chain shares sits in ChainContext; what only the level's own code uses sits here.
class LevelContext : public Component, public ChainContext {
public:
    // The live level's context, or nullptr outside a level.
    static LevelContext* Current();
    // The live level's context; with none the program stops with a log line (see ChainContext).
    static LevelContext& Get();

    void Awake() override;
    void OnDestroy() override;

    // False when this one was refused because another level context was alive.
    bool live() const { return live_; }

    // ---- the shooter's hook (BallShooter's shared field) ----
    std::function<bool()> isDialogShowing;  // none: no dialog system, never open

private:
    bool live_ = false;
};

}  // namespace lumo
