#include "chain/GameState.h"

#include <algorithm>

namespace lumo {

std::vector<GameState::State> GameState::states;
bool GameState::pauseGame = false;

void GameState::Init() { states = {State::Normal}; }

void GameState::Begin(State s) { states.push_back(s); }

void GameState::End(State s) {
    auto it = std::find(states.begin(), states.end(), s);
    if (it != states.end()) states.erase(it);
}

bool GameState::Has(State s) { return std::find(states.begin(), states.end(), s) != states.end(); }

bool GameState::IsNormal() { return states.size() == 1 && states.front() == State::Normal; }

GameState::State GameState::GetLastState() { return states.empty() ? State::Normal : states.back(); }

}  // namespace lumo
