#pragma once
#include <array>
#include <string_view>

#include "record/BallType.h"

namespace lumo {

// Tuning constants of a level.
struct Const {
    static constexpr float PAUSE_TIME = 5.0f;         // the pause item
    static constexpr float BACKWARD_TIME = 1.5f;      // backward roll of a booster or item
    static constexpr float BACKWARD_TIME_ADS = 3.0f;  // backward roll granted with the continue offer
    static constexpr int BOSS2_NUM_BALL_TO_EXPLODE = 4;
    static constexpr float DISTANCE_TO_BOSS2 = 1.8f;
    static constexpr float BOSS2_CHANGE_POSITION_INTERVAL = 25.0f;
    static constexpr int BOSS2_AMOUNT_EACH_HEART = 3;

    // The exact-match tokens of a wave's ball list and the types they stand for, by index.
    static constexpr std::array<std::string_view, 8> ballTypeStrings = {"1", "2", "3", "4",
                                                                        "5", "h", "b", "u"};
    static constexpr std::array<BallType, 8> ballTypes = {
        BallType::Sphere1, BallType::Sphere2, BallType::Sphere3, BallType::Sphere4,
        BallType::Sphere5, BallType::Hidden,  BallType::Black,   BallType::Convat,
    };
};

}  // namespace lumo
