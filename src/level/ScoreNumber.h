#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"
#include "util/Subscription.h"

namespace lumo {

class CProgress;
class Scene;
class GameObject;
class TextLabel;

// The level's score: a number shown as decimal text, fed to the score bar as it grows.
class ScoreNumber : public Component {
public:
    static SceneSingleton<ScoreNumber> instance;

    // The score bar; when left unset, the level controller's (if it has one) is used.
    Ref<CProgress> progress;
    // Where the number is shown; when left unset, a label on this object (added if missing).
    Ref<TextLabel> label;

    int number() const { return _number; }
    // Adds to the score, shows it and moves the score bar on by as much. The chain's points come
    // in through the level context's events.
    void AddScore(int value);

    void Awake() override;

    void OnDestroy() override;

    // A score counter on the UI canvas, centred near the top edge, under `parent` when given.
    static ScoreNumber* Create(Scene& scene, GameObject* parent = nullptr);

private:
    void Show();
    int _number = 0;
    Subscription pointsScored_;
};

}  // namespace lumo
