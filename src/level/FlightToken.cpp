/*
 * Pairs each BeginFlying with at most one EndFlying through held_, so repeated calls change
 * nothing.
 */
#include "level/FlightToken.h"

#include "chain/GameState.h"

namespace lumo {

void FlightToken::Take() {
    if (held_) return;
    held_ = true;
    GameState::BeginFlying();
}

void FlightToken::Release() {
    if (!held_) return;
    held_ = false;
    GameState::EndFlying();
}

}  // namespace lumo
