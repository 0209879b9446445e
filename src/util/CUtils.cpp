/*
 * Stateless helpers for weighted choice, geometry, scene changes, pointer tests and local time.
 * Those that use the engine check for it first: the scene and pointer calls return false without
 * one, and IsOutOfScreen falls back to a default camera.
 */
#include "util/CUtils.h"

#include <cmath>
#include <ctime>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UiElement.h"
#include "util/ScreenFader.h"

namespace lumo {

int CUtils::ChooseRandomWithProbs(const std::vector<float>& weights) {
    if (weights.empty()) return -1;
    float sum = 0;
    for (float w : weights) sum += w;
    // Weights 1, 2, 1 add up to 4; a random value of 0.5 gives x = 2, which passes index 0, leaves
    // 1 and picks index 1.
    float x = Random::value() * sum;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Strictly less, so an entry of weight 0 is passed over when x is 0.
        if (x < weights[i]) return int(i);
        x -= weights[i];
    }
    // Reached when x equals the sum, when rounding leaves a rest, or when all weights are 0.
    return int(weights.size()) - 1;
}

glm::vec3 CUtils::GetMiddlePoint(const glm::vec3& a, const glm::vec3& b, float d) {
    glm::vec3 mid = (a + b) * 0.5f;
    // The direction from a to b turned a quarter counter-clockwise: from (0, 0) to (4, 0) with d =
    // 1 the result is (2, 1), and a negative d goes to the other side.
    glm::vec2 side(-(b - a).y, (b - a).x);
    float len = glm::length(side);
    // Points with the same x and y have no sideways direction, so the plain middle is returned.
    if (!(len > 0)) return mid;
    side /= len;
    return mid + glm::vec3(side * d, 0.f);
}

bool CUtils::EqualVector3(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    // Compares the squared distance, so points up to about 0.0003 apart count as equal.
    return glm::dot(d, d) <= 1e-7f;
}

bool CUtils::IsOutOfScreen(const glm::vec3& p, float margin) {
    Camera design;
    const Camera& cam = Engine::HasCurrent() ? Engine::Current().camera() : design;
    return std::abs(p.x) > cam.halfWidth() + margin || std::abs(p.y) > cam.halfHeight() + margin;
}

bool CUtils::LoadScene(const std::string& name, bool useFader) {
    if (!Engine::HasCurrent()) return false;
    Engine& engine = Engine::Current();
    if (!engine.HasScene(name)) {
        Log::Error("No scene is called \"" + name + "\"; the scene stays as it is.");
        return false;
    }
    ScreenFader* fader = ScreenFader::instance.get();
    // Checks the fader as well as the engine, so a second request during a fade is refused too.
    if ((fader && fader->fading()) || engine.sceneChangePending()) {
        Log::Info("A change to the scene \"" + name + "\" was refused: a scene change is under way.");
        return false;
    }
    // Without a fader the scene is loaded directly, even when useFader is set.
    if (useFader && fader) return fader->GotoScene(name);
    return engine.LoadScene(name);
}

bool CUtils::ReloadScene(bool useFader) {
    if (!Engine::HasCurrent()) return false;
    return LoadScene(Engine::Current().activeSceneName(), useFader);
}

bool CUtils::IsPointerOverUIObject() {
    if (!Engine::HasCurrent()) return false;
    return UiElement::AnyRaycastTargetAt(Engine::Current().input().pointerPosition());
}

double CUtils::LocalSecondsSinceEpoch(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const double utc = duration<double>(when.time_since_epoch()).count();
    std::time_t t = system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset is the one in force at `when`, so daylight saving is included: two hours ahead of
    // UTC adds 7200. The fraction of a second is kept from utc.
    return utc + double(local.tm_gmtoff);
}

double CUtils::GetCurrentTime() {
    return LocalSecondsSinceEpoch(std::chrono::system_clock::now());
}

}  // namespace lumo
