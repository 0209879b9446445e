#pragma once
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "record/BallType.h"
#include "record/BossKind.h"

namespace lumo {

// One boss a level turns on, with its settings. The level file keeps its flat keys (`boss2`,
// `boss2_FireSpeed`, `PositionA5` ...); the loader gathers each boss's keys into one of these. A
// setting a kind has no key for keeps the value below.
struct BossRecord {
    BossKind kind = BossKind::Boss1;
    // Where it stands: one point for bosses 1 and 3 (the origin unless given), the listed points for
    // bosses 2, 4, 6 and 7, none for the others.
    std::vector<glm::vec3> positions;
    // The stations A, B and C of bosses 1plus, 5, 8 and 10; any of them may be left out.
    std::array<std::optional<glm::vec3>, 3> stations;
    float rotation = 0;  // boss 3, degrees about the view axis
    float fireSpeed = 4;
    float fireInterval = 8;
    int heartStrength = 4;
    float effectTime = 5;
    // Boss 1's shot and boss 2's colour: Hidden and Sphere1 when not given.
    BallType ballType = BallType::Hidden;
    bool isSet = false;  // bosses 4, 6 and 7

    // A boss of `kind` with the settings a record has when it gives none.
    static BossRecord Of(BossKind kind) {
        BossRecord r;
        r.kind = kind;
        if (kind == BossKind::Boss1 || kind == BossKind::Boss3) r.positions = {glm::vec3(0.f)};
        if (kind == BossKind::Boss2) r.ballType = BallType::Sphere1;
        return r;
    }

    bool operator==(const BossRecord&) const = default;
};

}  // namespace lumo
