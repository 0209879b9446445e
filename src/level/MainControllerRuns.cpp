// What the level controller does with each exploding run: the large-run effect, the boss-2 hit, the
// streak with its compliments and bonuses, the field items; and the backward roll a booster ball asks
// for.
#include <cmath>
#include <optional>

#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "level/Compliment.h"
#include "level/LevelRecords.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "ui/UICamera.h"
#include "util/CUtils.h"
#include "util/Random.h"

namespace lumo {

namespace {

constexpr int kBigRun = 4;
constexpr float kEffectLife = 3.f;
constexpr int kUltimateCharge = 50;
constexpr float kBackwardActionDelay = 1.f;
constexpr glm::vec3 kForward{0.f, 0.f, 1.f};  // away from the viewer
// Items lie a little in front of the balls, and keep clear of the edges of the view (the score at
// the top and the cannon's footer at the bottom take more room than the sides).
constexpr float kItemLift = 0.3f;
constexpr float kItemMarginX = 0.3f;
constexpr float kItemMarginY = 1.0f;

struct ComplimentRow {
    std::optional<ComplimentType> banner;
    int bonus = 0;
};

// The first row that matches wins: long runs and long streaks share the bonus rows.
ComplimentRow ComplimentFor(int n, int s) {
    using T = ComplimentType;
    if (n == 5 || s == 5) return {T::GoodJob, 500};
    if (n == 6 || s == 6) return {T::Welldone, 1000};
    if (n == 7 || s == 7) return {T::Great, 2000};
    if (n == 8 || s == 8) return {T::Excellent, 4000};
    if (n > 8 || s >= 9) return {T::Awesome, 8000};
    if (s == 4) return {T::Fourhit, 0};
    if (s == 3) return {T::Threehit, 0};
    return {};
}

}  // namespace

glm::vec3 MainController::RunMiddle(const std::vector<Sphere*>& balls) {
    return SphereController::RunMiddle(balls);
}

void MainController::OnRunExploded(const std::vector<Sphere*>& balls) {
    BigExplode(balls);
    HitBoss2(balls);
    GiveCompliment(balls);
    SpawnRandomItem(balls);
}

void MainController::BigExplode(const std::vector<Sphere*>& balls) {
    if (balls.size() < size_t(kBigRun)) return;
    const glm::vec3 at = RunMiddle(balls);
    bigExplosions.push_back({Time::time(), int(balls.size()), at});
    if (MonoUtils* mu = MonoUtils::instance.get())
        if (GameObject* fx = Instantiate(mu->longSameExplosion, at)) fx->scene()->Destroy(fx, kEffectLife);
}

void MainController::HitBoss2(const std::vector<Sphere*>& balls) {
    const BossRecord* boss = attacks ? attacks->Boss(BossKind::Boss2) : nullptr;
    if (!boss || balls.empty()) return;
    for (const Sphere* s : balls)
        if (s->type != boss->ballType) return;
    // The missile to boss 2 flies once the boss is in the game; the hit it would make is kept.
    boss2Hits.push_back({Time::time(), int(balls.size()), RunMiddle(balls)});
}

void MainController::GiveCompliment(const std::vector<Sphere*>& balls) {
    lastSuccessShootTime = Time::time();
    numContinuousExplode += 1;
    const int n = int(balls.size());
    const ComplimentRow c = ComplimentFor(n, numContinuousExplode);
    if (c.banner) {
        compliments.push_back({Time::time(), *c.banner, c.bonus});
        // A banner still playing keeps the screen; the bonus below is paid all the same.
        if (Compliment* banner = compliment.get()) banner->DoTask(*c.banner);
    }
    if (c.bonus > 0 && n > 0) GiveCompliment(balls[size_t(n / 2)]->transform().position(), c.bonus);
    a += kUltimateCharge;
}

void MainController::SpawnRandomItem(const std::vector<Sphere*>& balls) {
    itemOffers.push_back({Time::time(), int(balls.size()), RunMiddle(balls)});
    const ItemConfig config = attacks ? attacks->itemConfig : ItemConfig{};
    const int n = int(balls.size());
    // A record may ask for runs of no balls at all; there is still no middle ball to stand on.
    if (n < config.minExplodeBalls || n < 1 || !balls[size_t(n / 2)]) return;
    if (float(Random::Range(0, 100)) > config.randomCoef) return;
    if (numItems >= config.maxItems) return;
    const float now = Time::time();
    if (now < lastItemTime + config.gapTime) return;
    const glm::vec3 at = balls[size_t(n / 2)]->transform().position() - kItemLift * kForward;
    // A spawn that would lie outside the view still uses up an item and starts the gap.
    numItems += 1;
    lastItemTime = now;
    if (!InItemView(at) || config.items.empty() || config.items.size() != config.weights.size()) return;
    const int pick = CUtils::ChooseRandomWithProbs(config.weights);
    MonoUtils* registry = MonoUtils::instance.get();
    if (pick < 0 || !registry) return;
    Instantiate(registry->ItemTemplate(config.items[size_t(pick)]), at);
}

bool MainController::InItemView(glm::vec3 at) {
    float halfWidth = LevelRecords::FIELD_HALF_WIDTH, halfHeight = LevelRecords::FIELD_HALF_HEIGHT;
    if (const UICamera* camera = UICamera::instance.get()) {
        halfWidth = camera->GetWidth();
        halfHeight = camera->GetHeight();
    } else if (Engine::HasCurrent()) {
        halfWidth = Engine::Current().camera().halfWidth();
        halfHeight = Engine::Current().camera().halfHeight();
    }
    return std::abs(at.x) < halfWidth - kItemMarginX && std::abs(at.y) < halfHeight - kItemMarginY;
}

void MainController::DoBackwardAction() {
    Invoke("DoBackwardActionCo", kBackwardActionDelay, [] { SphereController::Backward(); });
}

}  // namespace lumo
