#include "platform/Engine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/RenderSystem.h"
#include "platform/Time.h"

namespace lumo {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : scene_(std::make_unique<Scene>()), previous_(g_current) {
    g_current = this;
    Time::Reset();
}

Engine::~Engine() {
    // Objects go first (their OnDestroy may still use the scheduler), then the systems.
    scene_.reset();
    for (auto& list : byPhase_) list.clear();
    foundSystems_.clear();
    systems_.clear();
    scheduler_.Clear();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        std::fprintf(stderr, "lumo: no engine is running\n");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

FrameSystem& Engine::AddSystem(std::unique_ptr<FrameSystem> system) {
    FrameSystem& added = *system;
    systems_.push_back(std::move(system));
    byPhase_[size_t(added.phase())].push_back(&added);
    foundSystems_.clear();
    return added;
}

void Engine::RunSystems(FrameSystem::Phase phase) {
    // Index loop: a system may add another system while it runs.
    const std::vector<FrameSystem*>& list = byPhase_[size_t(phase)];
    for (size_t i = 0; i < list.size(); ++i) list[i]->OnFrame(*this);
}

void Engine::SyncScreen() {
    RenderSystem* render = FindSystem<RenderSystem>();
    RenderBackend* backend = render ? render->backend() : nullptr;
    if (!backend) return;
    const glm::ivec2 out = backend->outputSize();
    const uint64_t before = screen_.canvasVersion();
    screen_.Resize(out.x, out.y);
    if (screen_.canvasVersion() == before && canvasBackend_ == backend) return;
    canvasBackend_ = backend;
    backend->SetCanvasSize(screen_.canvasSize());
    camera_.pixelWidth = screen_.canvasSize().x;
    camera_.pixelHeight = screen_.canvasSize().y;
}

bool Engine::Step(float dt) {
    SyncScreen();
    if (applicationPaused_) {
        PausedFrame();
        return false;
    }
    Time::Advance(dt);
    // Input-phase systems (window events, scripts, the autoplayer) push this frame's events first.
    RunSystems(FrameSystem::Phase::Input);
    input_.BeginFrame();
    RunSystems(FrameSystem::Phase::Pointer);
    scene_->StartNewComponents();
    scene_->UpdateAll();
    scheduler_.RunDue(Time::timeAsDouble(), Time::frameCount());
    RunSystems(FrameSystem::Phase::Tweens);
    scene_->LateUpdateAll();
    RunSystems(FrameSystem::Phase::Triggers);
    scene_->RemoveDestroyed();
    RunSystems(FrameSystem::Phase::Render);
    if (!pendingScene_.empty()) ChangeScene();
    return true;
}

void Engine::PausedFrame() {
    // The game stands exactly where it was: its clock, scheduler, tweens, input latch and scripted
    // players wait. Only the window keeps answering and repainting.
    const std::vector<FrameSystem*>& input = byPhase_[size_t(FrameSystem::Phase::Input)];
    for (size_t i = 0; i < input.size(); ++i)
        if (input[i]->runsWhilePaused()) input[i]->OnFrame(*this);
    RunSystems(FrameSystem::Phase::Render);
}

void Engine::RegisterScene(const std::string& name, std::function<void(Scene&)> builder) {
    builders_[name] = std::move(builder);
}

bool Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("No scene is called \"" + name + "\"; the scene stays as it is.");
        return false;
    }
    pendingScene_ = name;
    return true;
}

void Engine::LoadSceneNow(const std::string& name) {
    if (LoadScene(name)) ChangeScene();
}

void Engine::ChangeScene() {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    scene_->Unload();
    for (auto& s : systems_) s->OnSceneChanged(*this);
    activeScene_ = name;
    // One line per change, so a run's log shows the road through the screens.
    Log::Info("Scene: " + name);
    builders_[name](*scene_);
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    scene_->BroadcastApplicationPause(paused);
}

}  // namespace lumo
