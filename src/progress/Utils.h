#pragma once
#include <cstdint>
#include <string>

#include "util/Event.h"

namespace Korvane {

// Shared helpers of the game's progress code: ball type tests, the booster stock, the attempt
// counter per level and the time the rate offer was last declined. All stored values go through
// CPlayerPrefs (encrypted) except the ask-rate time, a plain double.
class Utils {
public:
    Utils() = delete;

    // `type` is the ball's Sphere::Type value.
    static bool IsNormalBall(int type);   // the five colours
    static bool IsSpecialBall(int type);  // wild, bomb, colour and hidden balls

    // Stock of one booster (a BallBoosterType value: 0 Rain, 1 Bomb, 2 MultiColor, 3 Color,
    // 4 Backward). Absent: 2.
    static int GetBoosterNumber(int boosterId);
    static void SetBoosterNumber(int boosterId, int number);
    // Adds `delta` (no lower bound: the booster buttons refuse to use an empty stock), then raises
    // onBoosterNumberChanged(boosterId).
    static void ChangeBoosterNumber(int boosterId, int delta);
    static inline lumo::Event<int> onBoosterNumberChanged;

    static void IncreaseNumAttempts(int level);
    static int GetNumAttempts(int level);

    // Now on the local clock, in seconds since 1970, as a plain double.
    static void SetAskRateTime();
    static double GetAskRateTime();

    // a + b held to the int range, so a huge credit or count never wraps around.
    static int32_t AddClamped(int32_t a, int64_t b);

    static std::string BoosterKey(int boosterId);
    static std::string AttemptsKey(int level);
    static inline const std::string ASK_RATE_TIME = "ask_rate_time";
};

}  // namespace Korvane
