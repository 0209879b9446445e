#pragma once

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
