#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/Camera.h"
#include "platform/FrameSystem.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace lumo {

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
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    FrameSystem& AddSystem(std::unique_ptr<FrameSystem> system);

    // Scenes by build index. LoadScene takes effect at the end of the current frame.
    void RegisterScene(int buildIndex, std::function<void(Scene&)> builder);
    void LoadScene(int buildIndex);
    // Builds a scene now (used at start-up, before the first frame).
    void LoadSceneNow(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }

    // Focus lost (true) or back (false): every component hears it once per change. Headless runs
    // never pause this way.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    void RunSystems(FrameSystem::Phase phase);
    void PausedFrame();
    void ChangeScene();

    std::unique_ptr<Scene> scene_;
    Scheduler scheduler_;
    Input input_;
    Camera camera_;
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::map<int, std::function<void(Scene&)>> builders_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    bool quit_ = false;
    bool applicationPaused_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace lumo
