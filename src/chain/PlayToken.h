#pragma once
#include <cstdint>

#include "chain/GameState.h"

namespace lumo {

// One play-state token, held by whoever started the activity: taken when it is made, given back
// once, by Release() or when the holder goes, whichever comes first. A token only ever gives back
// to the level it was taken in; once that level is gone there is nothing to give back.
class PlayToken {
public:
    PlayToken() = default;
    // Takes a token of `state` in the live level's play state.
    explicit PlayToken(GameState::State state);
    PlayToken(PlayToken&& other) noexcept;
    PlayToken& operator=(PlayToken&& other) noexcept;
    PlayToken(const PlayToken&) = delete;
    PlayToken& operator=(const PlayToken&) = delete;
    ~PlayToken() { Release(); }

    void Release();
    bool held() const { return level_ != 0; }
    GameState::State state() const { return state_; }

private:
    GameState::State state_ = GameState::State::Normal;
    uint64_t level_ = 0;  // serial of the context it was taken in; 0: holds none
};

}  // namespace lumo
