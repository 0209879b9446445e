#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"

namespace lumo {

class GameObject;

// Plays named animations on the cannon character's skeleton (on this object) and on others.
class Ctr_Green : public Component {
public:
    static SceneSingleton<Ctr_Green> instance;

    // Unless `target`'s skeleton already plays `name` on track 0: plays it there with the given
    // looping, then "idle" looping once it completes.
    static void AnimationHit(GameObject* target, const std::string& name, bool loop);
    // The same rule on the character's own object.
    void MeoRun(const std::string& name, bool loop);
    // The character leaves after 1 s.
    void AnMeo_Win();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lumo
