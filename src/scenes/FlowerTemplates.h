#pragma once
#include "platform/Prefab.h"

namespace lumo {

class MonoUtils;
class SkeletonAnimation;

// The flower of the level scene and its two kinds of bomb seed, as templates in the registry. Their
// pictures are painted when the templates are made (with the scene), not when a flower or a seed
// first appears.
class FlowerTemplates {
public:
    // The flower: soil, stem, leaves and a head of petals round a heart, a skeleton that sways them
    // ("idle") and opens the bud ("ban"), the spawn point "Danposi" at the bud.
    static PrefabPtr Flower();
    // A seed tagged "Key" with a trigger volume: drifting (Flowerboster) or flying (Flowerdan).
    static PrefabPtr Seed(bool drifting);
    // The flower's animations.
    static void AddPoses(SkeletonAnimation& skeleton);
    // Puts the three templates in the registry.
    static void Fill(MonoUtils& registry);
};

}  // namespace lumo
