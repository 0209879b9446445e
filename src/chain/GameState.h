#pragma once
#include <cstdint>
#include <vector>

namespace lumo {

// The play state of the running level: a multiset of tokens, one per running activity (a shot in
// flight, a join, a reverse, a pusher replacement, a backward roll), and the pause flag of the
// pausing dialogs. Firing and similar actions wait until only the Normal token is left.
// The state itself lives in the level's context (ChainContext); these are its design names.
class GameState {
public:
    enum class State : int32_t {
        Normal = 0,
        Flying = 1,
        Joining = 2,
        Reversing = 3,
        ReplacingPusher = 4,
        Backwarding = 5,
    };

    // Tokens in the order they were added.
    static std::vector<State>& states();
    // True while a pausing dialog is open; the chains stand still (trace balls excepted).
    static bool& pauseGame();

    // A fresh list holding one Normal token (level start).
    static void Init();

    // Only the Normal token is present: nothing at all is running.
    static bool IsNormal();
    static bool IsReversing() { return Has(State::Reversing); }
    static bool IsReplacingPusher() { return Has(State::ReplacingPusher); }
    static bool IsBackwarding() { return Has(State::Backwarding); }
    static bool IsJoining() { return Has(State::Joining); }
    // The token added last; Normal while the list is empty (before the first level start).
    static State GetLastState();

    static bool Has(State s);

private:
    // Tokens are taken and given back only by PlayToken, held by whoever runs the activity.
    friend class PlayToken;
    // Adds one token; End removes one occurrence (ending a token that is not there does nothing).
    static void Begin(State s);
    static void End(State s);
};

}  // namespace lumo
