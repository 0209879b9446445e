#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/FrameSystem.h"
#include "platform/TweenParams.h"

namespace lumo {

class GameObject;

// Runs every tween of the engine in the Tweens phase of the frame, by the game's deltaTime (or the
// unscaled one, for tweens made with `unscaled`), in the order the tweens were made. Game code goes through
// the Tween façade.
//
// Rules the game relies on:
// - A tween made during a frame first advances in the next frame's Tweens phase, so a 1 s tween
//   ends after 60 steps of 1/60 s whenever it was made.
// - A new move (MoveTo or MoveAlongPath) on an object replaces its running move, and a new scale
//   its running scale, when the new one starts (after its delay); the replaced one ends silently.
//   Value tweens run side by side.
// - At the end the final value is applied (and onUpdate called) before onComplete.
// - A tween whose target is destroyed ends silently; while its target is inactive it waits.
// - Bad input never throws: a null target or a NaN / infinite value is ignored with a log line
//   and returns id 0; see TweenParams for bad times and speeds. Stopping is always silent.
class TweenManager : public FrameSystem {
public:
    TweenManager();
    ~TweenManager() override;

    Phase phase() const override { return Phase::Tweens; }
    void OnFrame(Engine& engine) override;
    // Advances game-time tweens by dt and unscaled ones by unscaledDt; Step(dt) gives both dt.
    void Step(float dt, float unscaledDt);
    void Step(float dt) { Step(dt, dt); }

    uint64_t MoveTo(GameObject* target, glm::vec3 position, TweenParams params);
    // Along a smooth curve through the points, from where the object is when the tween starts
    // (that position is put in front of the points unless it is the first point already).
    // One point moves there; no points complete on the next step without moving.
    uint64_t MoveAlongPath(GameObject* target, std::vector<glm::vec3> points, TweenParams params);
    uint64_t ScaleTo(GameObject* target, glm::vec3 scale, TweenParams params);
    // Target may be null: the tween then belongs to params.owner alone (or to nobody).
    uint64_t ValueTo(GameObject* target, float from, float to, TweenParams params);

    void Stop(const GameObject* target);
    void Stop(uint64_t id);
    void StopAll();
    // True while the object has a tween, including one still waiting for its delay.
    bool IsTweening(const GameObject* target) const;
    bool IsRunning(uint64_t id) const;
    size_t ActiveCount() const;

private:
    enum class Kind { Move, Path, Scale, Value };
    struct Entry;

    uint64_t Add(Kind kind, GameObject* target, TweenParams params, glm::vec3 to, float from,
                 std::vector<glm::vec3> points);
    void Start(Entry& e, GameObject* target);
    void Advance(Entry& e, double dt);
    void Apply(Entry& e, GameObject* target, double phase);
    void Complete(Entry& e);
    bool OwnerAlive(const Entry& e) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace lumo
