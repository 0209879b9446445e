#pragma once
#include "chain/ChainEvents.h"
#include "chain/ChainTemplates.h"
#include "platform/ObjectId.h"

namespace lumo {

// What lives for one level and the chain code shares: created with the level scene, gone with it,
// so nothing of one level reaches the next. The level's own context (LevelContext) is one of these;
// the chain sees only this part of it.
class ChainContext {
public:
    // The live level's context, or nullptr outside a level (and while it is being torn down).
    static ChainContext* Current();

    ChainContext(const ChainContext&) = delete;
    ChainContext& operator=(const ChainContext&) = delete;

    // ---- events out, templates and level state in ----
    // What the chain raises for the level. Cleared first when the level goes, so an event raised
    // while the level is torn down reaches nobody.
    ChainEvents events;
    // What the chain makes its balls and effects from; filled by the level.
    ChainTemplates templates;
    // Set by the level once it has ended (won or lost).
    bool levelOver = false;
    // The object that lives exactly as long as the level: chain-wide timers hang on it.
    ObjectId lifetime;

    // The live context's events and templates; nullptr outside a level, so chain code with no
    // context raises nothing and makes nothing.
    static ChainEvents* Events() { return current_ ? &current_->events : nullptr; }
    static const ChainTemplates* Templates() { return current_ ? &current_->templates : nullptr; }

protected:
    ChainContext() = default;
    virtual ~ChainContext();

    // Makes this the current context. Refused (false, with a log line) while another is alive.
    bool Claim();
    // Gives the place up; events raised from here on reach nobody.
    void Release();

private:
    static ChainContext* current_;
};

}  // namespace lumo
