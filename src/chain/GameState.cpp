/*
 * Works on the token list and pause flag of the live ChainContext, so a call made with no context
 * stops the program.
 */
#include "chain/GameState.h"

#include <algorithm>

#include "chain/ChainContext.h"

namespace lumo {

std::vector<GameState::State>& GameState::states() {
    return ChainContext::Get().states;
}

bool& GameState::pauseGame() {
    return ChainContext::Get().pauseGame;
}

void GameState::Init() {
    states() = {State::Normal};
}

void GameState::Begin(State s) {
    states().push_back(s);
}

void GameState::End(State s) {
    std::vector<State>& list = states();
    // Only the first match goes: from Normal, Flying, Flying, one End(Flying) leaves Normal,
    // Flying, and IsNormal stays false.
    auto it = std::find(list.begin(), list.end(), s);
    if (it != list.end()) list.erase(it);
}

bool GameState::Has(State s) {
    const std::vector<State>& list = states();
    return std::find(list.begin(), list.end(), s) != list.end();
}

bool GameState::IsNormal() {
    const std::vector<State>& list = states();
    // An empty list doesn't count as normal here, although GetLastState reports Normal for it.
    return list.size() == 1 && list.front() == State::Normal;
}

GameState::State GameState::GetLastState() {
    const std::vector<State>& list = states();
    return list.empty() ? State::Normal : list.back();
}

}  // namespace lumo
