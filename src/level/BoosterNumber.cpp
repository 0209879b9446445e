/*
 * Mirrors one booster's stored count in a label and a plus mark, reading it at start and again on
 * each change event that carries its id.
 */
#include "level/BoosterNumber.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "progress/Utils.h"
#include "ui/Text.h"

namespace lumo {

std::string BoosterNumber::TextFor(int stock) {
    // 99 is still shown exactly; 100 becomes "99+".
    if (stock > MAX_SHOWN) return std::to_string(MAX_SHOWN) + "+";
    return std::to_string(stock < 0 ? 0 : stock);
}

void BoosterNumber::UpdateUI() {
    const int stored = Korvane::Utils::GetBoosterNumber(boosterID);
    // The store reports what it cannot read; a count below zero reads fine, so it is said here.
    if (stored < 0 && stored != logged_)
        Log::Warn("Booster " + std::to_string(boosterID) + ": the store holds a stock of " +
                  std::to_string(stored) + "; it counts as 0.");
    // A readable count resets the memory, so reads of -3, -3, 2, -3 log two warnings.
    logged_ = stored < 0 ? stored : 0;
    stock_ = Usable(stored);
    if (Text* t = label.get()) t->text = TextFor(stock_);
    if (GameObject* o = plus.get()) o->SetActive(stock_ <= 0);
}

void BoosterNumber::OnBoosterNumberChanged(int id) {
    if (id == boosterID) UpdateUI();
}

void BoosterNumber::Start() {
    handler_ =
        Korvane::Utils::onBoosterNumberChanged.Add([this](int id) { OnBoosterNumberChanged(id); }, this);
    UpdateUI();
}

void BoosterNumber::OnDestroy() {
    // The handler captures this object, so it must be removed before the object is gone.
    Korvane::Utils::onBoosterNumberChanged.Remove(handler_);
    handler_ = 0;
}

}  // namespace lumo
