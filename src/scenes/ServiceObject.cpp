/*
 * Finds the services object by name or builds it once, marked to outlive scene changes.
 */
#include "scenes/ServiceObject.h"

#include "platform/Scene.h"
#include "progress/ConfigController.h"
#include "progress/JobWorker.h"
#include "progress/ProgressKeeper.h"
#include "services/Music.h"
#include "services/Sound.h"
#include "util/ScreenFader.h"

namespace lumo {

GameObject* ServiceObject::Ensure(Scene& scene) {
    // Returning here skips the fader too; it is ensured only along with a newly created services
    // object.
    if (GameObject* existing = scene.Find(NAME)) return existing;
    GameObject* services = scene.Create(NAME);
    services->dontDestroyOnLoad = true;
    services->AddComponent<Sound>();
    services->AddComponent<Music>();
    services->AddComponent<JobWorker>();
    services->AddComponent<ConfigController>();
    services->AddComponent<ProgressKeeper>();
    ScreenFader::Ensure(scene);
    return services;
}

}  // namespace lumo
