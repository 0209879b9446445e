#pragma once
#include <glm/glm.hpp>

#include "art/MapArt.h"
#include "platform/Prefab.h"

namespace lumo {

class Scene;

// The level map: one button per level record, on a path winding up a scrolling landscape (level 1
// at the bottom), with decorations beside the path, a bar with the way back home, and the rate
// offer. Sizes are canvas pixels. The view covers the whole canvas at every window shape; the
// path keeps the design width in the middle and the landscape goes on into the strips either side.
class MapScene {
public:
    // Vertical distance between two levels on the path.
    static constexpr float LEVEL_SPACING = 230.f;
    // Room below level 1 and above the last level (under the top bar).
    static constexpr float BOTTOM_MARGIN = 300.f;
    static constexpr float TOP_MARGIN = 480.f;
    static constexpr float BADGE_SIZE = float(MapArt::BADGE_PX);
    static constexpr float TOP_BAR_HEIGHT = 200.f;
    // Levels per stretch of landscape; every last level of one is a milestone.
    static constexpr int LEVELS_PER_STRETCH = 10;

    // The centre of level `level`'s button from the middle of the map's bottom edge (y down, so
    // negative: up the map).
    static glm::vec2 ButtonCentre(int level);
    // The height of a map of `levels` levels seen through a view `viewHeight` tall: what its path
    // needs, and never shorter than the view.
    static float ContentHeight(int levels, float viewHeight);

    // The highlight round the next level to play.
    static PrefabPtr NextLevelEffect();
    // The rate offer's dialog.
    static PrefabPtr RateTemplate();
    static void Build(Scene& scene);
};

}  // namespace lumo
