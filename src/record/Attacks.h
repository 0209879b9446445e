#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "record/BallType.h"
#include "record/Attack.h"
#include "record/ItemConfig.h"
#include "record/ShooterType.h"
#include "platform/Color.h"
#include "platform/Prefab.h"

namespace lumo {

// The record of one level: its waves, the chain and item tuning, the cannon, the tracks and the
// bosses. Every field starts at the value a new record has; a level record file overrides what it
// gives (see docs/levels.md). Read-only during play.
//
// The tracks, the background and the bosses come in two forms: the data the file gives (`tracks`,
// `quadName`, `newBossName`, `newBlockCharName`) and the templates the level creates at start
// (`paths`, `quad`, `newBoss`, `newBlockChar`), which the level scene resolves from the data.
struct Attacks {
    // One track as the designer placed it: its node points, from the entry to the hole.
    struct Track {
        std::string name;
        Color color = Color::White();
        std::vector<glm::vec3> nodes;
    };

    float speed = 0.5f;  // cruising speed of the chains, units per second
    int numPaths = 1;
    int maxSameBalls = 4;
    int sameBallCoef = 200;
    ItemConfig itemConfig;
    int numberBoosterMax = 0;
    int minBallBetween2Booster = 0;
    float chanceSpawnBooster = 0;
    int numberChangeColorBallMax = 2;
    int minBallBetween2ColorBall = 15;
    float changeColorRate = 5;
    float chanceSpawnChangeColorBall = 0.1f;
    std::vector<Attack> attacks;
    ShooterType shooterType = ShooterType::Rotate;
    std::optional<glm::vec3> cannonPosition;  // none: the cannon stays where the scene has it

    std::string quadName;       // background of the level; empty: the scene's own
    PrefabPtr quad;             // its template
    std::vector<Track> tracks;  // one or two
    PrefabPtr paths;            // the track object built from `tracks`

    int score = 2000;  // target score: the top of the score bar
    int numberShield = 0;
    int pointShield = 1000;

    std::string newBossName;
    PrefabPtr newBoss;
    int health = 5;
    float movingSpeed = 1;
    std::vector<glm::vec2> worldMovingPoints;
    float movingIdle = 1;
    float bulletSpeed = 2;
    float fireDelay = 1;

    std::string newBlockCharName;
    PrefabPtr newBlockChar;
    float _movingSpeed = 1;
    std::vector<glm::vec2> _worldMovingPoints;
    float _bulletSpeed = 2;
    float _fireDelay = 1;

    bool boss1 = false;
    glm::vec3 boss1_Position{0.f};
    float boss1_FireInterval = 8;
    BallType boss1_ballType = BallType::Hidden;

    bool boss1plus = false;
    std::optional<glm::vec3> PositionA, PositionB, PositionC;
    float boss1plus_FireSpeed = 4;
    float boss1plus_FireInterval = 8;
    int boss1plus_HeartStrength = 4;

    bool boss2 = false;
    std::vector<glm::vec3> boss2_Positions;
    float boss2_FireSpeed = 4;
    float boss2_FireInterval = 8;
    int boss2_HeartStrength = 4;
    BallType boss2_ballType = BallType::Sphere1;

    bool boss3 = false;
    glm::vec3 boss3_Position{0.f};
    float boss3_Rotation = 0;  // degrees about the view axis
    float boss3_FireSpeed = 4;
    float boss3_FireInterval = 8;

    bool boss4 = false, boss6 = false, boss7 = false;
    bool isSet4 = false, isSet6 = false, isSet7 = false;
    std::vector<glm::vec3> boss4_Positions, boss6_Positions, boss7_Positions;
    float boss4_FireSpeed = 4, boss6_FireSpeed = 4, boss7_FireSpeed = 4;
    float boss4_FireInterval = 8, boss6_FireInterval = 8, boss7_FireInterval = 8;
    int boss4_HeartStrength = 4, boss6_HeartStrength = 4, boss7_HeartStrength = 4;

    bool boss5 = false, boss8 = false, boss10 = false;
    std::optional<glm::vec3> PositionA5, PositionB5, PositionC5;
    std::optional<glm::vec3> PositionA8, PositionB8, PositionC8;
    std::optional<glm::vec3> PositionA10, PositionB10, PositionC10;
    int boss5_HeartStrength = 4, boss8_HeartStrength = 4, boss10_HeartStrength = 4;
    float boss5_FireSpeed = 4, boss8_FireSpeed = 4, boss10_FireSpeed = 4;
    float boss5_FireInterval = 8, boss8_FireInterval = 8, boss10_FireInterval = 8;

    float boss1plus_EffectTime = 5, boss2_EffectTime = 5, boss4_EffectTime = 5, boss5_EffectTime = 5,
          boss6_EffectTime = 5, boss7_EffectTime = 5, boss8_EffectTime = 5, boss10_EffectTime = 5;

    bool IsKhien = false;              // shields appear on the track
    int SoLuongKhien = 0;              // how many in all
    float time_min = 0, time_max = 0;  // wait before each shield, seconds

    // Ours, not an editor field: how many normal colours are in play (the length of the ball
    // template list). Listed waves may name only these colours.
    int colors = 5;
};

}  // namespace lumo
