#pragma once
#include <string>
#include <vector>

#include "platform/Prefab.h"
#include "platform/Sprite.h"

namespace lumo {

// The backgrounds a level record may name as its `quad`: soft painted fields in a few moods, each
// the size of the design screen. "Night" is the default field of the game.
class LevelBackdrop {
public:
    static const std::string DEFAULT;
    static const std::vector<std::string>& Names();
    // nullptr for a name that is not one of Names().
    static SpritePtr Picture(const std::string& name);
    // The background object of a level (tagged "Quad", far behind the tracks).
    static PrefabPtr Template(const std::string& name);
};

}  // namespace lumo
