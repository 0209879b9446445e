/*
 * Keeps the balance as one int in CPlayerPrefs. Crediting and debiting write through SetBalance
 * before they raise events, so handlers already see the new balance.
 */
#include "progress/CurrencyController.h"

#include "progress/CPlayerPrefs.h"
#include "progress/ProgressSaver.h"
#include "progress/Utils.h"

namespace lumo {

int CurrencyController::GetBalance() {
    return CPlayerPrefs::GetInt(CURRENCY, DEFAULT_CURRENCY);
}

void CurrencyController::SetBalance(int value) {
    CPlayerPrefs::SetInt(CURRENCY, value);
    ProgressSaver::Save();
}

void CurrencyController::CreditBalance(int value) {
    SetBalance(Korvane::Utils::AddClamped(GetBalance(), value));
    onBalanceChanged.Invoke();
    onBallanceIncreased.Invoke(value);
}

bool CurrencyController::DebitBalance(int value) {
    const int balance = GetBalance();
    if (value > balance) return false;
    // Widening comes before the minus sign, since negating the lowest int would overflow.
    SetBalance(Korvane::Utils::AddClamped(balance, -int64_t(value)));
    onBalanceChanged.Invoke();
    return true;
}

}  // namespace lumo
