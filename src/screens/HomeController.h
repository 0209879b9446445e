#pragma once
#include "services/BaseController.h"

namespace lumo {

// The home screen's controller: the shared scene-controller steps under the name "Home", with the
// home track.
class HomeController : public BaseController {
public:
    static constexpr const char* SCENE_NAME = "Home";

    HomeController() {
        sceneName = SCENE_NAME;
        music = Music::Type::Home;
    }
};

}  // namespace lumo
