#pragma once
#include <string>

#include "util/Event.h"

namespace lumo {

// The ruby balance. Every write is committed at once (ProgressSaver: a refused commit is retried at
// the next save and never ends the game). Crediting raises onBalanceChanged and
// then onBallanceIncreased(amount); debiting raises only onBalanceChanged. Handlers run inside the
// call, on the main thread.
class CurrencyController {
public:
    CurrencyController() = delete;

    // The same key as PrefKeys::CURRENCY (spelt out: static strings have no set start-up order).
    static inline const std::string CURRENCY = "coins";
    static constexpr int DEFAULT_CURRENCY = 10;

    static int GetBalance();
    // Stores and commits; raises nothing.
    static void SetBalance(int value);
    // Any amount, negative included; the sum is held to the int range.
    static void CreditBalance(int value);
    // Takes `value` when the balance covers it (a debit of exactly the balance leaves 0) and
    // returns true; otherwise returns false and changes and raises nothing.
    static bool DebitBalance(int value);

    static inline Event<> onBalanceChanged;
    static inline Event<int> onBallanceIncreased;
};

}  // namespace lumo
