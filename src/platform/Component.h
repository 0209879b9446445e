#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/Co.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace lumo {

class GameObject;
class Transform;
class Collider;

// A behaviour attached to a game object. The scene calls the hooks in the frame order:
// Awake when added, Start once before the first Update, Update, LateUpdate, trigger events,
// OnDestroy at the removal point of the frame. Delayed calls and coroutines started here
// belong to this component and end with it.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled = true;
    // Enabled, not destroyed and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void Start() {}
    // A component that does not override these is found out on the first call and left out of the
    // scene's list for that step from then on (the call does nothing anyway).
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnApplicationPause(bool paused) {}

    // Delayed calls by name. A negative or NaN delay counts as 0 (next due pass).
    // A repeating call with a rate of 0, below 0 or NaN runs once every frame.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    // The same on unscaled time: they come due while the game is paused.
    void InvokeUnscaled(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeatingUnscaled(const std::string& name, float delay, float rate, std::function<void()> fn);
    // Cancelling and asking cover both clocks.
    void CancelInvoke(const std::string& name);
    void CancelInvoke();  // all of this component's delayed calls
    bool IsInvoking(const std::string& name) const;

    // Runs the coroutine to its first suspension now; it then resumes on the main loop.
    uint64_t StartCoroutine(Co co);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();
    bool IsCoroutineRunning(uint64_t id) const { return coroutines_.count(id) != 0; }
    size_t RunningCoroutines() const { return coroutines_.size(); }

    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Scheduler;
    // Called by the scheduler after resuming one of this component's coroutines.
    void ReapCoroutine(uint64_t id);

    GameObject* gameObject_ = nullptr;
    bool started_ = false;
    bool awoken_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    std::map<uint64_t, Co> coroutines_;
};

}  // namespace lumo
