#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"

namespace lumo {

// The limits of the cannon's bar: the cannon slides between A's x (left) and B's x (right). The
// shooter finds it by its object's name, "GioiHanCanonUp".
class GioiHanCanonUp : public Component {
public:
    static SceneSingleton<GioiHanCanonUp> instance;
    Ref<GameObject> A;
    Ref<GameObject> B;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lumo
