#include "services/BaseController.h"

#include "progress/CPlayerPrefs.h"
#include "progress/JobWorker.h"
#include "progress/ProgressSaver.h"
#include "progress/Utils.h"

namespace lumo {

void BaseController::Awake() {
    CPlayerPrefs::useRijndael(true);
    const std::string key = VisitsKey(sceneName);
    // A count at the top of the range stays there rather than turning negative.
    numofEnterScene = Korvane::Utils::AddClamped(CPlayerPrefs::GetInt(key, 0), 1);
    CPlayerPrefs::SetInt(key, numofEnterScene);
}

void BaseController::Start() {
    ProgressSaver::Save();
    JobWorker::EnterScene(sceneName);
    if (music != Music::Type::None) Music::Play(music);
}

void BaseController::OnApplicationPause(bool) {
    ProgressSaver::Save();
}

}  // namespace lumo
