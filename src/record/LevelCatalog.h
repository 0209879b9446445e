#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Prefab.h"
#include "record/Attacks.h"

namespace lumo {

// What the level scene can offer a level record: the limits a record is checked against and the
// templates its names stand for. The content layer fills it; game code only reads it.
struct LevelCatalog {
    // Cover pictures the template registry holds per kind: a ball may carry at most this many layers.
    int iceLayers = 0;
    int protectLayers = 0;
    // Backgrounds by the name a record gives as `quad`; `defaultBackground` when it gives none.
    std::map<std::string, PrefabPtr> backgrounds;
    std::string defaultBackground;
    // Boss templates by the name a record gives in `newBoss` / `newBlockChar`.
    std::map<std::string, PrefabPtr> bosses;
    // Builds the track object of a level (its tracks and how they are drawn). None: a bare track
    // object that only holds the tracks.
    std::function<PrefabPtr(const std::vector<Attacks::Track>&)> makePaths;
};

}  // namespace lumo
