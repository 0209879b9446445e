#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "art/CannonArt.h"
#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "level/BallShooter.h"
#include "level/LevelContext.h"
#include "level/MonoUtils.h"
#include "platform/ImageFile.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "platform/ScriptedInput.h"
#include "scenes/CannonRig.h"
#include "scenes/LevelTemplates.h"
#include "support/EngineFixture.h"
#include "support/LevelContextFixture.h"

namespace lumo::test {
namespace {

// The cannon drawn off-screen after the mouse moved up and to the left of it: the gunner turned
// that way, the current (red) ball in its snout, the next (blue) ball on its back.
class CannonScreenshotTest : public EngineTest {
protected:
    void TearDown() override {
        SphereController::currentTypes().clear();
        if (HasFailure() && frame) ImageFile::SavePng(*frame, ::testing::TempDir() + "cannon_failure.png");
    }
    ImagePtr frame;
};

TEST_F(CannonScreenshotTest, TheGunnerTurnsToThePointerAndShowsBothBalls) {
    auto* off = engine.GetOrAddSystem<RenderSystem>().SetBackend(std::make_unique<OffscreenBackend>());
    ASSERT_TRUE(off->ok());
    auto* context = AddLevelContext(scene());
    GameState::Init();
    SphereController::currentTypes() = {{Sphere::Type::Sphere1, 1}};
    LevelTemplates::Fill(*scene().Create("MonoUtils")->AddComponent<MonoUtils>(), context->templates);
    BallShooter* shooter = CannonRig::Build(scene());
    Frames(1);
    shooter->SpawnBalls(Sphere::Type::Sphere4, 1);  // red forward, blue behind
    const glm::vec3 base = shooter->assembly()->transform().position();
    const glm::vec3 aim = glm::normalize(glm::vec3(-1.f, 1.f, 0.f));
    engine.input().PushPointerMove(ScriptedInput::ScreenPoint(base + 3.f * aim));
    Frames(2);
    frame = off->ReadPixels();
    ASSERT_TRUE(frame);

    auto pixel = [&](glm::vec3 world) {
        const glm::vec3 s = engine.camera().WorldToScreenPoint(world);
        return frame->GetPixel(int(s.x), int(s.y));
    };
    const Color muzzle = pixel(base + CannonArt::MUZZLE_Y * aim);
    const Color back = pixel(base + CannonArt::CRADLE_Y * aim);
    const Color body = pixel(base + 0.2f * glm::vec3(aim.y, -aim.x, 0.f));  // beside the centre, on the back
    const Color ring = pixel(base + (CannonArt::RING_RADIUS - 0.1f) * glm::vec3(1, 0, 0));
    EXPECT_GT(muzzle.r, muzzle.b + 0.3f) << "red ball in the snout";
    EXPECT_GT(back.b, back.r + 0.3f) << "blue ball on the back";
    EXPECT_GT(body.g, body.r + 0.15f) << "green gunner";
    EXPECT_GT(ring.r, ring.b + 0.2f) << "bronze ring";
    // Turned: nothing red where the snout pointed before it turned (straight up).
    const Color upwards = pixel(base + CannonArt::MUZZLE_Y * glm::vec3(0, 1, 0));
    EXPECT_LT(upwards.r, upwards.b + 0.3f);
}

}  // namespace
}  // namespace lumo::test
