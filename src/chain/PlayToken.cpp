/*
 * Pairs each GameState::Begin with at most one GameState::End, using the stored level serial as
 * the mark of ownership.
 */
#include "chain/PlayToken.h"

#include <utility>

#include "chain/ChainContext.h"

namespace lumo {

PlayToken::PlayToken(GameState::State state) : state_(state), level_(ChainContext::Get().serial()) {
    GameState::Begin(state);
}

PlayToken::PlayToken(PlayToken&& other) noexcept
    : state_(other.state_), level_(std::exchange(other.level_, 0)) {}

PlayToken& PlayToken::operator=(PlayToken&& other) noexcept {
    if (this != &other) {
        // The token already held goes back first; overwriting its fields would lose its End.
        Release();
        state_ = other.state_;
        level_ = std::exchange(other.level_, 0);
    }
    return *this;
}

void PlayToken::Release() {
    if (!level_) return;
    // Zeroed before End, so a repeated call returns early.
    const uint64_t level = std::exchange(level_, 0);
    ChainContext* c = ChainContext::Current();
    if (c && c->serial() == level) GameState::End(state_);
}

}  // namespace lumo
