#pragma once
#include <string>

#include "level/MainController.h"
#include "record/LevelCatalog.h"

namespace lumo {

class Scene;

// The level scene: the field, the template registry, the level controller and the
// holder of the chain controllers. The level controller loads the record of the current level when
// the scene starts; a record that cannot be used is shown as a message, and the game goes back to
// the scene it came from.
class LevelScene {
public:
    // Seconds the message of a broken record stays up before the game goes back.
    static constexpr float MESSAGE_SECONDS = 6.f;

    // The name of the scene a failed level goes back to.
    static std::string returnScene;
    // Where the level records are read from; empty: the game's own (LevelRecords::Directory()).
    static std::string recordsFolder;

    // What records may name here: the cover pictures of the registry, the backgrounds, and the
    // track object with its drawn grooves.
    static LevelCatalog Catalog();
    static void Build(Scene& scene);
};

}  // namespace lumo
