#pragma once
// A level scene in play for the frame benchmarks: a fresh in-memory store, a fixed seed, every frame
// drawn off-screen, stepped for a while so the chains are out on the field.
#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/OffscreenBackend.h"
#include "platform/PreferenceStore.h"
#include "platform/RenderSystem.h"
#include "progress/LevelController.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneNames.h"
#include "util/Random.h"

namespace lumo::bench {

constexpr float kFrameStep = 1.f / 60.f;

inline void OpenLevelInPlay(Engine& engine, int frames, bool drawing = true, int level = 1) {
    Log::SetQuiet(true);
    PreferenceStore::Install(std::make_unique<MemoryPreferenceStore>());
    Random::Seed(7);
    LevelController::SetCurrentLevel(level);
    RenderSystem& render = engine.GetOrAddSystem<RenderSystem>();
    render.SetBackend(std::make_unique<OffscreenBackend>());
    render.SetDrawing(drawing);
    engine.RegisterScene(SceneNames::LEVEL, [](Scene& s) { LevelScene::Build(s); });
    engine.LoadSceneNow(SceneNames::LEVEL);
    for (int i = 0; i < frames; ++i) engine.Step(kFrameStep);
}

}  // namespace lumo::bench
