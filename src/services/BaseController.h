#pragma once
#include <string>

#include "platform/Component.h"
#include "services/Music.h"

namespace lumo {

// The steps every scene controller shares (home, map, level, the first scene). Creation: encrypted
// storage on and the scene's visit counted ("numof_enter_scene_" + sceneName). Start-up: the stored
// progress committed, the integration hub told which scene was entered, and the scene's music asked
// for (a track already playing goes on). The store is committed again whenever the application is
// paused or resumed (focus lost or back, minimised). The persistent service object is the scene
// set-up's job (ServiceObject::Ensure), made before any controller exists.
class BaseController : public Component {
public:
    static inline const std::string VISITS_KEY_PREFIX = "numof_enter_scene_";

    // Set before the component wakes.
    std::string sceneName;
    Music::Type music = Music::Type::None;

    // The visit count of this scene after this visit.
    int numofEnterScene = 0;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    static std::string VisitsKey(const std::string& sceneName) { return VISITS_KEY_PREFIX + sceneName; }
};

}  // namespace lumo
