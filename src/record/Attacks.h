#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Prefab.h"
#include "record/Attack.h"
#include "record/BallType.h"
#include "record/BossRecord.h"
#include "record/FlowerRecord.h"
#include "record/ItemConfig.h"
#include "record/ShooterType.h"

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

    // The bosses the record turns on (`boss1` ... `boss10`), one each, in the order of BossKind.
    std::vector<BossRecord> bosses;

    bool IsKhien = false;              // shields appear on the track
    int SoLuongKhien = 0;              // how many in all
    float time_min = 0, time_max = 0;  // wait before each shield, seconds

    // Ours: the flower that drops bomb seeds, when the level has one.
    std::optional<FlowerRecord> flower;

    // Ours, not an editor field: how many normal colours are in play (the length of the ball
    // template list). Listed waves may name only these colours.
    int colors = 5;

    // The boss of `kind`, or none when the record does not turn it on.
    const BossRecord* Boss(BossKind kind) const {
        for (const BossRecord& b : bosses)
            if (b.kind == kind) return &b;
        return nullptr;
    }
};

}  // namespace lumo
