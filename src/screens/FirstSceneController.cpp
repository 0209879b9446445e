#include "screens/FirstSceneController.h"

#include "platform/Engine.h"
#include "progress/CPlayerPrefs.h"
#include "screens/ExitGame.h"

namespace lumo {

SceneSingleton<FirstSceneController> FirstSceneController::instance;

void FirstSceneController::Awake() {
    instance.Set(this);
    if (Engine::HasCurrent()) Engine::Current().SetTargetFrameRate(FRAME_RATE);
    CPlayerPrefs::useRijndael(true);
    CPlayerPrefs::SetString(ANDROID_VERSION_KEY, ANDROID_VERSION);
    CPlayerPrefs::SetString(IOS_VERSION_KEY, IOS_VERSION);
    CPlayerPrefs::SetString(WP_VERSION_KEY, WP_VERSION);
}

void FirstSceneController::OnDestroy() {
    instance.Clear(this);
}

void FirstSceneController::Update() {
    // No promoted game exists, so the back key always offers the plain quit question.
    ExitGame::AskOnBackKey();
}

}  // namespace lumo
