#include "scenes/DemoScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "art/ArtLayers.h"
#include "art/BackdropArt.h"
#include "art/BackdropFit.h"
#include "art/BallArt.h"
#include "art/CoverArt.h"
#include "art/TrackView.h"
#include "chain/BoosterFollower.h"
#include "chain/Paths.h"
#include "chain/Sphere.h"
#include "level/LevelContext.h"
#include "level/MonoUtils.h"
#include "platform/GameObject.h"
#include "platform/PathNodes.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "scenes/LevelTemplates.h"

namespace lumo {

namespace {

using T = Sphere::Type;

struct Place {
    T type;
    int color = 0;
    int ice = 0;
    int protect = 0;
    bool booster = false;
    BallBoosterType boosterType = BallBoosterType::Rain;
    bool changing = false;
};

// The chain from the ball nearest the hole to the last one in: runs of colours as a player meets
// them, with each special kind and each cover depth shown once.
std::vector<Place> ChainPlan() {
    const char* colors =
        "0033314422011344420012332440113220443110234"
        "1124400322331104422330114433220041123";
    std::vector<Place> plan;
    for (const char* c = colors; *c; ++c) plan.push_back({T(*c - '0'), *c - '0'});
    auto put = [&](size_t at, Place s) {
        if (at < plan.size()) plan[at] = s;
    };
    put(3, {T::MultiColor});
    put(7, {T::Bomb});
    put(11, {T::Color, 4});
    put(15, {T::Hidden});
    put(19, {T::Black});
    put(23, {T::Convat});
    put(27, {T::BanhSet});
    plan[5].booster = true;
    plan[5].boosterType = BallBoosterType::Bomb;
    plan[9].changing = true;
    plan[13].ice = 1;
    plan[17].ice = 2;
    plan[21].ice = 3;
    plan[25].protect = 1;
    plan[29].protect = 2;
    plan[32].protect = 3;
    put(48, {T::MultiColor});
    put(55, {T::Color, 0});
    put(62, {T::Bomb});
    put(70, {T::Hidden});
    plan[44].booster = true;
    plan[44].boosterType = BallBoosterType::Backward;
    plan[51].ice = 2;
    plan[66].protect = 1;
    plan.push_back({T::Pusher});
    return plan;
}

// A point `distance` along the track, with the segment it lies on.
glm::vec3 AlongTrack(const std::vector<glm::vec3>& pts, float distance, int& segment) {
    float left = distance;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const float len = glm::distance(pts[i], pts[i + 1]);
        if (left <= len && len > 0) {
            segment = int(i);
            return pts[i] + (pts[i + 1] - pts[i]) * (left / len);
        }
        left -= len;
    }
    segment = int(pts.size()) - 2;
    return pts.back();
}

float TrackLength(const std::vector<glm::vec3>& pts) {
    float len = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) len += glm::distance(pts[i], pts[i + 1]);
    return len;
}

// A marker riding on a ball, as the chain makes one for a booster or colour-changing ball.
void AddMarker(const PrefabPtr& prefab, GameObject* ball, BallBoosterType type) {
    if (!prefab) return;
    GameObject* marker = prefab->build(*ball->scene());
    if (auto* f = marker->GetComponent<BoosterFollower>()) f->Init(ball, type);
}

}  // namespace

std::vector<glm::vec3> DemoScene::TrackNodes() {
    // An oval spiral turning inwards clockwise from the upper left, filling the portrait field.
    std::vector<glm::vec3> nodes;
    const float pi = std::numbers::pi_v<float>;
    const float start = 0.80f * pi, turns = 2.2f;
    const int count = 42;
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / float(count - 1);
        const float a = start - t * turns * 2 * pi;
        const float rx = 4.55f - 2.75f * t, ry = 8.35f - 5.3f * t;
        nodes.push_back({rx * std::cos(a), ry * std::sin(a) - 0.35f * t, 0.f});
    }
    return nodes;
}

void DemoScene::Build(Scene& scene) {
    GameObject* bg = scene.Create("Background");
    bg->transform().localPosition = {0, 0, 5};
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->sprite = BackdropArt::Background();
    bgr->sortingLayer = ArtLayers::Background;
    bg->AddComponent<BackdropFit>();

    // The balls make their shadows and covers from the context's templates.
    auto* context = scene.Create("LevelContext")->AddComponent<LevelContext>();
    GameObject* registryObject = scene.Create("MonoUtils");
    LevelTemplates::Fill(*registryObject->AddComponent<MonoUtils>(), context->templates);
    const ChainTemplates* registry = &context->templates;

    GameObject* pathsObject = scene.Create("Paths");
    pathsObject->tag = "Paths";
    pathsObject->AddComponent<PathNodes>("Demo", TrackNodes());
    auto* paths = pathsObject->AddComponent<Paths>();
    const std::vector<glm::vec3>& points = paths->waypoints[0];
    if (points.size() < 2) return;
    TrackView::Build(scene, points);

    // The chain stands still: with no controller the balls only draw themselves and their
    // shadows and covers.
    const std::vector<Place> plan = ChainPlan();
    const float length = TrackLength(points);
    const float front = std::min(length - 2.5f, 0.9f + Sphere::SPACING * float(plan.size() - 1));
    for (size_t i = 0; i < plan.size(); ++i) {
        const Place& s = plan[i];
        const float d = front - Sphere::SPACING * float(i);
        if (d < 0.3f) break;
        int segment = 0;
        const glm::vec3 at = AlongTrack(points, d, segment);
        PrefabPtr prefab = s.type == T::Pusher ? registry->pusher : LevelTemplates::Ball(s.type, s.color);
        GameObject* ball = prefab->build(scene);
        ball->transform().SetPosition(at);
        auto* sphere = ball->GetComponent<Sphere>();
        sphere->pathIndex = segment;
        sphere->iceLayer = s.ice;
        sphere->protectLayer = s.protect;
        if (s.type == T::Pusher) {
            const glm::vec3 dir = points[segment + 1] - points[segment];
            ball->transform().SetRotation(glm::angleAxis(std::atan2(dir.y, dir.x), glm::vec3(0, 0, 1)));
        }
        if (s.booster) AddMarker(registry->boosterFollower, ball, s.boosterType);
        if (s.changing) AddMarker(registry->changeColorFX, ball, BallBoosterType::Rain);
    }

    // The trace ball ahead of the chain, showing the way to the hole; held still like the rest.
    int segment = 0;
    GameObject* trace = registry->trace[0]->build(scene);
    trace->transform().SetPosition(AlongTrack(points, std::min(length - 1.2f, front + 4.f), segment));
    auto* ghost = trace->GetComponent<Sphere>();
    ghost->pathIndex = segment;
    ghost->speed = 0;

    // A shield standing further on, waiting for a red shot.
    if (registry->shieldPrefab.size() > 3) {
        GameObject* shield = registry->shieldPrefab[3]->build(scene);
        shield->transform().SetPosition(AlongTrack(points, std::min(length - 0.8f, front + 7.f), segment) -
                                        glm::vec3(0, 0, 0.3f));
    }
}

}  // namespace lumo
