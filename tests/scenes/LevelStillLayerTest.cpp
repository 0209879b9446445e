/*
 * Compares frames drawn with the kept layer against the same moment drawn without it, and counts
 * how often the layer was drawn. The set-up plays 20 seconds undrawn, so the first frame of the
 * test is the one that fills the layer. Each later picture is read back before Live draws over it,
 * and hiding a track must raise the redraw count from 1 to 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/ImageFile.h"
#include "platform/OffscreenBackend.h"
#include "platform/RenderSystem.h"
#include "platform/Scene.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "support/EngineFixture.h"
#include "support/ScopedPrefs.h"
#include "util/Random.h"

namespace lumo::test {
namespace {

// Gives the largest difference between two values at the same place: 10 against 7 and 4 against 4
// give 3. Images of unequal size give 256, so a check for at most 1 fails on them.
int MaxDifference(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return 256;
    int worst = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i)
        worst = std::max(worst, std::abs(a.pixels()[i] - b.pixels()[i]));
    return worst;
}

// A two-track level in play, drawn off-screen with its backdrop and tracks from the kept layer.
class LevelStillLayerTest : public EngineTest {
protected:
    ScopedPrefs prefs;
    RenderSystem* render = nullptr;
    OffscreenBackend* off = nullptr;
    ImagePtr frame;

    void SetUp() override {
        render = &engine.GetOrAddSystem<RenderSystem>();
        off = render->SetBackend(std::make_unique<OffscreenBackend>());
        ASSERT_TRUE(off->ok());
        Random::Seed(11);
        LevelScene::recordsFolder.clear();
        LevelController::SetCurrentLevel(8);
        engine.RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
        engine.LoadSceneNow(SceneNames::LEVEL);
        render->SetDrawing(false);
        RunFor(20.f);
        render->SetDrawing(true);
    }
    void TearDown() override {
        if (HasFailure() && frame) ImageFile::SavePng(*frame, ::testing::TempDir() + "level_still_layer.png");
    }
    // Calls Draw directly, without running a frame, so the balls stay where the last frame had
    // them. The cache is switched back on for the frames that follow.
    ImagePtr Live() {
        render->cacheStillLayers = false;
        render->Draw(engine);
        render->cacheStillLayers = true;
        return off->ReadPixels();
    }
};

TEST_F(LevelStillLayerTest, PlayFramesMatchTheLiveDrawingAndHidingATrackDrawsTheLayerAgain) {
    Frames(1);
    const ImagePtr first = off->ReadPixels();
    Frames(1);
    frame = off->ReadPixels();
    // The balls rolled on, the layer under them was kept.
    EXPECT_EQ(render->stillRedraws(), 1u);
    // Proves that the balls moved; with two equal frames, a single redraw would say nothing about
    // reuse.
    EXPECT_GT(MaxDifference(*first, *frame), 8);
    EXPECT_LE(MaxDifference(*frame, *Live()), 1);

    GameObject* track = scene().Find("TrackView");
    ASSERT_NE(track, nullptr);
    track->SetActive(false);
    Frames(1);
    const ImagePtr hidden = off->ReadPixels();
    EXPECT_EQ(render->stillRedraws(), 2u);
    EXPECT_GT(MaxDifference(*frame, *hidden), 8) << "the hidden track still shows";
    // From here on a failure should save the picture without the track.
    frame = hidden;
    EXPECT_LE(MaxDifference(*hidden, *Live()), 1);
}

}  // namespace
}  // namespace lumo::test
