#include "level/BoosterNumber.h"

#include <map>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "progress/Utils.h"
#include "ui/Text.h"

namespace lumo {

int BoosterNumber::Stock(int boosterId) {
    const int stored = Korvane::Utils::GetBoosterNumber(boosterId);
    if (stored >= 0) return stored;
    // The store's own damage reports cover what cannot be read; a count below zero reads fine, so it
    // is said here, once for each value seen.
    static std::map<int, int> reported;
    auto [it, fresh] = reported.try_emplace(boosterId, stored);
    if (fresh || it->second != stored) {
        it->second = stored;
        Log::Warn("Booster " + std::to_string(boosterId) + ": the store holds a stock of " +
                  std::to_string(stored) + "; it counts as 0.");
    }
    return 0;
}

std::string BoosterNumber::TextFor(int stock) {
    if (stock > MAX_SHOWN) return std::to_string(MAX_SHOWN) + "+";
    return std::to_string(stock < 0 ? 0 : stock);
}

void BoosterNumber::UpdateUI() {
    const int stock = Stock(boosterID);
    if (Text* t = label.get()) t->text = TextFor(stock);
    if (GameObject* o = plus.get()) o->SetActive(stock <= 0);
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
    Korvane::Utils::onBoosterNumberChanged.Remove(handler_);
    handler_ = 0;
}

}  // namespace lumo
