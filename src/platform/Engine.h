#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/FrameSystem.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"

namespace lumo {

class RenderBackend;

// One running game: the scene, the clock, the scheduler, input, camera and the frame systems.
// Step(dt) runs one frame in the house order: input, Start of new components, Update, due
// coroutines and delayed calls, tweens, LateUpdate, trigger events, removal of destroyed
// objects, render, scene change. Only one engine is current at a time (tests make their own).
// While the application is paused (a window that lost focus) a frame only reads the window's events
// and draws the standing picture again: no game time passes and nothing in the scene runs.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Scene& scene() { return *scene_; }
    Scheduler& scheduler() { return scheduler_; }
    Input& input() { return input_; }
    Camera& camera() { return camera_; }
    const Screen& screen() const { return screen_; }

    // Reads the render backend's output size and, when the canvas it makes changed (or the backend is
    // new), hands the canvas to the backend and the camera's pixel size. Every frame starts with it;
    // call it after setting a backend to fit before the first frame.
    void SyncScreen();

    // One frame; false when it was a paused frame and the game did not advance.
    bool Step(float dt);

    // Systems are created on first use and run in their phase in the order they were added.
    template <class T>
    T& GetOrAddSystem() {
        if (T* t = FindSystem<T>()) return *t;
        auto sys = std::make_unique<T>();
        T& ref = *sys;
        AddSystem(std::move(sys));
        return ref;
    }
    // The answer is remembered per type (systems are only ever added): the render system and the
    // tweens are asked for every frame.
    template <class T>
    T* FindSystem() const {
        const void* key = &kSystemKey<T>;
        for (const FoundSystem& f : foundSystems_)
            if (f.type == key) return static_cast<T*>(f.system);
        T* found = nullptr;
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                found = t;
                break;
            }
        foundSystems_.push_back({key, static_cast<void*>(found)});
        return found;
    }
    FrameSystem& AddSystem(std::unique_ptr<FrameSystem> system);

    // Scenes by name. LoadScene takes effect at the end of the current frame; a name no scene was
    // registered under is refused with a log line and changes nothing (false).
    void RegisterScene(const std::string& name, std::function<void(Scene&)> builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
    bool LoadScene(const std::string& name);
    // Builds a scene now (used at start-up, before the first frame).
    void LoadSceneNow(const std::string& name);
    // The scene built last; empty before the first.
    const std::string& activeSceneName() const { return activeScene_; }
    // A change asked for this frame that has not happened yet.
    bool sceneChangePending() const { return !pendingScene_.empty(); }

    // Focus lost (true) or back (false): every component hears it once per change. Headless runs
    // never pause this way.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Displayed frames per second the game asks the window for; 0 (the start) asks nothing, and the
    // window shows one frame per step. The window loop honours it (FrameLoop::RunRealtime); fixed
    // runs (headless, screenshots) ignore it.
    void SetTargetFrameRate(int framesPerSecond) {
        targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : 0;
    }
    int targetFrameRate() const { return targetFrameRate_; }

private:
    template <class T>
    static inline char kSystemKey = 0;
    struct FoundSystem {
        const void* type;
        void* system;  // a T*, or nullptr
    };
    static constexpr size_t kPhaseCount = size_t(FrameSystem::Phase::Pointer) + 1;

    void RunSystems(FrameSystem::Phase phase);
    void PausedFrame();
    void ChangeScene();

    std::unique_ptr<Scene> scene_;
    Scheduler scheduler_;
    Input input_;
    Camera camera_;
    Screen screen_;
    const RenderBackend* canvasBackend_ = nullptr;  // the backend that has the current canvas
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    // The systems of each phase in the order they were added; a system's phase is read once.
    std::vector<FrameSystem*> byPhase_[kPhaseCount];
    mutable std::vector<FoundSystem> foundSystems_;
    std::map<std::string, std::function<void(Scene&)>> builders_;
    std::string activeScene_;
    std::string pendingScene_;
    bool quit_ = false;
    int targetFrameRate_ = 0;
    bool applicationPaused_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace lumo
