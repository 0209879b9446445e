/*
 * Maps a progress value to an eased one. Ease limits the input to [0, 1] and Evaluate picks the
 * formula, with helpers for the bounce and elastic curves. The formulas count on that range:
 * outside it the circular ones could take the root of a negative number. Apart from rounding,
 * every curve runs from 0 to 1 except punch, which ends back at 0. The back, elastic, spring and
 * punch curves leave the range on the way.
 */
#include "platform/EaseType.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumo {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;

// Four arcs of the same parabola, each shifted to its own low point. 7.5625 is 2.75 squared, so
// the first arc reaches exactly 1 at t = 1 / 2.75, and the added constants make the later arcs
// meet at 1 too. For t = 0.5 the second arc gives 7.5625 * 0.04545² + 0.75, about 0.766.
double OutBounce(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// Elastic with amplitude 1 and the usual periods (0.3, and 0.45 for the in-out form).
double InElastic(double t) {
    // The ends are pinned because the formula alone would start near -0.0005 instead of 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A shift of a quarter period puts the sine at -1 when the shifted t is 0, which makes the
    // curve arrive at 1.
    const double p = 0.3, s = p / 4;
    t -= 1;
    return -(std::pow(2.0, 10 * t) * std::sin((t - s) * 2 * kPi / p));
}

double OutElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double p = 0.3, s = p / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

double InOutElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double p = 0.3 * 1.5, s = p / 4;
    // Maps t to -1..1, so the growing and the decaying half meet at 0, where both give 0.5.
    t = t * 2 - 1;
    if (t < 0) return -0.5 * std::pow(2.0, 10 * t) * std::sin((t - s) * 2 * kPi / p);
    return 0.5 * std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

double Evaluate(EaseType type, double t) {
    switch (type) {
        case EaseType::easeInQuad:
            return t * t;
        case EaseType::easeOutQuad:
            return -t * (t - 2);
        case EaseType::easeInOutQuad:
            // The in-out forms double t and join two half-height curves at 0.5. For t = 0.75 this
            // one works with 1.5, then 0.5, and returns 0.875.
            t *= 2;
            if (t < 1) return 0.5 * t * t;
            t -= 1;
            return -0.5 * (t * (t - 2) - 1);
        case EaseType::easeInCubic:
            return t * t * t;
        case EaseType::easeOutCubic:
            t -= 1;
            return t * t * t + 1;
        case EaseType::easeInOutCubic:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t;
            // Taking off 2 lets the second half run from -1 up to 0: t = 0.75 becomes -0.5 and
            // gives 0.9375.
            t -= 2;
            return 0.5 * (t * t * t + 2);
        case EaseType::easeInQuart:
            return t * t * t * t;
        case EaseType::easeOutQuart:
            t -= 1;
            return -(t * t * t * t - 1);
        case EaseType::easeInOutQuart:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t * t;
            t -= 2;
            return -0.5 * (t * t * t * t - 2);
        case EaseType::easeInQuint:
            return t * t * t * t * t;
        case EaseType::easeOutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case EaseType::easeInOutQuint:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t * t * t;
            t -= 2;
            return 0.5 * (t * t * t * t * t + 2);
        case EaseType::easeInSine:
            return 1 - std::cos(t * kPi / 2);
        case EaseType::easeOutSine:
            return std::sin(t * kPi / 2);
        case EaseType::easeInOutSine:
            return -0.5 * (std::cos(kPi * t) - 1);
        case EaseType::easeInExpo:
            // The power never reaches 0 (it is 2^-10 at t = 0), so the start is set by hand.
            return t <= 0 ? 0 : std::pow(2.0, 10 * (t - 1));
        case EaseType::easeOutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t);
        case EaseType::easeInOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            t *= 2;
            if (t < 1) return 0.5 * std::pow(2.0, 10 * (t - 1));
            return 0.5 * (2 - std::pow(2.0, -10 * (t - 1)));
        case EaseType::easeInCirc:
            return -(std::sqrt(1 - t * t) - 1);
        case EaseType::easeOutCirc:
            t -= 1;
            return std::sqrt(1 - t * t);
        case EaseType::easeInOutCirc:
            t *= 2;
            if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5 * (std::sqrt(1 - t * t) + 1);
        case EaseType::linear:
            return t;
        case EaseType::spring:
            // At t = 1 the factor (1 - t)^2.2 removes the swing and the last factor becomes 1,
            // leaving exactly t.
            return (std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) *
                   (1 + 1.2 * (1 - t));
        case EaseType::easeInBounce:
            // The out form turned round in both time and value.
            return 1 - OutBounce(1 - t);
        case EaseType::easeOutBounce:
            return OutBounce(t);
        case EaseType::easeInOutBounce:
            if (t < 0.5) return 0.5 * (1 - OutBounce(1 - t * 2));
            return 0.5 * OutBounce(t * 2 - 1) + 0.5;
        case EaseType::easeInBack:
            // The negative term wins for small t, so the curve first dips to about -0.1 near t =
            // 0.42.
            return t * t * ((kBack + 1) * t - kBack);
        case EaseType::easeOutBack:
            t -= 1;
            return t * t * ((kBack + 1) * t + kBack) + 1;
        case EaseType::easeInOutBack: {
            // Each half is drawn at half height, so the larger factor keeps the dip at about -0.1.
            const double s = kBack * 1.525;
            t *= 2;
            if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5 * (t * t * ((s + 1) * t + s) + 2);
        }
        case EaseType::easeInElastic:
            return InElastic(t);
        case EaseType::easeOutElastic:
            return OutElastic(t);
        case EaseType::easeInOutElastic:
            return InOutElastic(t);
        case EaseType::punch:
            // A decaying shake towards the target and back: amplitude 1, period 0.3.
            if (t <= 0 || t >= 1) return 0;
            // For example, t = 0.075 gives about 0.59 and t = 0.225 about -0.21.
            return std::pow(2.0, -10 * t) * std::sin(t * 2 * kPi / 0.3);
    }
    // Reached only for a value that matches no case; it acts as linear.
    return t;
}

}  // namespace

float Ease(EaseType type, float t) {
    // NaN would pass through the clamp, so it is turned into 0 first; infinities go to the nearer
    // end.
    double x = std::isnan(t) ? 0.0 : std::clamp(double(t), 0.0, 1.0);
    return static_cast<float>(Evaluate(type, x));
}

}  // namespace lumo
