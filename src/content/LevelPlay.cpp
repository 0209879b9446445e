/*
 * Fills a scene for play: the cannon rig's two builders run first, then the level-end notice and
 * score number are added.
 */
#include "content/LevelPlay.h"

#include "content/CannonRig.h"
#include "content/LevelEndNotice.h"
#include "level/ScoreNumber.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace lumo {

void LevelPlay::Build(Scene& scene) {
    CannonRig::Build(scene);
    CannonRig::BuildBound(scene);
    scene.Create("LevelEnd")->AddComponent<LevelEndNotice>();
    ScoreNumber::Create(scene);
}

}  // namespace lumo
