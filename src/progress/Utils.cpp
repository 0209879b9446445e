/*
 * Reads and writes the booster stock, attempt counts and rate-offer time through CPlayerPrefs, and
 * forwards the ball tests to the record layer. Both counters change by reading the stored number,
 * adding with AddClamped and writing it back. A booster change then raises an event.
 */
#include "progress/Utils.h"

#include <algorithm>
#include <limits>

#include "progress/CPlayerPrefs.h"
#include "record/BallType.h"
#include "util/CUtils.h"

namespace Korvane {

using lumo::CPlayerPrefs;

namespace {

constexpr int kDefaultBoosterNumber = 2;
}  // namespace

bool Utils::IsNormalBall(int type) {
    return lumo::IsNormalBallType(type);
}
bool Utils::IsSpecialBall(int type) {
    return lumo::IsSpecialBallType(type);
}

std::string Utils::BoosterKey(int boosterId) {
    return "booster_" + std::to_string(boosterId) + "_number";
}
std::string Utils::AttemptsKey(int level) {
    return "num_attempt_level_" + std::to_string(level);
}

int32_t Utils::AddClamped(int32_t a, int64_t b) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    // Example: 2147483000 + 1000 is 2147484000 in 64 bits, above hi, so the result is 2147483647.
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // b is clamped first so the sum itself cannot overflow 64 bits.
    return int32_t(std::clamp(int64_t(a) + std::clamp(b, 2 * lo, 2 * hi), lo, hi));
}

int Utils::GetBoosterNumber(int boosterId) {
    return CPlayerPrefs::GetInt(BoosterKey(boosterId), kDefaultBoosterNumber);
}

// Raises no event; listeners hear of a change only through ChangeBoosterNumber.
void Utils::SetBoosterNumber(int boosterId, int number) {
    CPlayerPrefs::SetInt(BoosterKey(boosterId), number);
}

void Utils::ChangeBoosterNumber(int boosterId, int delta) {
    // A booster with no stored number counts from 2, so a first delta of -1 stores 1.
    SetBoosterNumber(boosterId, AddClamped(GetBoosterNumber(boosterId), delta));
    onBoosterNumberChanged.Invoke(boosterId);
}

void Utils::IncreaseNumAttempts(int level) {
    CPlayerPrefs::SetInt(AttemptsKey(level), AddClamped(GetNumAttempts(level), 1));
}

int Utils::GetNumAttempts(int level) {
    return CPlayerPrefs::GetInt(AttemptsKey(level), 0);
}

void Utils::SetAskRateTime() {
    CPlayerPrefs::SetDouble(ASK_RATE_TIME, lumo::CUtils::GetCurrentTime());
}

double Utils::GetAskRateTime() {
    return CPlayerPrefs::GetDouble(ASK_RATE_TIME, 0);
}

}  // namespace Korvane
