#pragma once
#include <cstdint>

namespace lumo {

// The bosses a level record can turn on, by the flag that turns each on. There is no boss 9.
enum class BossKind : int32_t {
    Boss1,
    Boss1Plus,
    Boss2,
    Boss3,
    Boss4,
    Boss5,
    Boss6,
    Boss7,
    Boss8,
    Boss10,
};

inline constexpr int BOSS_KIND_COUNT = int(BossKind::Boss10) + 1;

// The record's flag for `kind`, "boss1" ... "boss10": how log lines and problems name a boss.
constexpr const char* BossKindName(BossKind kind) {
    constexpr const char* kNames[BOSS_KIND_COUNT] = {"boss1", "boss1plus", "boss2", "boss3", "boss4",
                                                     "boss5", "boss6",     "boss7", "boss8", "boss10"};
    const int i = int(kind);
    return i >= 0 && i < BOSS_KIND_COUNT ? kNames[i] : "an unknown boss";
}

}  // namespace lumo
