#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/SceneSingleton.h"

namespace lumo {

// Sets the application up in the scene the game opens on (the home screen): 60 displayed frames a
// second, encrypted storage, the version stamps. With no dialog current, the back key offers to
// quit. It counts no visit and plays no music: the scene's own controller does that.
class FirstSceneController : public Component {
public:
    static SceneSingleton<FirstSceneController> instance;

    static constexpr int FRAME_RATE = 60;
    static inline const std::string ANDROID_VERSION_KEY = "android_version";
    static inline const std::string IOS_VERSION_KEY = "ios_version";
    static inline const std::string WP_VERSION_KEY = "wp_version";
    static inline const std::string ANDROID_VERSION = "1.0.0";
    static inline const std::string IOS_VERSION = "1.0";
    static inline const std::string WP_VERSION = "1.0.0.0";

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace lumo
